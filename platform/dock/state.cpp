#include "platform/dock/state.h"

#include "platform/atl/regkey.h"

#include <algorithm>
#include <cmath>

namespace sstate {

namespace {

// No layout has this many bars along one edge.
const UINT32 kMaxBars = 16;

const char kScreenWidth[] = "SM_CXSCREEN";
const char kScreenHeight[] = "SM_CYSCREEN";

RECT VirtualScreen()
{
    int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// A stored size or coordinate times a ratio, truncated toward zero; false when the product is
// out of reach of a coordinate.
bool Scale(double value, float ratio, LONG& result)
{
    double product = value * static_cast<double>(ratio);
    if (!std::isfinite(product) || std::fabs(product) > 1e7)
        return false;
    result = static_cast<LONG>(product);
    return true;
}

// The stored window is where the current screen ratio says; a missing or zero size counts as
// unchanged.
float Ratio(int current, DWORD stored)
{
    return stored ? static_cast<float>(current) / static_cast<float>(stored) : 1.0f;
}

}  // namespace

CString IdName(ID id)
{
    CString name;
    name.Format("0x%08x", static_cast<unsigned>(id));
    return name;
}

void MoveInside(RECT& rect, const RECT& bounds)
{
    LONG width = std::min(rect.right - rect.left, bounds.right - bounds.left);
    LONG height = std::min(rect.bottom - rect.top, bounds.bottom - bounds.top);
    LONG left = std::max(bounds.left, std::min(rect.left, bounds.right - width));
    LONG top = std::max(bounds.top, std::min(rect.top, bounds.bottom - height));
    rect = {left, top, left + width, top + height};
}

DockRecord MakeDockRecord(HWND pane, HWND frame, const dockwins::DockWindowState& state)
{
    DockRecord record = {};
    record.pane = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(pane));
    record.frame = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(frame));
    if (state.hasPosition) {
        record.code = 1;
        record.side = static_cast<UINT32>(int(state.position.side));
        record.bar = state.position.bar;
        record.pctPos = state.position.pctPos;
        record.width = state.position.width;
        record.height = state.position.height;
        record.index = state.position.index;
    }
    record.floatRect[0] = state.floatRect.left;
    record.floatRect[1] = state.floatRect.top;
    record.floatRect[2] = state.floatRect.right;
    record.floatRect[3] = state.floatRect.bottom;
    record.docked = state.docked ? 1 : 0;
    record.visible = state.visible ? 1 : 0;
    return record;
}

bool ReadDockRecord(const void* data, DWORD size, const ScreenRatio& ratio, const RECT& screen,
                    dockwins::DockWindowState& state)
{
    DockRecord record;
    if (!data || size != sizeof(record))
        return false;
    memcpy(&record, data, sizeof(record));
    const LONG screenWidth = screen.right - screen.left;
    const LONG screenHeight = screen.bottom - screen.top;

    dockwins::DockWindowState result;
    result.hasPosition = record.code != 0;
    if (result.hasPosition) {
        if (record.side > 3 || record.bar >= kMaxBars || !std::isfinite(record.pctPos) || record.pctPos < 0.0f
            || record.pctPos > 1.0f)
            return false;
        // Width is the horizontal extent on every side, height the vertical one.
        LONG width = 0;
        LONG height = 0;
        if (!Scale(record.width, ratio.x, width) || !Scale(record.height, ratio.y, height))
            return false;
        if (width <= 0 || height <= 0 || width > screenWidth || height > screenHeight)
            return false;
        result.position.side = dockwins::CDockingSide(static_cast<int>(record.side));
        result.position.bar = record.bar;
        result.position.pctPos = record.pctPos;
        result.position.width = static_cast<unsigned>(width);
        result.position.height = static_cast<unsigned>(height);
        result.position.index = record.index;
    }

    const INT32* r = record.floatRect;
    if (r[0] || r[1] || r[2] || r[3]) {
        RECT rect;
        if (!Scale(r[0], ratio.x, rect.left) || !Scale(r[1], ratio.y, rect.top) || !Scale(r[2], ratio.x, rect.right)
            || !Scale(r[3], ratio.y, rect.bottom))
            return false;
        if (rect.right <= rect.left || rect.bottom <= rect.top || rect.right - rect.left > screenWidth
            || rect.bottom - rect.top > screenHeight)
            return false;
        MoveInside(rect, screen);
        result.floatRect = rect;
    }

    result.visible = record.visible != 0;
    // Docked panes show; a docked record that is not visible is a hidden pane that knows its place.
    result.docked = record.docked != 0 && result.visible && result.hasPosition;
    state = result;
    return true;
}

