/*
 * Drives the calling thread's windows for UI tests. It pumps messages until a condition holds,
 * finds child windows, posts or injects keys and clicks, and gives windows the foreground under
 * Wine's display. It also captures pixels and watches for new modal windows and for menu loops.
 * Thread timers with no window carry deferred actions and modal watchers, looked up by timer id in
 * static maps from their callbacks. Hooks installed for the current thread feed the message
 * counters and the menu-loop watch. Everything assumes one thread, the one whose queue and windows
 * are under test.
 */
#include "support/window_test.h"

#include "support/x_display.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace korvi_test {

namespace {

// This holds the live watchers by timer id. A ModalWindowWatcher enters itself when its timer is
// made and leaves in Poll or its destructor.
std::map<UINT_PTR, ModalWindowWatcher*>& Watchers()
{
    static std::map<UINT_PTR, ModalWindowWatcher*> watchers;
    return watchers;
}

// This holds the actions queued by RunLater, by timer id; each runs once.
std::map<UINT_PTR, std::function<void()>>& LaterActions()
{
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK RunLaterAction(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // The timer is killed first so that it fires only once; an id with no entry is ignored.
    auto it = LaterActions().find(id);
    if (it == LaterActions().end())
        return;
    // The action is moved out and its entry erased before it runs, so an action that calls
    // RunLater or pumps messages does not touch the entry being used.
    std::function<void()> action = std::move(it->second);
    LaterActions().erase(it);
    try {
        // Exceptions are swallowed because they must not leave a system callback.
        action();
    } catch (...) {
    }
}

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    // A failed push_back stops the enumeration instead of throwing through EnumThreadWindows.
    try {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The search is depth first: each child is tested and then its descendants, before its next
// sibling. A null className or an id of -1 matches any window.
void CollectChildren(HWND parent, const char* className, int id, std::vector<HWND>& found, bool firstOnly)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        bool classMatches = !className || GetClass(child) == className;
        bool idMatches = id == -1 || ::GetDlgCtrlID(child) == id;
        if (classMatches && idMatches) {
            found.push_back(child);
            if (firstOnly)
                return;
        }
        CollectChildren(child, className, id, found, firstOnly);
        // This stops the sibling loop as soon as a deeper call has found the first match.
        if (firstOnly && !found.empty())
            return;
    }
}

LPARAM KeyLParam(UINT vk, bool up, bool alt)
{
    // The lParam holds a repeat count of 1 in bits 0 to 15 and the scan code in bits 16 to 23. Alt
    // sets the context bit 29, and a key up sets the previous-state and transition bits 30 and 31.
    UINT scan = ::MapVirtualKeyA(vk, 0);  // MAPVK_VK_TO_VSC
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (up)
        lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    return lParam;
}

}  // namespace

void InitCommonControlsForTests()
{
    // These are the common-control classes that tested windows create; they must be registered
    // before such windows are made.
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES
                                                   | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&init);
}

namespace {

// Dispatches every message already waiting for this thread, the dialog's (if any) through the
// dialog manager; returns how many.
int PumpPendingMessagesOf(HWND dialog)
{
    int count = 0;
    MSG msg;
    // With no window filter this takes messages for every window of the thread, thread messages
    // included.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave it for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ++count;
        // IsDialogMessageA dispatches the dialog's messages itself, handling keys such as Tab, so
        // they must not be dispatched twice.
        if (dialog && ::IsDialogMessageA(dialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return count;
}

bool PumpUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        // The condition is checked before and after pumping, so one already true returns at once,
        // even with a timeout of 0.
        if (done())
            return true;
        PumpPendingMessagesOf(dialog);
        if (done())
            return true;
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeoutMs - elapsed, 10), QS_ALLINPUT);
    }
}

}  // namespace

int PumpPendingMessages()
{
    return PumpPendingMessagesOf(nullptr);
}

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    return PumpUntil(nullptr, done, timeoutMs);
}

bool PumpDialogMessagesUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs)
{
    return PumpUntil(dialog, done, timeoutMs);
}

namespace {

std::vector<QueuedMessageCounter*>& Counters()
{
    // This lists the counters alive, which every installed WH_GETMESSAGE hook walks.
    static std::vector<QueuedMessageCounter*> counters;
    return counters;
}

}  // namespace

