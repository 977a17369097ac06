// A window that records the keys it receives, with the Shift state its thread and the system show.
#pragma once

#include "platform/wtl/window.h"

#include <vector>

struct KeySeen {
    UINT vk;
    bool shiftState;  // GetKeyState
    bool shiftAsync;  // GetAsyncKeyState
};

class KeyWindow : public CWindowImpl<KeyWindow> {
public:
    std::vector<KeySeen> keys;

    BEGIN_MSG_MAP(KeyWindow)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    END_MSG_MAP()

    LRESULT OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        keys.push_back({static_cast<UINT>(wParam), ::GetKeyState(VK_SHIFT) < 0, ::GetAsyncKeyState(VK_SHIFT) != 0});
        return 0;
    }
};
