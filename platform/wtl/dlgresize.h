// Dialog resizing: a map names the controls that follow the dialog's size and how; on WM_SIZE each
// one is placed at its initial rectangle moved or widened by the change of the dialog's client size.
//
//   BEGIN_DLGRESIZE_MAP(CMyDlg)
//       DLGRESIZE_CONTROL(IDC_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y)
//       DLGRESIZE_CONTROL(IDC_BUTTON, DLSZ_MOVE_X)
//   END_DLGRESIZE_MAP()
//
// The dialog calls DlgResize_Init from WM_INITDIALOG and chains this map.
#pragma once

#include "platform/wtl/misc.h"
#include "platform/wtl/window.h"

#include <algorithm>
#include <vector>

enum {
    DLSZ_SIZE_X = 0x00000001,  // right edge follows the width
    DLSZ_SIZE_Y = 0x00000002,  // bottom edge follows the height
    DLSZ_MOVE_X = 0x00000004,  // moves right with the width
    DLSZ_MOVE_Y = 0x00000008,  // moves down with the height
};

struct DlgResizeMapEntry {
    int controlId;  // -1 ends the map
    DWORD flags;
};

#define BEGIN_DLGRESIZE_MAP(thisClass)                                                         \
    static const DlgResizeMapEntry* GetDlgResizeMap()                                          \
    {                                                                                          \
        static const DlgResizeMapEntry map[] = {
#define DLGRESIZE_CONTROL(id, flags) {(id), (flags)},
#define END_DLGRESIZE_MAP()                                                                    \
    {-1, 0}                                                                                    \
    }                                                                                          \
    ;                                                                                          \
    return map;                                                                                \
    }

template <class T>
class CDialogResize {
public:
    struct Entry {
        int controlId;
        DWORD flags;
        RECT initial;  // in the dialog's client coordinates
    };

    // Records the initial client size, which is also the least size laid out (a smaller dialog
    // clips its controls), and the controls' initial rectangles. forceStyle is added to the
    // dialog's style. There is no size grip.
    void DlgResize_Init(DWORD forceStyle = WS_CLIPCHILDREN)
    {
        T* pT = static_cast<T*>(this);
        if (forceStyle)
            pT->ModifyStyle(0, forceStyle);
        RECT client;
        pT->GetClientRect(&client);
        m_initialSize = {client.right, client.bottom};
        m_entries.clear();
        for (const DlgResizeMapEntry* entry = T::GetDlgResizeMap(); entry->controlId != -1; ++entry) {
            HWND control = pT->GetDlgItem(entry->controlId);
            if (!control)
                continue;
            RECT rect;
            ::GetWindowRect(control, &rect);
            ::MapWindowPoints(nullptr, pT->m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
            m_entries.push_back({entry->controlId, entry->flags, rect});
        }
    }

    void DlgResize_UpdateLayout(int width, int height)
    {
        T* pT = static_cast<T*>(this);
        int dx = std::max<int>(width, m_initialSize.cx) - m_initialSize.cx;
        int dy = std::max<int>(height, m_initialSize.cy) - m_initialSize.cy;
        // Moves of many controls, drawn once.
        CRedrawOff redraw(pT->m_hWnd, pT->IsWindowVisible() != FALSE,
                          RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (const Entry& entry : m_entries) {
            RECT rect = entry.initial;
            if (entry.flags & DLSZ_MOVE_X)
                ::OffsetRect(&rect, dx, 0);
            else if (entry.flags & DLSZ_SIZE_X)
                rect.right += dx;
            if (entry.flags & DLSZ_MOVE_Y)
                ::OffsetRect(&rect, 0, dy);
            else if (entry.flags & DLSZ_SIZE_Y)
                rect.bottom += dy;
            ::SetWindowPos(pT->GetDlgItem(entry.controlId), nullptr, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    SIZE DlgResize_GetInitialSize() const { return m_initialSize; }

    BEGIN_MSG_MAP(CDialogResize)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

    LRESULT OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        if (wParam != SIZE_MINIMIZED && !m_entries.empty())
            DlgResize_UpdateLayout(LOWORD(lParam), HIWORD(lParam));
        bHandled = FALSE;
        return 0;
    }

private:
    std::vector<Entry> m_entries;
    SIZE m_initialSize = {0, 0};
};
