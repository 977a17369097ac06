/*
 * Keeps the panes docked along the four sides of a frame as bars of panes and turns that model
 * into window positions, splitter rectangles and the room left for the client window. Each side
 * holds bars from the outermost inward, and each bar holds panes in order with weights that share
 * its length. Hidden panes stay in their bar with their weights, so they can come back in place.
 * Dock, undock, hide, show and SetLayout change the model; the frame then calls Arrange, which
 * records the lengths, sizes and rectangles that DockWindow, GetDockingPosition and BeginTrack
 * read later. Splitter drags run BeginTrack, then Track for each move, with Arrange after each
 * change, and end with EndTrack; any structural change stops a drag because m_track holds bar and
 * splitter indexes.
 */
#include "platform/dock/manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dockwins {

namespace {

// Sides are laid out in this order: the left and right bars run the full height.
const int kSideOrder[] = {CDockingSide::sLeft, CDockingSide::sRight, CDockingSide::sTop, CDockingSide::sBottom};

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// SWP_FRAMECHANGED makes the new styles take effect on the non-client area, which a SetWindowLong
// style change alone does not redraw or recompute.
void MakeChild(HWND pane, HWND frame)
{
    LONG style = ::GetWindowLongA(pane, GWL_STYLE);
    style &= ~static_cast<LONG>(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    ::SetWindowLongA(pane, GWL_STYLE, style);
    LONG exStyle = ::GetWindowLongA(pane, GWL_EXSTYLE);
    exStyle &= ~static_cast<LONG>(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME);
    ::SetWindowLongA(pane, GWL_EXSTYLE, exStyle);
    ::SetParent(pane, frame);
    ::SetWindowPos(pane, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Leaves the pane hidden as a captioned tool window owned by the frame.
void MakePopup(HWND pane, HWND owner)
{
    ::ShowWindow(pane, SW_HIDE);
    LONG style = ::GetWindowLongA(pane, GWL_STYLE);
    style &= ~static_cast<LONG>(WS_CHILD);
    style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    ::SetWindowLongA(pane, GWL_STYLE, style);
    ::SetWindowLongA(pane, GWL_EXSTYLE, ::GetWindowLongA(pane, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    ::SetParent(pane, nullptr);
    ::SetWindowLongPtrA(pane, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    ::SetWindowPos(pane, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// Searches sides, then bars, then panes in order and reports the first match; hidden entries match
// only when hidden is true. The location is valid only until the next insertion or removal.
bool CDockingManager::Find(HWND pane, Location& location, bool hidden) const
{
    for (int side = 0; side < 4; ++side)
        for (size_t b = 0; b < m_sides[side].size(); ++b)
            for (size_t p = 0; p < m_sides[side][b].panes.size(); ++p) {
                const Pane& entry = m_sides[side][b].panes[p];
                if (entry.hWnd == pane && (hidden || !entry.hidden)) {
                    location = {side, b, p};
                    return true;
                }
            }
    return false;
}

// Erasing an emptied bar shifts the later bars of that side down by one index.
void CDockingManager::Remove(const Location& location)
{
    std::vector<Bar>& bars = m_sides[location.side];
    Bar& bar = bars[location.bar];
    bar.panes.erase(bar.panes.begin() + static_cast<std::ptrdiff_t>(location.pane));
    if (bar.panes.empty())
        bars.erase(bars.begin() + static_cast<std::ptrdiff_t>(location.bar));
    // A drag in progress holds indexes that may now point elsewhere.
    m_track.active = false;
}

// Positions of the shown panes within the bar, in order; empty when every pane is hidden.
std::vector<size_t> CDockingManager::Shown(const Bar& bar)
{
    std::vector<size_t> shown;
    for (size_t p = 0; p < bar.panes.size(); ++p)
        if (!bar.panes[p].hidden)
            shown.push_back(p);
    return shown;
}

bool CDockingManager::IsDocked(HWND pane) const
{
    Location location;
    return Find(pane, location);
}

// Undocking and hiding leave a pane in m_panes, so a floating pane still counts as one of the
// frame's.
bool CDockingManager::IsPane(HWND hWnd) const
{
    return hWnd && std::find(m_panes.begin(), m_panes.end(), hWnd) != m_panes.end();
}

bool CDockingManager::DockWindow(HWND pane, const DockingPosition& position)
{
    if (!pane || !::IsWindow(pane) || !m_frame)
        return false;
    // A pane docked again, even one that was hidden, first leaves its old place; the emptied bar
    // may vanish before position.bar is applied.
    Location old;
    if (Find(pane, old, true))
        Remove(old);

    CDockingSide side = position.side;
    std::vector<Bar>& bars = m_sides[side];
    // A bar index past the last bar adds a new outermost bar, e.g. with two bars, bar 5 becomes
    // bar 2.
    size_t b = std::min<size_t>(position.bar, bars.size());
    if (b == bars.size())
        bars.emplace_back();
    Bar& bar = bars[b];
    // The whole bar takes the new pane's thickness: width for left and right, height for top and
    // bottom.
    bar.thickness = static_cast<int>(side.IsVertical() ? position.width : position.height);
    int wanted = static_cast<int>(side.IsVertical() ? position.height : position.width);

    // The panes that start before pctPos stay in front of the new one, and of those that start
    // at pctPos the ones at places before its index.
    const double tie = 1e-6;
    double total = 0;
    for (const Pane& p : bar.panes)
        total += p.weight;
    size_t index = 0;
    double start = 0;
    for (size_t i = 0; i < bar.panes.size(); ++i) {
        double fraction = total > 0 ? start / total : 0;
        // E.g. weights 100 and 300, pctPos 0.25: pane 0 starts at 0 and goes in front; pane 1
        // starts at 0.25, so index UINT_MAX puts the new pane after it and index 1 before it.
        if (fraction < position.pctPos - tie || (fraction <= position.pctPos + tie && i < position.index))
            ++index;
        start += bar.panes[i].weight;
    }

    // In a bar that shows panes the new one gets its length and the others keep their weights,
    // as the hidden ones do.
    double weight = std::max(wanted, 1);
    std::vector<size_t> shown = Shown(bar);
    if (bar.length > 0 && !shown.empty()) {
        int others = static_cast<int>(shown.size());
        int usable = std::max(0, bar.length - others * m_splitter);
        // Capped so that every other shown pane keeps at least kMinSize.
        int size = std::max(0, std::min(wanted, usable - others * kMinSize));
        double othersWeight = 0;
        for (size_t p : shown)
            othersWeight += std::max(0.0, bar.panes[p].weight);
        // Solves w / (othersWeight + w) * usable = size: with length 600, splitter 5, one pane of
        // weight 2 and 200 wanted, usable is 595 and w = 200 * 2 / 395, about 1.01, which
        // LayoutPanes turns into 200.
        weight = othersWeight > 0 && usable > size ? size * othersWeight / (usable - size) : size;
    }
    bar.panes.insert(bar.panes.begin() + static_cast<std::ptrdiff_t>(index), Pane{pane, weight, 0, {}});
    Adopt(pane);
    return true;
}

// Only registers and reparents; the pane gets its place at the next Arrange.
void CDockingManager::Adopt(HWND pane)
{
    if (!IsPane(pane))
        m_panes.push_back(pane);
    if (!(::GetWindowLongA(pane, GWL_STYLE) & WS_CHILD) || ::GetParent(pane) != m_frame)
        MakeChild(pane, m_frame);
    ::ShowWindow(pane, SW_SHOWNA);
}

// Keeps each bar's thickness and each pane's window and weight; lengths and rectangles come from
// the next Arrange.
CDockingManager::Layout CDockingManager::GetLayout() const
{
    Layout layout;
    for (int side = 0; side < 4; ++side)
        for (const Bar& bar : m_sides[side]) {
            Bar kept;
            kept.thickness = bar.thickness;
            for (const Pane& pane : bar.panes)
                kept.panes.push_back(Pane{pane.hWnd, pane.weight, 0, {}});
            layout.m_sides[side].push_back(std::move(kept));
        }
    return layout;
}

void CDockingManager::SetLayout(const Layout& layout)
{
    if (!m_frame)
        return;
    // Every pane the layout names is first taken out of the current bars, which may remove emptied
    // bars before the new ones go in.
    std::vector<HWND> panes;
    for (const std::vector<Bar>& bars : layout.m_sides)
        for (const Bar& bar : bars)
            for (const Pane& pane : bar.panes) {
                Location old;
                if (Find(pane.hWnd, old, true))
                    Remove(old);
                if (::IsWindow(pane.hWnd))
                    panes.push_back(pane.hWnd);
            }
    for (int side = 0; side < 4; ++side) {
        std::vector<Bar>& bars = m_sides[side];
        for (size_t b = 0; b < layout.m_sides[side].size(); ++b) {
            Bar bar;
            bar.thickness = layout.m_sides[side][b].thickness;
            // Panes whose windows are gone are dropped, and a bar left without panes is skipped.
            for (const Pane& pane : layout.m_sides[side][b].panes)
                if (::IsWindow(pane.hWnd))
                    bar.panes.push_back(pane);
            if (bar.panes.empty())
                continue;
            // Layout bars go in at their own index, clamped to the count, so bars already on that
            // side move outward past them.
            size_t at = std::min(b, bars.size());
            bars.insert(bars.begin() + static_cast<std::ptrdiff_t>(at), std::move(bar));
        }
    }
    m_track.active = false;
    for (HWND pane : panes)
        Adopt(pane);
}

void CDockingManager::Release(HWND pane)
{
    // Made a top-level window, the pane is activated and takes the focus: a focus outside it
    // stays where it was.
    HWND focus = ::GetFocus();
    bool outside = focus && focus != pane && !::IsChild(pane, focus);
    MakePopup(pane, m_frame);
    // Focus is put back only if it still exists and the change of style moved it.
    if (outside && ::IsWindow(focus) && ::GetFocus() != focus)
        ::SetFocus(focus);
}

bool CDockingManager::UndockWindow(HWND pane)
{
    Location location;
    if (!Find(pane, location))
        return false;
    Remove(location);
    Release(pane);
    return true;
}

// The position is taken while the pane is still shown, so it describes the place Show should
// restore.
bool CDockingManager::HideWindow(HWND pane, DockingPosition& position)
{
    Location location;
    if (!GetDockingPosition(pane, position) || !Find(pane, location))
        return false;
    Pane& entry = m_sides[location.side][location.bar].panes[location.pane];
    // The entry keeps its weight; LayoutPanes gives its room to the shown panes until it comes
    // back.
    entry.hidden = true;
    entry.size = 0;
    entry.rect = {};
    m_track.active = false;
    Release(pane);
    return true;
}

bool CDockingManager::ShowWindow(HWND pane, const DockingPosition& position)
{
    Location location;
    // Docked afresh unless a hidden entry exists on the requested side and bar and the pane is not
    // shown elsewhere.
    if (!Find(pane, location, true) || Find(pane, location) || location.side != int(position.side)
        || location.bar != position.bar || !::IsWindow(pane))
        return DockWindow(pane, position);
    Bar& bar = m_sides[location.side][location.bar];
    // A bar that showed nothing meanwhile gets the pane's thickness back; one that did keeps its own.
    if (Shown(bar).empty())
        bar.thickness = static_cast<int>(position.side.IsVertical() ? position.width : position.height);
    // The kept weight gives it back the same share relative to the other panes.
    bar.panes[location.pane].hidden = false;
    m_track.active = false;
    Adopt(pane);
    return true;
}

// pctPos is the weight in front of the pane over the bar's total, hidden panes included, and index
// counts hidden panes too, matching how DockWindow reads both.
bool CDockingManager::GetDockingPosition(HWND pane, DockingPosition& position) const
{
    Location location;
    if (!Find(pane, location))
        return false;
    const Bar& bar = m_sides[location.side][location.bar];
    CDockingSide side(location.side);
    double total = 0;
    double start = 0;
    bool hiddenOthers = false;
    for (size_t p = 0; p < bar.panes.size(); ++p) {
        if (p < location.pane)
            start += bar.panes[p].weight;
        total += bar.panes[p].weight;
        hiddenOthers |= bar.panes[p].hidden;
    }
    const Pane& entry = bar.panes[location.pane];
    // The size from the last Arrange, or the rounded weight before any.
    long length = entry.size > 0 ? entry.size : std::lround(entry.weight);
    if (hiddenOthers && bar.length > 0 && total > 0) {
        // The length it has with every pane of the bar shown, so that it comes back at that
        // size also where the hidden ones are not kept.
        int usable = bar.length - static_cast<int>(bar.panes.size() - 1) * m_splitter;
        // E.g. length 605, splitter 5, weights 1 and 2 with the first hidden: usable 600, so the
        // pane reports 400 rather than the whole bar.
        length = std::max(0L, std::lround(usable * entry.weight / total));
    }
    position.side = side;
    position.bar = static_cast<unsigned>(location.bar);
    position.pctPos = total > 0 ? static_cast<float>(start / total) : 0.0f;
    position.width = side.IsVertical() ? static_cast<unsigned>(bar.thickness) : static_cast<unsigned>(length);
    position.height = side.IsVertical() ? static_cast<unsigned>(length) : static_cast<unsigned>(bar.thickness);
    position.index = static_cast<unsigned>(location.pane);
    return true;
}

void CDockingManager::LayoutPanes(Bar& bar, bool vertical, int splitter)
{
    bar.innerSplitters.clear();
    int begin = vertical ? bar.rect.top : bar.rect.left;
    int end = vertical ? bar.rect.bottom : bar.rect.right;
    int length = end - begin;
    // Recorded even when nothing is shown; DockWindow and GetDockingPosition read it.
    bar.length = length;
    std::vector<size_t> shown = Shown(bar);
    size_t count = shown.size();
    if (count == 0)
        return;
    int usable = std::max(0, length - static_cast<int>(count - 1) * splitter);
    double total = 0;
    for (size_t p : shown)
        total += std::max(0.0, bar.panes[p].weight);

    // Cumulative rounding, so that the sizes add up to exactly the usable length.
    double cumulative = 0;
    int edge = 0;
    int position = begin;
    for (size_t i = 0; i < count; ++i) {
        Pane& pane = bar.panes[shown[i]];
        cumulative += total > 0 ? std::max(0.0, pane.weight) : 1.0;
        // Rounding the running total rather than each size: 100 shared by three equal weights
        // gives edges 33, 67, 100 and sizes 33, 34, 33. With no positive weight every pane counts
        // 1.
        int next = static_cast<int>(std::lround(usable * cumulative / (total > 0 ? total : double(count))));
        int size = next - edge;
        edge = next;
        pane.size = size;
        // Clamped to the bar's end, so when splitters alone overrun the length the trailing
        // rectangles collapse there.
        int first = std::min(position, end);
        int last = std::min(position + size, end);
        pane.rect = vertical ? RECT{bar.rect.left, first, bar.rect.right, last}
                             : RECT{first, bar.rect.top, last, bar.rect.bottom};
        position += size;
        if (i + 1 < count) {
            int s0 = std::min(position, end);
            int s1 = std::min(position + splitter, end);
            // Splitter i lies after shown pane i; HitTest and Track use that index.
            bar.innerSplitters.push_back(vertical ? RECT{bar.rect.left, s0, bar.rect.right, s1}
                                                  : RECT{s0, bar.rect.top, s1, bar.rect.bottom});
            position += splitter;
        }
    }
}

// Gives each bar of one orientation with shown panes its room, its thickness plus a splitter, out
// of the space beyond kMinClientSize.
void CDockingManager::ShareRoom(bool vertical, int available)
{
    std::vector<Bar*> bars;
    long long wanted = 0;
    // Only bars with shown panes take part; the others keep a stale room that Arrange never reads.
    for (int side : kSideOrder) {
        if (CDockingSide(side).IsVertical() != vertical)
            continue;
        for (Bar& bar : m_sides[side]) {
            if (Shown(bar).empty())
                continue;
            bars.push_back(&bar);
            wanted += std::max(0, bar.thickness) + m_splitter;
        }
    }
    available = std::max(0, available);
    const long long room = available - std::min(kMinClientSize, available);
    // Beyond the room, each bar has its part of it in proportion to what it wants (cumulative
    // rounding, so that the parts add up to the room), and keeps the thickness it wants for when
    // the frame grows again.
    long long cumulative = 0;
    int edge = 0;
    for (Bar* bar : bars) {
        int want = std::max(0, bar->thickness) + m_splitter;
        if (wanted <= room) {
            bar->room = want;
            continue;
        }
        cumulative += want;
        // E.g. room 300, wants 205 and 405: edges 100 and 300, so rooms 100 and 200. The
        // truncating division still ends exactly at room.
        int next = static_cast<int>(room * cumulative / wanted);
        bar->room = next - edge;
        edge = next;
    }
}

// Left and right bars go first and run the full height; top and bottom bars fit between them. A
// side's first bar is the outermost.
RECT CDockingManager::Arrange(const RECT& area)
{
    RECT rest = area;
    // Vertical bars share the width, horizontal ones the height.
    ShareRoom(true, Width(area));
    ShareRoom(false, Height(area));
    for (int side : kSideOrder) {
        bool vertical = CDockingSide(side).IsVertical();
        for (Bar& bar : m_sides[side]) {
            // A bar whose panes are all hidden takes no room and keeps its length for them.
            if (Shown(bar).empty()) {
                bar.rect = bar.splitter = {};
                bar.innerSplitters.clear();
                continue;
            }
            int available = std::max(0, vertical ? Width(rest) : Height(rest));
            int room = std::min(bar.room, available);
            // The bar's thickness yields so its splitter fits: room 100, thickness 200, splitter 5
            // gives 95 and 5. bar.thickness itself is kept for when room returns.
            int thickness = std::max(0, std::min(bar.thickness, room - m_splitter));
            int splitter = std::min(m_splitter, room - thickness);
            switch (side) {
            case CDockingSide::sLeft:
                bar.rect = {rest.left, rest.top, rest.left + thickness, rest.bottom};
                // Each bar's own splitter sits on its inner side, toward the client.
                bar.splitter = {bar.rect.right, rest.top, bar.rect.right + splitter, rest.bottom};
                rest.left = bar.splitter.right;
                break;
            case CDockingSide::sRight:
                bar.rect = {rest.right - thickness, rest.top, rest.right, rest.bottom};
                bar.splitter = {bar.rect.left - splitter, rest.top, bar.rect.left, rest.bottom};
                rest.right = bar.splitter.left;
                break;
            case CDockingSide::sTop:
                bar.rect = {rest.left, rest.top, rest.right, rest.top + thickness};
                bar.splitter = {rest.left, bar.rect.bottom, rest.right, bar.rect.bottom + splitter};
                rest.top = bar.splitter.bottom;
                break;
            default:
                bar.rect = {rest.left, rest.bottom - thickness, rest.right, rest.bottom};
                bar.splitter = {rest.left, bar.rect.top - splitter, rest.right, bar.rect.top};
                rest.bottom = bar.splitter.top;
                break;
            }
            LayoutPanes(bar, vertical, m_splitter);
        }
    }
    // Kept for BeginTrack, which limits a bar's growth by it.
    m_rest = rest;

    for (const std::vector<Bar>& bars : m_sides)
        for (const Bar& bar : bars)
            for (const Pane& pane : bar.panes)
                if (!pane.hidden)
                    ::SetWindowPos(pane.hWnd, nullptr, pane.rect.left, pane.rect.top, Width(pane.rect),
                                   Height(pane.rect), SWP_NOZORDER | SWP_NOACTIVATE);
    // Splitters have no window; the frame's WM_PAINT fills what is invalidated here.
    if (m_frame)
        for (const RECT& splitter : GetSplitterRects())
            ::InvalidateRect(m_frame, &splitter, TRUE);
    return rest;
}

// Finds a screen place of rect's size for a floating pane that overlaps no other visible floating
// pane, as near as possible to rect.
RECT CDockingManager::PlaceFloating(HWND pane, const RECT& rect) const
{
    std::vector<RECT> others;
    for (HWND other : m_panes) {
        RECT place;
        if (other != pane && ::IsWindow(other) && ::IsWindowVisible(other)
            && !(::GetWindowLongA(other, GWL_STYLE) & WS_CHILD) && ::GetWindowRect(other, &place))
            others.push_back(place);
    }
    auto coversNone = [&others](const RECT& place) {
        RECT overlap;
        for (const RECT& other : others)
            if (::IntersectRect(&overlap, &place, &other))
                return false;
        return true;
    };
    if (coversNone(rect))
        return rect;

    RECT work = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    // Without monitor information the work area stays empty, so no candidate fits and the cascade
    // below is used.
    if (::GetMonitorInfoA(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    const LONG width = Width(rect);
    const LONG height = Height(rect);
    bool found = false;
    RECT best = rect;
    long long bestDistance = 0;
    for (const RECT& other : others) {
        // Right of it, left of it, below and above, level with where it was to go.
        const POINT corners[] = {{other.right, rect.top},
                                 {other.left - width, rect.top},
                                 {rect.left, other.bottom},
                                 {rect.left, other.top - height}};
        for (POINT corner : corners) {
            RECT place = {corner.x, corner.y, corner.x + width, corner.y + height};
            RECT inside;
            // Only places wholly inside the work area and clear of every other pane count.
            if (!::IntersectRect(&inside, &place, &work) || !::EqualRect(&inside, &place) || !coversNone(place))
                continue;
            long long distance = std::llabs(static_cast<long long>(place.left) - rect.left)
                                 + std::llabs(static_cast<long long>(place.top) - rect.top);
            // Nearest by horizontal plus vertical distance, the first kept on ties: rect 200x150
            // at (100,100) against a pane at (50,50)-(250,250) tries right 150, left 250, below
            // 150, above 200, and takes right.
            if (!found || distance < bestDistance) {
                found = true;
                best = place;
                bestDistance = distance;
            }
        }
    }
    if (found)
        return best;

    // No room beside them: at least none hides another's caption.
    const int step = ::GetSystemMetrics(SM_CYSMCAPTION) + 2;
    RECT place = rect;
    // Moves diagonally until no other pane's top-left corner is within a step in both directions,
    // making at most as many moves as there are other panes.
    for (size_t moves = 0; moves <= others.size(); ++moves) {
        bool clear = true;
        for (const RECT& other : others)
            clear &= std::abs(place.left - other.left) >= step || std::abs(place.top - other.top) >= step;
        if (clear)
            break;
        ::OffsetRect(&place, step, step);
    }
    return place;
}

// Frame client coordinates from the last Arrange; hidden panes are not found.
bool CDockingManager::GetPaneRect(HWND pane, RECT& rect) const
{
    Location location;
    if (!Find(pane, location))
        return false;
    rect = m_sides[location.side][location.bar].panes[location.pane].rect;
    return true;
}

std::vector<RECT> CDockingManager::GetSplitterRects() const
{
    // Bars showing nothing contribute empty rectangles, which invalidate nothing.
    std::vector<RECT> rects;
    for (const std::vector<Bar>& bars : m_sides)
        for (const Bar& bar : bars) {
            rects.push_back(bar.splitter);
            rects.insert(rects.end(), bar.innerSplitters.begin(), bar.innerSplitters.end());
        }
    return rects;
}

// inner is -1 for a bar's own splitter, otherwise the index of the inner splitter; own splitters
// are tested before inner ones, and empty rectangles never match.
bool CDockingManager::HitTest(POINT point, SplitterRef& ref) const
{
    for (int side = 0; side < 4; ++side)
        for (size_t b = 0; b < m_sides[side].size(); ++b) {
            const Bar& bar = m_sides[side][b];
            if (::PtInRect(&bar.splitter, point)) {
                ref = {side, b, -1};
                return true;
            }
            for (size_t i = 0; i < bar.innerSplitters.size(); ++i)
                if (::PtInRect(&bar.innerSplitters[i], point)) {
                    ref = {side, b, static_cast<int>(i)};
                    return true;
                }
        }
    return false;
}

HCURSOR CDockingManager::GetCursor(POINT point) const
{
    SplitterRef ref;
    if (!HitTest(point, ref))
        return nullptr;
    // A bar's own splitter moves across the bar, an inner one along it.
    bool acrossVertical = CDockingSide(ref.side).IsVertical() == (ref.inner < 0);
    return ::LoadCursorA(nullptr, acrossVertical ? IDC_SIZEWE : IDC_SIZENS);
}

bool CDockingManager::BeginTrack(POINT point)
{
    SplitterRef ref;
    if (!HitTest(point, ref))
        return false;
    const Bar& bar = m_sides[ref.side][ref.bar];
    bool vertical = CDockingSide(ref.side).IsVertical();
    m_track.active = true;
    m_track.ref = ref;
    m_track.start = point;
    // The thickness actually shown, which may be less than the wanted one.
    m_track.thickness = vertical ? Width(bar.rect) : Height(bar.rect);
    // Not into the client window's least size.
    m_track.maxThickness =
        m_track.thickness + std::max(0, (vertical ? Width(m_rest) : Height(m_rest)) - kMinClientSize);
    m_track.sizes.clear();
    // Snapshot of the shown sizes; Track measures every move from the start, so rounding does not
    // pile up.
    for (size_t p : Shown(bar))
        m_track.sizes.push_back(bar.panes[p].size);
    return true;
}

// Returns true only when the model changed, the cue for the frame to arrange again.
bool CDockingManager::Track(POINT point)
{
    if (!m_track.active)
        return false;
    const SplitterRef& ref = m_track.ref;
    if (ref.bar >= m_sides[ref.side].size())
        return false;
    Bar& bar = m_sides[ref.side][ref.bar];
    CDockingSide side(ref.side);

    if (ref.inner < 0) {
        int delta = side.IsVertical() ? point.x - m_track.start.x : point.y - m_track.start.y;
        // Where IsNearEdge holds, moving along the axis thickens the bar; otherwise moving against
        // it does. Left 30 on a bar of 200 without it gives 230.
        int thickness = side.IsNearEdge() ? m_track.thickness + delta : m_track.thickness - delta;
        // A bar already thinner than kMinSize is not forced to grow.
        int lowest = std::min(kMinSize, m_track.thickness);
        thickness = std::max(lowest, std::min(thickness, m_track.maxThickness));
        if (thickness == bar.thickness)
            return false;
        bar.thickness = thickness;
        return true;
    }

    std::vector<size_t> shown = Shown(bar);
    size_t first = static_cast<size_t>(ref.inner);
    if (first + 1 >= shown.size() || m_track.sizes.size() != shown.size())
        return false;
    int delta = side.IsVertical() ? point.y - m_track.start.y : point.x - m_track.start.x;
    int a = m_track.sizes[first];
    int b = m_track.sizes[first + 1];
    // Neither neighbour goes below kMinSize, or below its start size if already smaller.
    int lowest = std::min(kMinSize, a) - a;
    int highest = b - std::min(kMinSize, b);
    delta = std::max(lowest, std::min(delta, highest));
    // The shown panes' weights become their sizes at the start, in the units of the weights they
    // had, which the hidden panes keep.
    double weights = 0;
    int sizes = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        weights += std::max(0.0, bar.panes[shown[i]].weight);
        sizes += m_track.sizes[i];
    }
    // Rescales so the shown panes keep their total weight: weights 1 and 2 at sizes 100 and 200
    // give 0.01 per pixel; dragging 50 makes both 1.5.
    double unit = weights > 0 && sizes > 0 ? weights / sizes : 1.0;
    // Panes other than the two beside the splitter go back to their start sizes.
    for (size_t i = 0; i < shown.size(); ++i)
        bar.panes[shown[i]].weight = m_track.sizes[i] * unit;
    bar.panes[shown[first]].weight = (a + delta) * unit;
    bar.panes[shown[first + 1]].weight = (b - delta) * unit;
    return true;
}

}  // namespace dockwins