QueuedMessageCounter::QueuedMessageCounter(HWND hWnd, UINT message) : m_hWnd(hWnd), m_message(message)
{
    // WH_GETMESSAGE sees only messages taken from the queue by GetMessage or PeekMessage, so sent
    // messages are never counted.
    m_hook = ::SetWindowsHookExA(WH_GETMESSAGE, OnGetMessage, nullptr, ::GetCurrentThreadId());
    Counters().push_back(this);
}

QueuedMessageCounter::~QueuedMessageCounter()
{
    // The counter leaves the list before unhooking, so a hook call cannot reach a destroyed
    // counter.
    Counters().erase(std::find(Counters().begin(), Counters().end(), this));
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
}

LRESULT CALLBACK QueuedMessageCounter::OnGetMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Only a message actually removed from the queue counts, not one merely peeked at; a counter
    // with a null window matches every window.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg) {
        for (QueuedMessageCounter* counter : Counters())
            if ((!counter->m_hWnd || msg->hwnd == counter->m_hWnd) && msg->message == counter->m_message)
                ++counter->m_count;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string GetText(HWND hWnd)
{
    // The reported length may exceed the text actually copied, so the string is cut to what
    // GetWindowTextA answers.
    int length = ::GetWindowTextLengthA(hWnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = ::GetWindowTextA(hWnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

std::string StatusText(HWND statusBar, int pane)
{
    LRESULT length = ::SendMessageA(statusBar, SB_GETTEXTLENGTHA, pane, 0);
    // The low word of the answer is the text length; the high word carries drawing flags.
    std::string text(static_cast<size_t>(LOWORD(length)) + 1, '\0');
    ::SendMessageA(statusBar, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(&text[0]));
    // The string is cut at the terminating zero written by SB_GETTEXTA.
    text.resize(::lstrlenA(text.c_str()));
    return text;
}

std::string GetClass(HWND hWnd)
{
    // Class names longer than 255 characters are truncated.
    char name[256] = "";
    ::GetClassNameA(hWnd, name, sizeof(name));
    return name;
}

HWND FindChildWindow(HWND parent, const char* className, int id)
{
    std::vector<HWND> found;
    CollectChildren(parent, className, id, found, true);
    // The answer is the first match in depth-first order, or null when none matches.
    return found.empty() ? nullptr : found.front();
}

std::vector<HWND> FindChildWindows(HWND parent, const char* className)
{
    std::vector<HWND> found;
    CollectChildren(parent, className, -1, found, false);
    return found;
}

RECT WindowRectIn(HWND hWnd, HWND reference)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, reference, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

RECT ClientRectIn(HWND hWnd, HWND reference)
{
    RECT rect = {};
    ::GetClientRect(hWnd, &rect);
    ::MapWindowPoints(hWnd, reference, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

void SetModifierKeyState(unsigned modifiers)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    // 0x80 marks a key down in the thread's keyboard state. Both the generic and the left key are
    // set so that either query agrees, and the right keys are left as they were.
    auto set = [&state](int vk, bool down) { state[vk] = down ? 0x80 : 0; };
    set(VK_SHIFT, modifiers & kShift);
    set(VK_LSHIFT, modifiers & kShift);
    set(VK_CONTROL, modifiers & kControl);
    set(VK_LCONTROL, modifiers & kControl);
    set(VK_MENU, modifiers & kAlt);
    set(VK_LMENU, modifiers & kAlt);
    ::SetKeyboardState(state);
}

void PostKey(HWND hWnd, UINT vk, unsigned modifiers)
{
    // The modifier state set here stays in force after the posts, so the receiver's GetKeyState
    // sees it while handling the keys; a later call with 0 clears it.
    SetModifierKeyState(modifiers);
    bool alt = (modifiers & kAlt) != 0;
    // F10 comes as a system key, as keys with Alt do.
    bool system = alt || vk == VK_F10;
    ::PostMessageA(hWnd, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(vk, false, alt));
    ::PostMessageA(hWnd, system ? WM_SYSKEYUP : WM_KEYUP, vk, KeyLParam(vk, true, alt));
}

namespace {

void SendInputKeyEvent(UINT vk, bool up)
{
    // The event goes through the system input stream, unlike PostKey's posted messages, with the
    // scan code mapped from the virtual key.
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(input));
}

// The X window Wine made for a top-level window, which it names in a property.
std::uintptr_t XWindowOf(HWND hWnd)
{
    // The answer is 0 when the window has no such property.
    return reinterpret_cast<std::uintptr_t>(::GetPropA(hWnd, "__wine_x11_whole_window"));
}

// Wine sends this thread's requests to the display when the thread looks for input.
void SendRequestsToDisplay()
{
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
}

void SendModifiers(unsigned modifiers, bool up)
{
    // Modifiers go in the order Shift, Control, Alt, for both presses and releases.
    if (modifiers & kShift)
        SendInputKeyEvent(VK_SHIFT, up);
    if (modifiers & kControl)
        SendInputKeyEvent(VK_CONTROL, up);
    if (modifiers & kAlt)
        SendInputKeyEvent(VK_MENU, up);
}

// A key that no test presses and no window here answers.
const UINT kFocusNewsKey = VK_PAUSE;

// A window of this thread, a pixel in the screen's corner, to hold the focus for a moment (Wine does
// not show a window off the screen, and the display gives no focus to a window it does not show).
HWND AsideWindow()
{
    // The window is created once, on the first call, and kept for the rest of the process.
    static HWND aside = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                          nullptr, nullptr);
    return aside;
}

// Presses the key, taking its message from the queue, until it stays down: the message gives this
// thread the newest message time (Wine asks the display for the focus with the time of the last
// message taken, and the display ignores a request older than its own focus), and news of a focus
// still on its way releases the key again.
void PressFocusNewsKey()
{
    // There are up to 10 presses; the high bit of GetAsyncKeyState shows whether the key is still
    // down after pumping.
    for (int tries = 0; tries < 10; ++tries) {
        SendInputKeyEvent(kFocusNewsKey, false);
        PumpPendingMessages();
        if (::GetAsyncKeyState(kFocusNewsKey) & 0x8000)
            return;
    }
}

// Gives a window the foreground and the focus, and waits until the display's news of its focus has
// been handled: the display tells the window that gets the input focus which keys are down, and
// Wine then takes every key the display does not see down for released, keys sent by SendInput
// too. A key pressed before the change and seen released again shows that the news has come; news
// of another window's focus still on its way would have given that window the foreground.
bool TakeForeground(HWND hWnd)
{
    // The news counts as handled once the window is in the foreground and Wine has released the
    // key again.
    auto handled = [hWnd] {
        return ::GetForegroundWindow() == hWnd && !(::GetAsyncKeyState(kFocusNewsKey) & 0x8000);
    };
    PressFocusNewsKey();
    ::SetForegroundWindow(hWnd);
    ::SetActiveWindow(hWnd);
    // The focus is moved to the window itself only when it is not already on one of its children,
    // so a child's focus is kept.
    if (!::IsChild(hWnd, ::GetFocus()))
        ::SetFocus(hWnd);
    // This focus is remembered so that each retry can clear it and set it again, which makes a
    // fresh focus request.
    HWND focus = ::GetFocus();
    bool done = false;
    const DWORD start = ::GetTickCount();
    // There are retries in 50 ms pump slices for up to 5 s in all.
    while (!(done = PumpMessagesUntil(handled, 50)) && ::GetTickCount() - start < 5000) {
        // No news yet: the display may have ignored the request as older than its focus, as it does
        // for a while after a program's start. The request again, with the time of a new message.
        SendInputKeyEvent(kFocusNewsKey, false);
        PumpPendingMessages();
        // Pressing again gives the thread a newer message time before the focus is cleared and set
        // again.
        if ((done = handled()))
            break;
        ::SetFocus(nullptr);
        ::SetFocus(focus);
    }
    // The key is released at the end so that no test sees it held; the answer says whether the
    // news came in time.
    SendInputKeyEvent(kFocusNewsKey, true);
    PumpPendingMessages();
    return done;
}

}  // namespace

bool MakeForeground(HWND hWnd)
{
    // The focus goes aside first: the window may have the display's focus already (a window given
    // the focus takes it from the display, foreground or not), and then there would be no news.
    HWND aside = AsideWindow();
    ::ShowWindow(aside, SW_SHOWNOACTIVATE);
    // The result for the aside window is not needed; the real window's focus change is what must
    // produce news.
    TakeForeground(aside);
    bool taken = TakeForeground(hWnd);
    ::ShowWindow(aside, SW_HIDE);
    // The foreground is checked again after the aside window is hidden.
    return taken && ::GetForegroundWindow() == hWnd;
}

void SendInputClick(POINT screen, int clicks)
{
    ::SetCursorPos(screen.x, screen.y);
    // Each click is a down and up pair at the cursor position just set, since the events carry no
    // coordinates of their own.
    for (int i = 0; i < clicks; ++i) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, input, sizeof(INPUT));
    }
}

