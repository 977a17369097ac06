// Real keyboard input through the shared display: these cases run alone (SERIAL), since another
// test's window could take the focus away.
#include "platform/wtl/window.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include "key_window.h"

#include <vector>

namespace {

using namespace korvi_test;

// Real input goes to the foreground window, so this window is made foreground first; otherwise the
// Tab would reach some other window.
TEST(WindowTestHelpers, InputKeysReachTheForegroundWindowWithTheAsyncState)
{
    KeyWindow window;
    RECT rect = {50, 50, 350, 250};
    ScopedWindow guard(window.Create(nullptr, rect, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ASSERT_TRUE(MakeForeground(window));
    {
        // Shift stays down until the end of this block, both while the Tab is sent and while the
        // pump waits for it to arrive.
        HeldModifiers shift(kShift);
        SendInputKey(VK_TAB);
        ASSERT_TRUE(PumpMessagesUntil([&] {
            for (const KeySeen& key : window.keys)
                if (key.vk == VK_TAB)
                    return true;
            return false;
        }));
    }
    // Once the held Shift is released, waits until the system reports it up, so the last check and
    // later tests see it released.
    PumpMessagesUntil([] { return !(::GetAsyncKeyState(VK_SHIFT) & 0x8000); });
    const KeySeen* tab = nullptr;
    for (const KeySeen& key : window.keys)
        if (key.vk == VK_TAB)
            tab = &key;
    ASSERT_TRUE(tab);
    // When the Tab was handled, both the async state and the thread's key state showed Shift down.
    EXPECT_TRUE(tab->shiftAsync);
    EXPECT_TRUE(tab->shiftState);
    EXPECT_EQ(0, ::GetAsyncKeyState(VK_SHIFT) & 0x8000);
}

}  // namespace