bool CDockingWindowStateGroup::Store(HKEY parent, LPCSTR name)
{
    CRegKey key;
    if (key.Create(parent, name) != ERROR_SUCCESS)
        return false;
    bool stored = true;
    for (const auto& pane : m_panes) {
        HWND window = pane.second->GetWindow();
        if (!::IsWindow(window))
            continue;
        HWND frame = ::GetParent(window);
        DockRecord record = MakeDockRecord(window, frame, pane.second->GetState());
        stored &= key.SetBinaryValue(IdName(pane.first), &record, sizeof(record)) == ERROR_SUCCESS;
    }
    return stored;
}

bool CDockingWindowStateGroup::Restore(HKEY parent, LPCSTR name, const ScreenRatio& ratio)
{
    CRegKey key;
    if (key.Open(parent, name, KEY_READ) != ERROR_SUCCESS) {
        RestoreDefault();
        return false;
    }
    const RECT screen = VirtualScreen();
    struct Found {
        CDockingWindowStateAdapterBase* pane;
        dockwins::DockWindowState state;
    };
    std::vector<Found> found;
    for (const auto& pane : m_panes) {
        DockRecord record;
        ULONG size = sizeof(record);
        dockwins::DockWindowState state;
        if (key.QueryBinaryValue(IdName(pane.first), &record, &size) == ERROR_SUCCESS
            && ReadDockRecord(&record, size, ratio, screen, state))
            found.push_back({pane.second.get(), state});
        else
            pane.second->RestoreDefault();
    }

    // Out of their bars first, so that each goes back to its place among the others.
    for (const Found& f : found)
        f.pane->Undock();
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.state.docked != b.state.docked)
            return a.state.docked;
        if (!a.state.docked)
            return false;
        const dockwins::DockingPosition& p = a.state.position;
        const dockwins::DockingPosition& q = b.state.position;
        if (int(p.side) != int(q.side))
            return int(p.side) < int(q.side);
        if (p.bar != q.bar)
            return p.bar < q.bar;
        return p.index < q.index;
    });
    for (const Found& f : found)
        f.pane->SetState(f.state);
    return true;
}

void CDockingWindowStateGroup::RestoreDefault()
{
    for (const auto& pane : m_panes)
        pane.second->RestoreDefault();
}

ID CWindowStateMgr::Add(std::unique_ptr<IState> state)
{
    m_states.emplace_back(m_nextId, std::move(state));
    return m_nextId--;
}