void RunLater(std::function<void()> action, DWORD delayMs)
{
    // A thread timer fires only while this thread pumps messages; when SetTimer fails, the action
    // is dropped.
    UINT_PTR timer = ::SetTimer(nullptr, 0, delayMs, RunLaterAction);
    if (timer)
        LaterActions()[timer] = std::move(action);
}

void SendInputKey(UINT vk, unsigned modifiers)
{
    // Modifiers are pressed, then the key goes down and up, then the modifiers are released.
    SendModifiers(modifiers, false);
    SendInputKeyEvent(vk, false);
    SendInputKeyEvent(vk, true);
    SendModifiers(modifiers, true);
}

HeldModifiers::HeldModifiers(unsigned modifiers) : m_modifiers(modifiers)
{
    // The modifiers stay pressed for as long as this object lives, released by the destructor even
    // when a failed ASSERT leaves the scope early.
    SendModifiers(m_modifiers, false);
}

HeldModifiers::~HeldModifiers()
{
    SendModifiers(m_modifiers, true);
}

void DragMouse(HWND hWnd, POINT from, POINT to)
{
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    ::SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

void SendClick(HWND hWnd, POINT at)
{
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void SendDoubleClick(HWND hWnd, POINT at)
{
    // This follows a real double click: down, up, double-click, up.
    SendClick(hWnd, at);
    ::SendMessageA(hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

namespace {

int CountPixelsOtherThan(HDC dc, const RECT& rect, COLORREF colour)
{
    int count = 0;
    // Each pixel is read with GetPixel. A pixel outside the DC's clipping region reads as
    // CLR_INVALID, which differs from any colour and so is counted.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (::GetPixel(dc, x, y) != colour)
                ++count;
    return count;
}

}  // namespace

int PixelsOtherThan(HWND hWnd, const RECT& rect, COLORREF colour)
{
    // Coordinates are those of hWnd's client area.
    HDC dc = ::GetDC(hWnd);
    int count = CountPixelsOtherThan(dc, rect, colour);
    ::ReleaseDC(hWnd, dc);
    return count;
}

bool IsUncoveredOnScreen(HWND hWnd)
{
    RECT window;
    // A hidden window, or one whose rectangle cannot be read, counts as not uncovered.
    if (!::IsWindowVisible(hWnd) || !::GetWindowRect(hWnd, &window))
        return false;
    RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT shown;
    // A window entirely off the screen counts as not uncovered.
    if (!::IntersectRect(&shown, &window, &screen))
        return false;
    int width = shown.right - shown.left, height = shown.bottom - shown.top;
    // Under Wine a window's own DC reads its own surface, the desktop's the screen.
    HDC own = ::GetWindowDC(hWnd);
    // A window DC's coordinates start at the window's top-left corner. A window at x = -10 is
    // therefore copied from x = 10 of its own DC, where the screen begins.
    DrawnClient mine(own, shown.left - window.left, shown.top - window.top, width, height);
    ::ReleaseDC(hWnd, own);
    HDC desktop = ::GetDC(nullptr);
    // The desktop DC is read in screen coordinates, at the same place.
    DrawnClient seen(desktop, shown.left, shown.top, width, height);
    ::ReleaseDC(nullptr, desktop);
    // Every third pixel in each direction is compared, and any difference answers false.
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3)
            if (mine.Pixel(x, y) != seen.Pixel(x, y))
                return false;
    return true;
}

// This static state is shared by every watch; each constructor resets it, so only the newest
// watch's results hold.
MenuLoopWatch::EndAt MenuLoopWatch::s_end = MenuLoopWatch::kAtStart;
HWND MenuLoopWatch::s_owner = nullptr;
int MenuLoopWatch::s_barItem = -1;
HMENU MenuLoopWatch::s_popup = nullptr;

MenuLoopWatch::MenuLoopWatch(EndAt end)
{
    s_end = end;
    s_owner = nullptr;
    s_barItem = -1;
    s_popup = nullptr;
    // WH_CALLWNDPROC sees each message sent to this thread's windows before the window procedure
    // does.
    m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, ::GetCurrentThreadId());
}

MenuLoopWatch::~MenuLoopWatch()
{
    ::UnhookWindowsHookEx(m_hook);
}

LRESULT CALLBACK MenuLoopWatch::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The first window to enter a menu loop becomes the owner, and later loops are ignored.
    if (code == HC_ACTION && sent->message == WM_ENTERMENULOOP && !s_owner) {
        s_owner = sent->hwnd;
        // The loop takes this before the keys that would open a popup.
        if (s_end == kAtStart)
            ::PostMessageA(sent->hwnd, WM_CANCELMODE, 0, 0);
    }
    // The first item selected in the owner's menu bar is recorded, recognised by lParam being the
    // window's own menu, using the low word of wParam as WM_MENUSELECT gives it.
    if (code == HC_ACTION && sent->message == WM_MENUSELECT && sent->hwnd == s_owner && s_barItem < 0
        && sent->lParam && reinterpret_cast<HMENU>(sent->lParam) == ::GetMenu(sent->hwnd))
        s_barItem = LOWORD(sent->wParam);
    if (code == HC_ACTION && sent->message == WM_INITMENUPOPUP && sent->hwnd == s_owner && !s_popup) {
        // The first popup initialised for the owner is kept; with kAtPopup the loop is cancelled
        // as it opens.
        s_popup = reinterpret_cast<HMENU>(sent->wParam);
        if (s_end == kAtPopup)
            ::PostMessageA(sent->hwnd, WM_CANCELMODE, 0, 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool IsAboveInWindowOrder(HWND upper, HWND lower)
{
    // The walk goes from lower toward the top of the sibling order; windows that are not siblings,
    // or an upper window that is really below, answer false.
    for (HWND above = ::GetWindow(lower, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        if (above == upper)
            return true;
    return false;
}

bool IsAboveOnDisplay(HWND upper, HWND lower)
{
    std::uintptr_t upperId = XWindowOf(upper);
    std::uintptr_t lowerId = XWindowOf(lower);
    // Either window lacking an X window answers false.
    if (!upperId || !lowerId)
        return false;
    // This thread's pending requests reach the display first, so the order read includes its own
    // recent changes.
    SendRequestsToDisplay();
    // Whichever of the two ids comes first in DisplayStackingOrder's list decides the answer;
    // neither found answers false.
    for (std::uintptr_t id : DisplayStackingOrder()) {
        if (id == upperId)
            return true;
        if (id == lowerId)
            return false;
    }
    return false;
}

PrintedWindow::PrintedWindow(HWND hWnd)
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    // The capture has the client area's size and no background fill.
    Print(hWnd, {client.right, client.bottom}, nullptr);
}

PrintedWindow::PrintedWindow(HWND hWnd, SIZE size, COLORREF ground)
{
    Print(hWnd, size, &ground);
}

// The window draws its client area into a screen-compatible bitmap through WM_PRINTCLIENT. The
// bitmap is filled with ground first only when one is given.
void PrintedWindow::Print(HWND hWnd, SIZE size, const COLORREF* ground)
{
    HDC screen = ::GetDC(nullptr);
    m_dc = ::CreateCompatibleDC(screen);
    m_bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    // The old bitmap is kept so that the destructor can select it back before deleting this one.
    m_old = ::SelectObject(m_dc, m_bitmap);
    if (ground) {
        RECT all = {0, 0, size.cx, size.cy};
        HBRUSH brush = ::CreateSolidBrush(*ground);
        ::FillRect(m_dc, &all, brush);
        ::DeleteObject(brush);
    }
    ::SendMessageA(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT);
}

PrintedWindow::~PrintedWindow()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

int PrintedWindow::CountOther(const RECT& rect, COLORREF color) const
{
    // The rectangle is in the printed bitmap's coordinates, which start at the client area's
    // top-left.
    return CountPixelsOtherThan(m_dc, rect, color);
}

DrawnClient::DrawnClient(HWND hWnd)
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    HDC window = ::GetDC(hWnd);
    // The client area is copied from the client DC, at its current size.
    Copy(window, 0, 0, client.right, client.bottom);
    ::ReleaseDC(hWnd, window);
}

DrawnClient::DrawnClient(HDC source, int x, int y, int width, int height)
{
    Copy(source, x, y, width, height);
}

void DrawnClient::Copy(HDC source, int x, int y, int width, int height)
{
    // Negative sizes become zero; an empty capture returns with no pixels.
    m_width = std::max<int>(width, 0);
    m_height = std::max<int>(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    if (m_pixels.empty())
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    // The negative height makes row 0 the top row, so pixel (x, y) sits at index y * width + x.
    info.bmiHeader.biHeight = -m_height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // When no DIB section can be made, the pixels stay all zero at the right size.
    if (!bitmap || !bits)
        return;
    HDC memory = ::CreateCompatibleDC(source);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, m_width, m_height, source, x, y, SRCCOPY);
    ::GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = pixels[i] & 0x00FFFFFFu;
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
}

int DrawnClient::CountDifferent(const DrawnClient& other, const RECT& rect) const
{
    // The comparison is clipped to the rectangle and to both captures. Comparing {0, 0, 100, 100}
    // between 80x60 and 90x50 captures covers 80x50 pixels.
    int right = std::min<int>({rect.right, m_width, other.m_width});
    int bottom = std::min<int>({rect.bottom, m_height, other.m_height});
    int count = 0;
    for (int y = std::max<int>(rect.top, 0); y < bottom; ++y)
        for (int x = std::max<int>(rect.left, 0); x < right; ++x)
            if (m_pixels[static_cast<size_t>(y) * m_width + x] != other.m_pixels[static_cast<size_t>(y) * other.m_width + x])
                ++count;
    return count;
}

void DragCaption(HWND hWnd, POINT from, POINT to)
{
    ::SendMessageA(hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(from.x, from.y));
    // The press is non-client, in screen coordinates; the move and the release follow as client
    // messages at to, converted from the screen.
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONUP}) {
        POINT client = to;
        ::ScreenToClient(hWnd, &client);
        ::SendMessageA(hWnd, message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(client.x, client.y));
    }
}

// The windows of the thread that already exist are recorded here so that only later ones can
// match; polling runs every 20 ms until the deadline.
ModalWindowWatcher::ModalWindowWatcher(Match match, Action action, DWORD timeoutMs)
    : m_match(std::move(match)), m_action(std::move(action)), m_deadline(::GetTickCount() + timeoutMs),
      m_before(ThreadWindows())
{
    m_timer = ::SetTimer(nullptr, 0, 20, OnTimer);
    // When no timer can be made, the watcher never polls and never acts.
    if (m_timer)
        Watchers()[m_timer] = this;
}

ModalWindowWatcher::~ModalWindowWatcher()
{
    if (m_timer) {
        ::KillTimer(nullptr, m_timer);
        Watchers().erase(m_timer);
    }
}

ModalWindowWatcher::Match ModalWindowWatcher::ByClass(const char* className)
{
    // The text is copied so that the match does not depend on the caller's pointer staying valid.
    std::string name = className;
    return [name](HWND hWnd) { return GetClass(hWnd) == name; };
}

ModalWindowWatcher::Match ModalWindowWatcher::ByTitle(const char* title)
{
    std::string text = title;
    return [text](HWND hWnd) { return GetText(hWnd) == text; };
}

void CALLBACK ModalWindowWatcher::OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // Exceptions are swallowed because they must not leave a timer callback.
    try {
        auto it = Watchers().find(id);
        if (it != Watchers().end())
            it->second->Poll();
    } catch (...) {
    }
}

void ModalWindowWatcher::Poll()
{
    // The signed difference keeps the deadline check right across a wrap of GetTickCount; after
    // firing or once past the deadline, polling stops for good.
    if (m_fired || static_cast<LONG>(::GetTickCount() - m_deadline) > 0) {
        ::KillTimer(nullptr, m_timer);
        Watchers().erase(m_timer);
        m_timer = 0;
        return;
    }
    for (HWND hWnd : ThreadWindows()) {
        // Windows that existed when the watcher was made are never matched.
        if (std::find(m_before.begin(), m_before.end(), hWnd) != m_before.end())
            continue;
        if (!::IsWindowVisible(hWnd) || !m_match(hWnd))
            continue;
        // The timer is stopped and removed before the action runs, so an action that pumps
        // messages, as closing a modal window does, cannot run Poll again; only the first new
        // visible match is acted on.
        m_fired = true;
        m_window = hWnd;
        ::KillTimer(nullptr, m_timer);
        Watchers().erase(m_timer);
        m_timer = 0;
        m_action(hWnd);
        return;
    }
}

}  // namespace korvi_test
