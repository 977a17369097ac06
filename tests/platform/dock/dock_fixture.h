// A docking frame with three captioned panes, a status bar and a client window, docked as the
// program docks its panes; and a fixture that makes it 900 by 700 pixels.
#pragma once

#include "platform/dock/window.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <utility>
#include <vector>

namespace dock_test {

using dockwins::CDockingSide;
using dockwins::DockingPosition;

const DWORD kPaneStyle = 0x86CF0000;  // pop-up overlapped window, clipping, not visible

class TestPane : public dockwins::CTitleDockingWindowImpl<TestPane> {
public:
    DECLARE_WND_CLASS_EX("KorviTestPane", 0, COLOR_WINDOW)
    typedef dockwins::CTitleDockingWindowImpl<TestPane> baseClass;

    HWND button = nullptr;
    int buttonId = 0;

    BEGIN_MSG_MAP(TestPane)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        FORWARD_NOTIFICATIONS()
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        button = ::CreateWindowExA(0, "BUTTON", "press", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonId)), nullptr, nullptr);
        return 0;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        ::SetWindowPos(button, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
};

class DockFrame : public dockwins::CDockingFrameImpl<DockFrame> {
public:
    DECLARE_FRAME_WND_CLASS("KorviTestDockFrame", 0)

    TestPane folders, properties, preview;
    std::vector<std::pair<WORD, WORD>> commands;
    // Where a hidden pane gives the focus back; null: the frame.
    HWND focusBack = nullptr;

    HWND GetFocusAfterHiding(HWND) const { return focusBack; }

    BEGIN_MSG_MAP(DockFrame)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        CHAIN_MSG_MAP(dockwins::CDockingFrameImpl<DockFrame>)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        CreateSimpleStatusBar("Ready");
        m_hWndClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                         nullptr, nullptr, nullptr);
        InitializeDockingFrame();
        folders.buttonId = 11;
        properties.buttonId = 12;
        preview.buttonId = 13;
        folders.Create(m_hWnd, rcDefault, "Folders", kPaneStyle, 0);
        properties.Create(m_hWnd, rcDefault, "Properties", kPaneStyle, 0);
        preview.Create(m_hWnd, rcDefault, "Preview", kPaneStyle, 0);
        DockWindow(folders, CDockingSide(CDockingSide::sLeft), 0, 0.0f, 200, 100);
        DockWindow(properties, CDockingSide(CDockingSide::sRight), 0, 0.0f, 300, 100);
        DockWindow(preview, CDockingSide(CDockingSide::sRight), 0, 0.0f, 300, 120);
        return 0;
    }
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        bHandled = FALSE;
        return 0;
    }
};

class DockingTest : public testing::Test {
protected:
    void SetUp() override
    {
        korvi_test::InitCommonControlsForTests();
        RECT rect = {0, 0, 900, 700};
        ASSERT_TRUE(frame.Create(nullptr, rect, "Docking"));
        Measure();
    }
    void TearDown() override
    {
        if (frame.m_hWnd)
            frame.DestroyWindow();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // W: client width; H: the bottom of the docking area (top of the status bar).
    void Measure()
    {
        RECT client;
        frame.GetClientRect(&client);
        W = client.right;
        H = korvi_test::WindowRectIn(frame.m_hWndStatusBar, frame).top;
    }
    // A window's rectangle in the frame's client coordinates, and on the screen.
    RECT Rect(HWND hWnd) { return korvi_test::WindowRectIn(hWnd, frame); }
    RECT ScreenRect(HWND hWnd) { return korvi_test::WindowRectIn(hWnd, nullptr); }
    // A point on the caption strip of a docked pane, in screen coordinates.
    POINT OnCaption(TestPane& pane)
    {
        RECT window = ScreenRect(pane);
        return {window.left + 20, window.top + 3};
    }

    DockFrame frame;
    int W = 0;
    int H = 0;
};

}  // namespace dock_test