namespace {

ScreenRatio ReadRatio(const CRegKey& key)
{
    ScreenRatio ratio;
    CRegKey general;
    if (general.Open(key, CWindowStateMgr::kGeneral, KEY_READ) != ERROR_SUCCESS)
        return ratio;
    DWORD width = 0;
    DWORD height = 0;
    if (general.QueryDWORDValue(kScreenWidth, width) == ERROR_SUCCESS)
        ratio.x = Ratio(::GetSystemMetrics(SM_CXSCREEN), width);
    if (general.QueryDWORDValue(kScreenHeight, height) == ERROR_SUCCESS)
        ratio.y = Ratio(::GetSystemMetrics(SM_CYSCREEN), height);
    return ratio;
}

LONG Clamp(LONGLONG value, LONG low, LONG high)
{
    return static_cast<LONG>(std::max<LONGLONG>(low, std::min<LONGLONG>(value, high)));
}

// The stored placement when it is the record exactly: its normal rectangle at least as large as
// the system lets a window be made and moved onto the screen nearest to it, its show command
// normal or maximised; the minimised and maximised positions as stored.
bool ReadPlacement(const CRegKey& mainWindow, WINDOWPLACEMENT& placement)
{
    ULONG size = sizeof(placement);
    if (mainWindow.QueryBinaryValue(CWindowStateMgr::kPlacement, &placement, &size) != ERROR_SUCCESS || size != sizeof(placement)
        || placement.length != sizeof(placement))
        return false;
    RECT& normal = placement.rcNormalPosition;
    // In 64 bits: a damaged rectangle may span the whole range of a coordinate.
    LONGLONG width = static_cast<LONGLONG>(normal.right) - normal.left;
    LONGLONG height = static_cast<LONGLONG>(normal.bottom) - normal.top;
    if (width <= 0 || height <= 0)
        return false;
    // Workspace coordinates: relative to the primary monitor's work area. Brought within reach of
    // the screens first, so that the screen nearest to it is found.
    RECT primary = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
    const RECT all = VirtualScreen();
    // The user cannot make a window smaller than the system's minimum tracking size: a smaller one
    // is damaged. A window made small on purpose keeps its size.
    const LONG minWidth = ::GetSystemMetrics(SM_CXMINTRACK);
    const LONG minHeight = ::GetSystemMetrics(SM_CYMINTRACK);
    LONG w = Clamp(width, minWidth, std::max(all.right - all.left, minWidth));
    LONG h = Clamp(height, minHeight, std::max(all.bottom - all.top, minHeight));
    LONG left = Clamp(static_cast<LONGLONG>(normal.left) + primary.left, all.left - w, all.right);
    LONG top = Clamp(static_cast<LONGLONG>(normal.top) + primary.top, all.top - h, all.bottom);
    normal = {left, top, left + w, top + h};
    RECT screen = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoA(::MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor))
        screen = monitor.rcWork;
    else
        screen = VirtualScreen();
    MoveInside(normal, screen);
    ::OffsetRect(&normal, -primary.left, -primary.top);
    placement.flags &= WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED;
    if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;
    return true;
}

}  // namespace

bool CWindowStateMgr::Restore()
{
    if (!::IsWindow(m_hWnd))
        return false;
    CRegKey key;
    CRegKey mainWindow;
    WINDOWPLACEMENT placement = {};
    bool havePlacement = key.Open(HKEY_CURRENT_USER, m_key, KEY_READ) == ERROR_SUCCESS
                         && mainWindow.Open(key, kMainWindow, KEY_READ) == ERROR_SUCCESS
                         && ReadPlacement(mainWindow, placement);
    if (!havePlacement) {
        for (const auto& state : m_states)
            state.second->RestoreDefault();
        ::ShowWindow(m_hWnd, m_defaultShowCommand);
        return true;
    }

    // The frame takes its size before the panes go into it: they are laid out in it.
    UINT showCommand = placement.showCmd;
    placement.showCmd = SW_HIDE;
    ::SetWindowPlacement(m_hWnd, &placement);
    if (showCommand == SW_SHOWMAXIMIZED)
        ::ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    ScreenRatio ratio = ReadRatio(key);
    for (const auto& state : m_states)
        if (!state.second->Restore(mainWindow, IdName(state.first), ratio))
            state.second->RestoreDefault();
    ::ShowWindow(m_hWnd, static_cast<int>(showCommand));
    return true;
}

bool CWindowStateMgr::Store()
{
    if (!::IsWindow(m_hWnd))
        return false;
    CRegKey key;
    CRegKey general;
    if (key.Create(HKEY_CURRENT_USER, m_key) != ERROR_SUCCESS || general.Create(key, kGeneral) != ERROR_SUCCESS)
        return false;
    general.SetDWORDValue(kScreenWidth, static_cast<DWORD>(::GetSystemMetrics(SM_CXSCREEN)));
    general.SetDWORDValue(kScreenHeight, static_cast<DWORD>(::GetSystemMetrics(SM_CYSCREEN)));

    CRegKey mainWindow;
    if (mainWindow.Create(key, kMainWindow) != ERROR_SUCCESS)
        return false;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(m_hWnd, &placement)) {
        placement.flags = ::IsZoomed(m_hWnd) ? WPF_RESTORETOMAXIMIZED : 0;
        if (placement.showCmd == SW_SHOWMINIMIZED)
            placement.showCmd = SW_SHOWNORMAL;
        mainWindow.SetBinaryValue(kPlacement, &placement, sizeof(placement));
    }
    bool stored = true;
    for (const auto& state : m_states)
        stored &= state.second->Store(mainWindow, IdName(state.first));
    return stored;
}

}  // namespace sstate
