// The window-state manager: stores the main window's placement and its panes' dock layout below a
// registry key of the current user, and restores them, scaled to the screen, at the next start.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/dock/window.h"

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

namespace sstate {

// Things added to a container are named by ids handed out from -1 downwards.
typedef int ID;
// "0x" and eight lower-case hexadecimal digits: -1 is "0xffffffff".
CString IdName(ID id);

// The current screen's size over the size of the screen a layout was stored on.
struct ScreenRatio {
    float x = 1.0f;
    float y = 1.0f;
};

// Something whose state is kept below the key of its container, under its name.
class IState {
public:
    virtual ~IState() = default;
    virtual bool Store(HKEY parent, LPCSTR name) = 0;
    // False when nothing usable was stored: the state is then left as it is.
    virtual bool Restore(HKEY parent, LPCSTR name, const ScreenRatio& ratio) = 0;
    // No layout is stored.
    virtual void RestoreDefault() = 0;
};

// The record of one pane: window handles, a docking position, the floating rectangle and the
// docked and visible flags, 60 bytes. The code field is 1 when the position fields hold where the
// pane is or was last docked, 0 when there is no such place.
struct DockRecord {
    UINT32 pane;
    UINT32 frame;
    UINT32 code;
    UINT32 side;
    UINT32 bar;
    float pctPos;
    UINT32 width;
    UINT32 height;
    UINT32 index;
    INT32 floatRect[4];
    UINT32 docked;
    UINT32 visible;
};
static_assert(sizeof(DockRecord) == 60, "stored as 60 bytes");

DockRecord MakeDockRecord(HWND pane, HWND frame, const dockwins::DockWindowState& state);
// A stored record as a state, its sizes scaled by the ratio. False unless the record has exactly
// the record's size, a known side, a bar index in range, a relative position from 0 to 1 and sizes
// that fit within screen (and then state is untouched). A floating rectangle off the screen is
// moved back onto it.
bool ReadDockRecord(const void* data, DWORD size, const ScreenRatio& ratio, const RECT& screen,
                    dockwins::DockWindowState& state);

// Moves rect inside bounds, shrinking it first where it is larger.
void MoveInside(RECT& rect, const RECT& bounds);

// One pane seen by the layout state.
class CDockingWindowStateAdapterBase {
public:
    explicit CDockingWindowStateAdapterBase(int defaultShowCommand) : m_defaultShowCommand(defaultShowCommand) {}
    virtual ~CDockingWindowStateAdapterBase() = default;

    virtual HWND GetWindow() const = 0;
    virtual dockwins::DockWindowState GetState() const = 0;
    virtual void SetState(const dockwins::DockWindowState& state) = 0;
    virtual void Undock() = 0;
    // Without a record the pane stays as it is; one neither docked nor visible is shown with the
    // default show command.
    virtual void RestoreDefault() = 0;

protected:
    int m_defaultShowCommand;
};

template <class TPane>
class CDockingWindowStateAdapter : public CDockingWindowStateAdapterBase {
public:
    CDockingWindowStateAdapter(TPane& pane, int defaultShowCommand)
        : CDockingWindowStateAdapterBase(defaultShowCommand), m_pane(pane)
    {
    }
    HWND GetWindow() const override { return m_pane.m_hWnd; }
    dockwins::DockWindowState GetState() const override { return m_pane.GetDockState(); }
    void SetState(const dockwins::DockWindowState& state) override { m_pane.SetDockState(state); }
    void Undock() override
    {
        if (m_pane.IsDocked())
            m_pane.Undock();
    }
    void RestoreDefault() override
    {
        if (!m_pane.IsDocked() && !m_pane.IsVisible())
            m_pane.ShowFloating(m_defaultShowCommand);
    }

private:
    TPane& m_pane;
};

// The panes of a docking frame: a key named by the group's id with one dock record per pane, as a
// value named by the pane's id.
class CDockingWindowStateGroup : public IState {
public:
    template <class TPane>
    ID Add(TPane& pane, int defaultShowCommand = SW_SHOWNOACTIVATE)
    {
        m_panes.emplace_back(m_nextId, std::make_unique<CDockingWindowStateAdapter<TPane>>(pane, defaultShowCommand));
        return m_nextId--;
    }

    bool Store(HKEY parent, LPCSTR name) override;
    // Panes with a usable record leave their bars first and are docked again in the order of their
    // sides, bars and places; then the others float or hide. Panes without one stay as they are.
    bool Restore(HKEY parent, LPCSTR name, const ScreenRatio& ratio) override;
    void RestoreDefault() override;

private:
    std::vector<std::pair<ID, std::unique_ptr<CDockingWindowStateAdapterBase>>> m_panes;
    ID m_nextId = -1;
};

class CWindowStateMgr {
public:
    // key: below HKEY_CURRENT_USER; hWnd: the main window; defaultShowCommand: how the window is
    // shown when no placement is stored.
    void Initialize(LPCSTR key, HWND hWnd, int defaultShowCommand = SW_SHOWNOACTIVATE)
    {
        m_key = key;
        m_hWnd = hWnd;
        m_defaultShowCommand = defaultShowCommand;
    }
    // Stored below the main window's key under the id answered.
    ID Add(std::unique_ptr<IState> state);

    // Shows the main window with its stored placement (its normal rectangle at least the system's
    // minimum tracking size and moved onto the screen), the added states restored in between;
    // without a usable placement, the added states take their defaults and the window is shown
    // with the default show command.
    bool Restore();
    // The screen size, the main window's placement and the added states. Never for a window that
    // no longer exists; nothing when the key cannot be created.
    bool Store();

    HWND GetWindow() const { return m_hWnd; }
    const CString& GetKey() const { return m_key; }

    // The names below the key.
    static constexpr const char* kGeneral = "General";
    static constexpr const char* kMainWindow = "Main Window";
    static constexpr const char* kPlacement = "placement";

private:
    CString m_key;
    HWND m_hWnd = nullptr;
    int m_defaultShowCommand = SW_SHOWNOACTIVATE;
    std::vector<std::pair<ID, std::unique_ptr<IState>>> m_states;
    ID m_nextId = -1;
};

}  // namespace sstate
