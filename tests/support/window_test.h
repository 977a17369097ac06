// Helpers for tests that open windows in-process (under Xvfb): pumping messages, finding child
// windows, reading texts, rectangles and pixels, keys and mouse input, and acting on a modal window.
#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// RECT lives in the global namespace: its operators must too, for std::find and the assertions.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace korvi_test {

// Registers the common-control classes the program uses (tree, list, bars, tabs, ...). Idempotent.
void InitCommonControlsForTests();

// Dispatches every message already waiting for this thread; returns how many.
int PumpPendingMessages();
// Dispatches messages until done() answers true (checked before each wait) or the time is up.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// The same as a modal dialog's loop does it: the dialog manager (and the message filters before
// it) sees every message first.
bool PumpDialogMessagesUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Counts the messages of one kind that this thread takes from its queue for one window (null: any
// window), from its construction on: posted messages, timers and input (sent messages do not pass
// the queue). A test waits on the count for what comes only from the queue, such as a control's
// timer or the last key of a sequence.
class QueuedMessageCounter {
public:
    QueuedMessageCounter(HWND hWnd, UINT message);
    ~QueuedMessageCounter();
    QueuedMessageCounter(const QueuedMessageCounter&) = delete;
    QueuedMessageCounter& operator=(const QueuedMessageCounter&) = delete;

    int Count() const { return m_count; }

private:
    static LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    UINT m_message;
    int m_count = 0;
    HHOOK m_hook = nullptr;
};

std::string GetText(HWND hWnd);
std::string GetClass(HWND hWnd);
// The text of a status bar's pane.
std::string StatusText(HWND statusBar, int pane = 0);

// Depth-first below parent: the first window of the class (null: any class) and control id
// (-1: any id).
HWND FindChildWindow(HWND parent, const char* className, int id = -1);
std::vector<HWND> FindChildWindows(HWND parent, const char* className);

// The window rectangle of hWnd in the client coordinates of reference.
RECT WindowRectIn(HWND hWnd, HWND reference);
// The client rectangle of hWnd in the client coordinates of reference.
RECT ClientRectIn(HWND hWnd, HWND reference);

// Pixels in a rectangle of hWnd's client area, as drawn, that differ from a colour.
int PixelsOtherThan(HWND hWnd, const RECT& rect, COLORREF colour);

// Whether the screen shows the window's own image all over its window rectangle (the part on the
// screen): false where another window lies above it. Reads the X server's picture, so it sees the
// stacking the user sees, which under Wine without a window manager can differ from the window
// order that GetWindow reports.
bool IsUncoveredOnScreen(HWND hWnd);

// Whether one top-level window lies above another: in the window order (GetWindow), and as the
// display stacks them (asked of the X server once this thread's requests have reached it).
bool IsAboveInWindowOrder(HWND upper, HWND lower);
bool IsAboveOnDisplay(HWND upper, HWND lower);

// The client area of a window as it paints it for WM_PRINTCLIENT.
class PrintedWindow {
public:
    explicit PrintedWindow(HWND hWnd);
    // Printed over a bitmap of the given size filled with a colour: what the window does not paint
    // keeps that colour.
    PrintedWindow(HWND hWnd, SIZE size, COLORREF ground);
    ~PrintedWindow();
    PrintedWindow(const PrintedWindow&) = delete;
    PrintedWindow& operator=(const PrintedWindow&) = delete;

    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Pixels of the rectangle that differ from the colour.
    int CountOther(const RECT& rect, COLORREF color) const;

private:
    void Print(HWND hWnd, SIZE size, const COLORREF* ground);

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The client area of a window as it stands drawn, copied pixel by pixel; or a rectangle of any
// device context.
class DrawnClient {
public:
    explicit DrawnClient(HWND hWnd);
    DrawnClient(HDC source, int x, int y, int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0x00RRGGBB, for comparing with another copy's.
    DWORD Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    // Pixels of the rectangle (cut to both areas) that differ from the other copy's.
    int CountDifferent(const DrawnClient& other, const RECT& rect) const;
    bool operator==(const DrawnClient& other) const
    {
        return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
    }

private:
    void Copy(HDC source, int x, int y, int width, int height);

    int m_width = 0;
    int m_height = 0;
    std::vector<DWORD> m_pixels;  // 0x00RRGGBB, rows from the top
};

enum KeyModifiers : unsigned { kNoModifiers = 0, kShift = 1, kControl = 2, kAlt = 4 };

// Posts WM_KEYDOWN and WM_KEYUP for one key to a window (WM_SYSKEYDOWN and WM_SYSKEYUP with Alt
// and for F10), as a message loop would take them from the queue. The thread's key state
// (GetKeyState) shows the modifiers while they are pending; call PumpPendingMessages (or run the
// loop) to deliver them.
void PostKey(HWND hWnd, UINT vk, unsigned modifiers = kNoModifiers);
// Sets or clears the modifier keys in this thread's key state (GetKeyState).
void SetModifierKeyState(unsigned modifiers);

// Real keyboard input (SendInput): updates the asynchronous key state (GetAsyncKeyState) as well and
// goes to the focus window of the foreground window, through the message loop. Make the target
// window foreground first (MakeForeground); pump messages afterwards to deliver the keys.
// MakeForeground returns once the display's news of the window's focus has been handled: keys
// sent before could be taken for released. The focus goes to a window of its own for a moment
// first, so that there is news to wait for.
bool MakeForeground(HWND hWnd);
void SendInputKey(UINT vk, unsigned modifiers = kNoModifiers);

// A real left click (two for a double click) at a screen point, through SendInput; pump messages
// afterwards to deliver it.
void SendInputClick(POINT screen, int clicks = 1);

// Runs an action once from this thread's message loop, whichever loop that is (a modal dialog's,
// a menu's), after a delay.
void RunLater(std::function<void()> action, DWORD delayMs = 50);

// Holds modifier keys down through SendInput for a scope, for code that asks GetAsyncKeyState.
class HeldModifiers {
public:
    explicit HeldModifiers(unsigned modifiers);
    ~HeldModifiers();
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    unsigned m_modifiers;
};

// Sends the mouse messages of a left-button drag (down, move, up) in hWnd's client coordinates.
void DragMouse(HWND hWnd, POINT from, POINT to);
void SendClick(HWND hWnd, POINT at);
// The messages of a double click in hWnd's client coordinates: down, up, the double click, up.
void SendDoubleClick(HWND hWnd, POINT at);
// Sends a left-button drag that starts on the non-client caption (HTCAPTION) of hWnd: the press,
// one move and the release, in screen coordinates. The move and the release are given in the
// client coordinates the window has when each is sent, as a window that moves under the mouse
// sees them.
void DragCaption(HWND hWnd, POINT from, POINT to);

// Calls action once with the first visible top-level window of this thread that satisfies match
// and did not exist when the watch began, while a modal loop (DoModal, MessageBox, ...) runs on
// this thread. The action usually reads the window and then ends it, for example by posting
// WM_COMMAND IDOK. Destroying the watcher stops the watch.
class ModalWindowWatcher {
public:
    using Match = std::function<bool(HWND)>;
    using Action = std::function<void(HWND)>;

    ModalWindowWatcher(Match match, Action action, DWORD timeoutMs = 5000);
    ~ModalWindowWatcher();
    ModalWindowWatcher(const ModalWindowWatcher&) = delete;
    ModalWindowWatcher& operator=(const ModalWindowWatcher&) = delete;

    bool Fired() const { return m_fired; }
    HWND Window() const { return m_window; }

    // Matches a window by its class name ("#32770" for dialogs and message boxes).
    static Match ByClass(const char* className);
    static Match ByTitle(const char* title);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    void Poll();

    Match m_match;
    Action m_action;
    DWORD m_deadline;
    std::vector<HWND> m_before;
    UINT_PTR m_timer = 0;
    bool m_fired = false;
    HWND m_window = nullptr;
};

// Watches this thread's menu loops: the window that entered one, the first item of its menu bar
// that was selected and the first popup menu that opened. It ends the loop before the loop waits
// for the user: at its start, or (kAtPopup) once a popup has opened. One watch at a time.
class MenuLoopWatch {
public:
    enum EndAt { kAtStart, kAtPopup };

    explicit MenuLoopWatch(EndAt end = kAtStart);
    ~MenuLoopWatch();
    MenuLoopWatch(const MenuLoopWatch&) = delete;
    MenuLoopWatch& operator=(const MenuLoopWatch&) = delete;

    HWND Owner() const { return s_owner; }
    int BarItem() const { return s_barItem; }  // -1: none
    HMENU Popup() const { return s_popup; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    static EndAt s_end;
    static HWND s_owner;
    static int s_barItem;
    static HMENU s_popup;
    HHOOK m_hook = nullptr;
};

// Destroys the window at the end of a scope.
class ScopedWindow {
public:
    explicit ScopedWindow(HWND hWnd = nullptr) : m_hWnd(hWnd) {}
    ~ScopedWindow() { Reset(); }
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;

    void Reset(HWND hWnd = nullptr)
    {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        m_hWnd = hWnd;
    }
    HWND get() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

}  // namespace korvi_test
