// The docking manager: the bars along the frame's edges, the panes stacked in them, the splitters
// between bars, panes and the client area, and the windows' moves between docked and undocked.
#pragma once

#include <windows.h>

#include <vector>

namespace dockwins {

// Which edge of the frame's client area a bar runs along. Bit 0: a left or right (vertical) bar;
// bit 1: the edge nearest the origin (left or top).
class CDockingSide {
public:
    enum { sBottom = 0, sRight = 1, sTop = 2, sLeft = 3 };

    CDockingSide(int side = sLeft) : m_side(side & 3) {}
    operator int() const { return m_side; }
    bool IsVertical() const { return (m_side & 1) != 0; }
    bool IsNearEdge() const { return (m_side & 2) != 0; }

private:
    int m_side;
};

// Where a pane is (or is to be) docked. For a bar along the left or right edge, width is the bar's
// width and height the pane's share of the bar's length; for top and bottom the other way round.
struct DockingPosition {
    CDockingSide side = CDockingSide::sLeft;
    unsigned bar = 0;      // 0: the bar nearest the edge; past the last bar: a new bar
    float pctPos = 0.0f;   // where the pane starts within the bar, 0.0 to 1.0
    unsigned width = 0;
    unsigned height = 0;
    // The pane's place in its bar. Docking, it settles ties: of the panes that start at pctPos,
    // those at places before it stay in front.
    unsigned index = 0;
};

class CDockingManager {
public:
    // Bars and panes are not made smaller than this by dragging a splitter.
    static constexpr int kMinSize = 20;
    // The client window, the frame's main view, keeps this much across and down (all there is when
    // the frame has less): the bars give up room first.
    static constexpr int kMinClientSize = 200;

    explicit CDockingManager(int splitterSize = 5) : m_splitter(splitterSize) {}

    void SetFrame(HWND frame) { m_frame = frame; }
    HWND GetFrame() const { return m_frame; }
    int GetSplitterSize() const { return m_splitter; }

    // Docks a pane: undocks it first when it is docked already, makes it a child of the frame and
    // shows it. In a bar that has been laid out the new pane gets its length and the others share
    // what is left in their proportions. The caller then arranges.
    bool DockWindow(HWND pane, const DockingPosition& position);
    // Takes a pane out of its bar; it becomes a hidden pop-up owned by the frame.
    bool UndockWindow(HWND pane);
    // The same for a pane being hidden, which keeps its place and its share of the bar there while
    // the others take its room; position: where it was docked, at the size it had.
    bool HideWindow(HWND pane, DockingPosition& position);
    // Docks a pane again: into the place it kept in the bar at that position, at its former share,
    // or, when it kept none there, as DockWindow does.
    bool ShowWindow(HWND pane, const DockingPosition& position);
    // Docked and shown; a pane hidden in its bar is not.
    bool IsDocked(HWND pane) const;
    // Whether a window was ever docked here: one of the frame's panes, wherever it is now.
    bool IsPane(HWND hWnd) const;
    // Where a docked pane is; its place and size count the hidden panes of its bar as shown.
    bool GetDockingPosition(HWND pane, DockingPosition& position) const;

    // Where a pane is to float, at the size of rect (screen coordinates): rect when it covers no
    // other floating pane; otherwise the nearest place beside one of them, on the work area, that
    // covers none; with no such place, rect moved down and right clear of their corners.
    RECT PlaceFloating(HWND pane, const RECT& rect) const;

    // Lays the bars out inside area (frame client coordinates), moves the docked panes and
    // returns what is left for the client window.
    RECT Arrange(const RECT& area);

    // From the last Arrange.
    bool GetPaneRect(HWND pane, RECT& rect) const;
    std::vector<RECT> GetSplitterRects() const;

    // Splitter dragging, in frame client coordinates. Track answers whether the layout changed.
    HCURSOR GetCursor(POINT point) const;
    bool BeginTrack(POINT point);
    bool Track(POINT point);
    void EndTrack() { m_track.active = false; }
    bool IsTracking() const { return m_track.active; }

private:
    struct Pane {
        HWND hWnd;
        double weight;  // share of the bar's length
        int size;       // length at the last Arrange, 0 before
        RECT rect;
        // Hidden, it takes no room, and its weight waits, in the units of the others', for it to
        // be shown again.
        bool hidden = false;
    };
    struct Bar {
        int thickness = 0;  // as docked or dragged; it may have less room
        int room = 0;       // across, its splitter included, at the last Arrange
        std::vector<Pane> panes;
        int length = 0;  // at the last Arrange that showed it, 0 before
        RECT rect = {};
        RECT splitter = {};  // between the bar and what lies inward
        std::vector<RECT> innerSplitters;  // between shown pane i and i + 1
    };
    struct Location {
        int side;
        size_t bar;
        size_t pane;
    };
    // A splitter: inner -1 is the bar's own, otherwise the one after shown pane `inner`.
    struct SplitterRef {
        int side;
        size_t bar;
        int inner;
    };
    struct TrackState {
        bool active = false;
        SplitterRef ref = {};
        POINT start = {};
        int thickness = 0;
        int maxThickness = 0;
        std::vector<int> sizes;
    };

    // The shown pane; with hidden, also a pane hidden in its bar.
    bool Find(HWND pane, Location& location, bool hidden = false) const;
    void Remove(const Location& location);
    // The places of the shown panes of a bar.
    static std::vector<size_t> Shown(const Bar& bar);
    // Makes a docked pane a hidden pop-up; a focus outside it stays where it was.
    void Release(HWND pane);
    bool HitTest(POINT point, SplitterRef& ref) const;
    static void LayoutPanes(Bar& bar, bool vertical, int splitter);
    // The room of the shown bars along the left and right edges (vertical) or the top and bottom
    // ones, out of what is available across them.
    void ShareRoom(bool vertical, int available);

public:
    // The bars with their thicknesses and their panes' places and shares, as SetLayout puts them
    // back at any size of the frame.
    class Layout {
        friend class CDockingManager;
        std::vector<Bar> m_sides[4];
    };
    Layout GetLayout() const;
    // Docks every pane of a layout (showing it) where it was in it, at its share of its bar; each
    // leaves the bar it is in first. The caller then arranges.
    void SetLayout(const Layout& layout);

private:
    // Makes a pane docked in a bar a child of the frame and shows it.
    void Adopt(HWND pane);

    HWND m_frame = nullptr;
    int m_splitter;
    std::vector<HWND> m_panes;  // every window docked here
    std::vector<Bar> m_sides[4];
    RECT m_rest = {};
    TrackState m_track;
};

}  // namespace dockwins
