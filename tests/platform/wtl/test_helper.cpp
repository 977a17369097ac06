// The shared window-test helpers: keys, child lookup, texts, rectangles, pumping.
#include "platform/wtl/window.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include "key_window.h"

#include <vector>

namespace {

using namespace korvi_test;

// Pumps the posted Tab, then checks that the window saw Shift as down in its thread key state and
// that the state is back to no modifiers afterwards.
TEST(WindowTestHelpers, PostedKeysCarryTheThreadKeyState)
{
    KeyWindow window;
    // A message-only window under HWND_MESSAGE gets posted messages without ever being shown.
    ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    PostKey(window, VK_TAB, kShift);
    PumpPendingMessages();
    // The reset comes before any assertion because a failing ASSERT returns early and would leave
    // Shift down for the tests that follow.
    SetModifierKeyState(kNoModifiers);
    ASSERT_EQ(1u, window.keys.size());
    EXPECT_EQ(static_cast<UINT>(VK_TAB), window.keys[0].vk);
    EXPECT_TRUE(window.keys[0].shiftState);
    EXPECT_FALSE(::GetKeyState(VK_SHIFT) < 0);
}

class Host : public CWindowImpl<Host> {
public:
    BEGIN_MSG_MAP(Host)
    END_MSG_MAP()
};

TEST(WindowTestHelpers, FindChildrenReadTextsAndRectangles)
{
    Host host;
    RECT rect = {0, 0, 400, 300};
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    // The buttons are children of the panel, not of the host, so the lookups below must search
    // below the host's direct children.
    HWND panel = ::CreateWindowExA(0, "STATIC", "panel", WS_CHILD | WS_VISIBLE, 10, 20, 200, 100, host,
                                   reinterpret_cast<HMENU>(5), nullptr, nullptr);
    HWND first = ::CreateWindowExA(0, "BUTTON", "first", WS_CHILD | WS_VISIBLE, 1, 2, 50, 20, panel,
                                   reinterpret_cast<HMENU>(7), nullptr, nullptr);
    HWND second = ::CreateWindowExA(0, "BUTTON", "second", WS_CHILD | WS_VISIBLE, 60, 2, 50, 20, panel,
                                    reinterpret_cast<HMENU>(8), nullptr, nullptr);
    EXPECT_EQ(first, FindChildWindow(host, "Button"));
    EXPECT_EQ(second, FindChildWindow(host, "Button", 8));
    // A null class matches by id alone, and 5 is the panel's id.
    EXPECT_EQ(panel, FindChildWindow(host, nullptr, 5));
    EXPECT_EQ(nullptr, FindChildWindow(host, "Edit"));
    EXPECT_EQ((std::vector<HWND>{first, second}), FindChildWindows(host, "Button"));
    EXPECT_EQ("second", GetText(second));
    EXPECT_EQ("Button", GetClass(second));
    // Worked numbers: the panel sits at (10, 20) in the host's client area and the second button
    // at (60, 2) in the panel. That gives left 10 + 60 = 70, top 20 + 2 = 22 and right 70 + 50 =
    // 120, with no frame offset added.
    RECT inHost = WindowRectIn(second, host);
    EXPECT_EQ(70, inHost.left);
    EXPECT_EQ(22, inHost.top);
    EXPECT_EQ(120, inHost.right);
}

TEST(WindowTestHelpers, PumpingStopsAtTheConditionOrTheTimeout)
{
    DWORD start = ::GetTickCount();
    EXPECT_FALSE(PumpMessagesUntil([] { return false; }, 60));
    // Unsigned subtraction of tick counts stays right even when GetTickCount wraps.
    EXPECT_GE(::GetTickCount() - start, 60u);
    int calls = 0;
    // The condition turns true only on its third call, so it must be asked again while pumping,
    // not just once.
    EXPECT_TRUE(PumpMessagesUntil([&] { return ++calls == 3; }, 5000));
}

}  // namespace
