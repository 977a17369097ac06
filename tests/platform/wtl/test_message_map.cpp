// Message maps, chaining, forwarding, reflection, subclassing and superclassing on real windows.
#include "platform/wtl/window.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using korvi_test::ScopedWindow;

// Private ids: WM_TEST has handlers in several maps, WM_BASE_ONLY only in MapBase and WM_NOBODY in
// none. WM_RANGE_FIRST to WM_RANGE_LAST is an inclusive range of ten ids.
const UINT WM_TEST = WM_APP + 10;
const UINT WM_BASE_ONLY = WM_APP + 11;
const UINT WM_NOBODY = WM_APP + 12;
const UINT WM_RANGE_FIRST = WM_APP + 20;
const UINT WM_RANGE_LAST = WM_APP + 29;

// A map on a class that is no window, reached only by chaining; its log is the same one the
// deriving window writes to.
class MapBase {
public:
    std::vector<std::string> log;

    BEGIN_MSG_MAP(MapBase)
        MESSAGE_HANDLER(WM_TEST, OnBaseTest)
        MESSAGE_HANDLER(WM_BASE_ONLY, OnBaseOnly)
    END_MSG_MAP()

    LRESULT OnBaseTest(UINT, WPARAM, LPARAM, BOOL&)
    {
        log.push_back("base");
        // Each handler returns a distinct value, which shows which one produced the answer.
        return 3;
    }
    LRESULT OnBaseOnly(UINT, WPARAM, LPARAM, BOOL&)
    {
        log.push_back("base only");
        return 7;
    }
};

// The entries are tested in order; a handler that clears bHandled lets the search go on.
class OrderWindow : public CWindowImpl<OrderWindow>, public MapBase {
public:
    bool firstHandles = true;
    bool secondHandles = true;

    // Two entries for the same message and then the chained base: each is tried in turn only while
    // the handler before it cleared bHandled.
    BEGIN_MSG_MAP(OrderWindow)
        MESSAGE_HANDLER(WM_TEST, OnFirst)
        MESSAGE_HANDLER(WM_TEST, OnSecond)
        CHAIN_MSG_MAP(MapBase)
    END_MSG_MAP()

    LRESULT OnFirst(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        log.push_back("first");
        bHandled = firstHandles;
        return 1;
    }
    LRESULT OnSecond(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        log.push_back("second");
        bHandled = secondHandles;
        return 2;
    }
};

// Worked cases: with firstHandles true the search ends at OnFirst and SendMessage returns 1. With
// only secondHandles true, OnFirst's 1 is dropped and OnSecond's 2 is returned; with neither, the
// base's 3 comes back. The log lists every handler that ran, in order.
TEST(MessageMap, FirstEntryThatHandlesEndsTheSearch)
{
    struct Case {
        bool firstHandles;
        bool secondHandles;
        LRESULT result;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {true, true, 1, {"first"}},
        {false, true, 2, {"first", "second"}},
        {false, false, 3, {"first", "second", "base"}},
    };
    for (const Case& c : cases) {
        // A new window per case, so the log starts empty.
        OrderWindow window;
        ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
        ASSERT_TRUE(guard.get());
        window.firstHandles = c.firstHandles;
        window.secondHandles = c.secondHandles;
        EXPECT_EQ(c.result, window.SendMessage(WM_TEST));
        EXPECT_EQ(c.log, window.log);
    }
}

TEST(MessageMap, ChainedMapAndDefaultHandlingComeLast)
{
    OrderWindow window;
    ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(guard.get());
    // Only MapBase handles WM_BASE_ONLY, so its 7 comes back through the chain.
    EXPECT_EQ(7, window.SendMessage(WM_BASE_ONLY));
    EXPECT_EQ(0, window.SendMessage(WM_NOBODY));  // DefWindowProc
    EXPECT_EQ(std::vector<std::string>{"base only"}, window.log);

    // Default handling through the window's own DefWindowProc: WM_SETTEXT stores the text.
    window.SetWindowText("title");
    // WM_SETTEXT found no entry in either map, so it reached the window's default procedure, which
    // stored the text.
    EXPECT_EQ("title", korvi_test::GetText(window));
}

// Which entry a command or notification reaches.
class DispatchWindow : public CWindowImpl<DispatchWindow> {
public:
    std::string hit;

    // Entries are tried from top to bottom, so the id-and-code entry for 100 must stay above the
    // id-only one or it would never be reached.
    BEGIN_MSG_MAP(DispatchWindow)
        MESSAGE_RANGE_HANDLER(WM_RANGE_FIRST, WM_RANGE_LAST, OnRange)
        COMMAND_HANDLER(100, 5, OnCommandIdAndCode)
        COMMAND_ID_HANDLER(100, OnCommandId)
        COMMAND_RANGE_HANDLER(200, 210, OnCommandRange)
        COMMAND_CODE_HANDLER(9, OnCommandCode)
        NOTIFY_HANDLER(300, 17, OnNotifyIdAndCode)
        NOTIFY_ID_HANDLER(300, OnNotifyId)
        NOTIFY_CODE_HANDLER(-3004, OnNotifyCode)
        NOTIFY_RANGE_HANDLER(400, 410, OnNotifyRange)
    END_MSG_MAP()

    LRESULT OnRange(UINT uMsg, WPARAM, LPARAM, BOOL&) { return Hit("range " + std::to_string(uMsg - WM_RANGE_FIRST)); }
    LRESULT OnCommandIdAndCode(WORD, WORD, HWND, BOOL&) { return Hit("command id+code"); }
    // The first parameter is the notification code taken from the high word of wParam.
    LRESULT OnCommandId(WORD code, WORD, HWND, BOOL&) { return Hit("command id, code " + std::to_string(code)); }
    LRESULT OnCommandRange(WORD, WORD id, HWND, BOOL&) { return Hit("command range " + std::to_string(id)); }
    LRESULT OnCommandCode(WORD, WORD id, HWND, BOOL&) { return Hit("command code, id " + std::to_string(id)); }
    LRESULT OnNotifyIdAndCode(int, LPNMHDR, BOOL&) { return Hit("notify id+code"); }
    LRESULT OnNotifyId(int, LPNMHDR pnmh, BOOL&) { return Hit("notify id, code " + std::to_string(int(pnmh->code))); }
    LRESULT OnNotifyCode(int idCtrl, LPNMHDR, BOOL&) { return Hit("notify code, id " + std::to_string(idCtrl)); }
    LRESULT OnNotifyRange(int idCtrl, LPNMHDR, BOOL&) { return Hit("notify range " + std::to_string(idCtrl)); }

private:
    LRESULT Hit(const std::string& name)
    {
        hit = name;
        return 1;
    }
};

TEST(MessageMap, CommandAndNotifyEntriesMatchIdsAndCodes)
{
    DispatchWindow window;
    ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(guard.get());

    struct Command {
        WORD id;
        WORD code;
        const char* expected;
    };
    // Traces: 100/5 meets the id+code entry first, and 100/0 and 100/1 fall to the id-only entry;
    // 205 lies inside 200 to 210. 211 is outside every id entry, so with code 9 only the code
    // entry matches, and with code 0 nothing does and hit stays empty.
    const Command commands[] = {
        {100, 5, "command id+code"},   {100, 0, "command id, code 0"}, {100, 1, "command id, code 1"},
        {205, 0, "command range 205"}, {211, 9, "command code, id 211"}, {211, 0, ""},
    };
    for (const Command& c : commands) {
        window.hit.clear();
        // lParam 0 means no control handle is given; only the id and code packed into wParam
        // matter.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code));
        EXPECT_EQ(c.expected, window.hit) << "command " << c.id << "/" << c.code;
    }

    struct Notify {
        UINT_PTR id;
        int code;
        const char* expected;
    };
    // 300/17 is matched by id and code and 300/18 by id only. 301 is matched by code -3004 alone
    // and 405 by the 400 to 410 range, while 411 with code -1 matches nothing.
    const Notify notifies[] = {
        {300, 17, "notify id+code"}, {300, 18, "notify id, code 18"}, {301, -3004, "notify code, id 301"},
        {405, -1, "notify range 405"}, {411, -1, ""},
    };
    for (const Notify& n : notifies) {
        window.hit.clear();
        // NMHDR holds the code as UINT, so the negative codes go in by cast; the id is passed both
        // in wParam and in the header.
        NMHDR header = {nullptr, n.id, static_cast<UINT>(n.code)};
        window.SendMessage(WM_NOTIFY, n.id, reinterpret_cast<LPARAM>(&header));
        EXPECT_EQ(n.expected, window.hit) << "notify " << n.id << "/" << n.code;
    }

    // WM_RANGE_FIRST + 3 lies inside the range, so the handler reports offset 3.
    window.SendMessage(WM_RANGE_FIRST + 3);
    EXPECT_EQ("range 3", window.hit);
}

// A member object with a default and an alternate map.
class MemberMap {
public:
    std::string hit;

    // Map 0 is the default; ALT_MSG_MAP(1) starts a second map on the same object, used only when
    // a chain asks for map 1.
    BEGIN_MSG_MAP(MemberMap)
        MESSAGE_HANDLER(WM_TEST, OnDefault)
    ALT_MSG_MAP(1)
        MESSAGE_HANDLER(WM_TEST, OnAlternate)
    END_MSG_MAP()

    LRESULT OnDefault(UINT, WPARAM, LPARAM, BOOL&)
    {
        hit = "default";
        return 11;
    }
    LRESULT OnAlternate(UINT, WPARAM, LPARAM, BOOL&)
    {
        hit = "alternate";
        return 12;
    }
};

// Chains to a member's map, and to the alternate map of a base.
class MemberChainWindow : public CWindowImpl<MemberChainWindow>, public MemberMap {
public:
    // The member has its own hit, separate from the hit the window inherits from MemberMap.
    MemberMap member;
    bool useAlternate = false;

    // When useAlternate is set, the base's map 1 handles WM_TEST and the search ends there, so the
    // member is never asked; otherwise the member's default map answers.
    BEGIN_MSG_MAP(MemberChainWindow)
        if (useAlternate)
            CHAIN_MSG_MAP_ALT(MemberMap, 1)
        CHAIN_MSG_MAP_MEMBER(member)
    END_MSG_MAP()
};

TEST(MessageMap, ChainsToMemberMapsAndAlternateMaps)
{
    MemberChainWindow window;
    ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(guard.get());
    // By default the member's OnDefault answers 11 and sets member.hit.
    EXPECT_EQ(11, window.SendMessage(WM_TEST));
    EXPECT_EQ("default", window.member.hit);
    window.useAlternate = true;
    EXPECT_EQ(12, window.SendMessage(WM_TEST));
    // The alternate handler ran on the inherited base, so it is the window's own hit that changed.
    EXPECT_EQ("alternate", window.hit);

    LRESULT result = 0;
    // Asking for a map id the class does not define returns FALSE and handles nothing.
    EXPECT_FALSE(window.member.ProcessWindowMessage(window, WM_TEST, 0, 0, result, 2));  // no map 2
}

// A visible parent for controls.
class HostWindow : public CWindowImpl<HostWindow> {
public:
    // These record, in arrival order, what the host's map received.
    std::vector<UINT> notifyCodes;
    std::vector<std::pair<WORD, WORD>> commands;

    BEGIN_MSG_MAP(HostWindow)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        notifyCodes.push_back(reinterpret_cast<LPNMHDR>(lParam)->code);
        return 0;
    }
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        // LOWORD is the control id and HIWORD the notification code.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
};

RECT TestRect()
{
    return RECT{10, 10, 410, 310};
}

// The host is created through the single-byte API, so IsWindowUnicode is false, and the tree view
// must send it the A form of its notifications.
TEST(Window, SingleByteClassGetsSingleByteNotifications)
{
    korvi_test::InitCommonControlsForTests();
    HostWindow host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(guard.get());
    EXPECT_FALSE(::IsWindowUnicode(host));

    HWND tree = ::CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, host, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(tree);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("one");
    // Each insert returns the new item's handle; both must be non-null before one is selected.
    HTREEITEM one = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    insert.item.pszText = const_cast<char*>("two");
    HTREEITEM two = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_TRUE(one && two);
    // Cleared so that only the notifications from the selection below are looked at.
    host.notifyCodes.clear();
    ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(two));

    auto seen = [&](UINT code) {
        return std::find(host.notifyCodes.begin(), host.notifyCodes.end(), code) != host.notifyCodes.end();
    };
    EXPECT_TRUE(seen(TVN_SELCHANGEDA));
    // The wide-character form must not appear next to the A form.
    EXPECT_FALSE(seen(TVN_SELCHANGEDW));
}

// A pane-like child that passes its controls' messages on to its parent.
class ForwardingChild : public CWindowImpl<ForwardingChild> {
public:
    // FORWARD_NOTIFICATIONS sends control messages such as WM_COMMAND and WM_NOTIFY on to the
    // parent window.
    BEGIN_MSG_MAP(ForwardingChild)
        FORWARD_NOTIFICATIONS()
    END_MSG_MAP()
};

TEST(Window, ForwardingPassesControlMessagesToTheParent)
{
    HostWindow host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    ForwardingChild child;
    ASSERT_TRUE(child.Create(host, rect));
    // The button's parent is the forwarding child, not the host, and its id 55 travels in the
    // messages it sends.
    HWND button = ::CreateWindowExA(0, "BUTTON", "press", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, child,
                                    reinterpret_cast<HMENU>(55), nullptr, nullptr);
    ASSERT_TRUE(button);

    ::SendMessageA(button, BM_CLICK, 0, 0);
    // BM_CLICK makes the button send BN_CLICKED to the child, which forwards it, so exactly one
    // WM_COMMAND with id 55 reaches the host.
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(55, host.commands[0].first);
    EXPECT_EQ(BN_CLICKED, host.commands[0].second);

    // A hand-built notification with code NM_CLICK, sent to the child as if the button had sent
    // it.
    NMHDR header = {button, 55, NM_CLICK};
    child.SendMessage(WM_NOTIFY, 55, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(NM_CLICK)}, host.notifyCodes);

    // Anything else stays with the child.
    EXPECT_EQ(0, child.SendMessage(WM_TEST));
    // WM_TEST is no control message, so the child keeps it and default handling returns 0; the
    // host's command count stays at 1.
    EXPECT_EQ(1u, host.commands.size());
}

// A subclassed control that handles what its parent reflects back to it.
class ReflectedButton : public CWindowImpl<ReflectedButton> {
public:
    int clicks = 0;

    // REFLECTED_COMMAND_CODE_HANDLER matches the reflected form of a BN_CLICKED command.
    // DEFAULT_REFLECTION_HANDLER gives other reflected messages the default handling of the
    // message they came from.
    BEGIN_MSG_MAP(ReflectedButton)
        REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnClicked(WORD, WORD, HWND, BOOL&)
    {
        ++clicks;
        return 0;
    }
};

class ReflectingHost : public CWindowImpl<ReflectingHost> {
public:
    HWND filter = nullptr;
    int unreflected = 0;

    // With filter set, only messages from that control are reflected. Every message that is not
    // reflected, filtered or not, goes on to OnCommand, which counts it.
    BEGIN_MSG_MAP(ReflectingHost)
        if (filter) {
            REFLECT_NOTIFICATIONS_HWND_FILTERED(filter)
        } else {
            REFLECT_NOTIFICATIONS()
        }
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&)
    {
        ++unreflected;
        return 0;
    }
};

TEST(Window, ReflectionSendsNotificationsBackToTheirControl)
{
    ReflectingHost host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    // Two buttons with ids 1 and 2, both direct children of the reflecting host.
    HWND first = ::CreateWindowExA(0, "BUTTON", "1", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, host,
                                   reinterpret_cast<HMENU>(1), nullptr, nullptr);
    HWND second = ::CreateWindowExA(0, "BUTTON", "2", WS_CHILD | WS_VISIBLE, 60, 0, 50, 20, host,
                                    reinterpret_cast<HMENU>(2), nullptr, nullptr);
    ReflectedButton a, b;
    ASSERT_TRUE(a.SubclassWindow(first));
    ASSERT_TRUE(b.SubclassWindow(second));

    ::SendMessageA(first, BM_CLICK, 0, 0);
    // The click reaches the host as WM_COMMAND and is reflected to the first button's map, so
    // OnCommand never sees it.
    EXPECT_EQ(1, a.clicks);
    EXPECT_EQ(0, host.unreflected);

    // A reflected message the control does not handle gets the original message's default answer.
    HDC dc = ::GetDC(host);
    // The result is nonzero because the default answer to WM_CTLCOLORBTN is a brush handle, and a
    // reflected message that nobody handles must still get that answer.
    EXPECT_NE(0, host.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(first)));
    ::ReleaseDC(host, dc);

    // Filtered: only the named control's messages are reflected, the others go on down the map.
    host.filter = second;
    ::SendMessageA(first, BM_CLICK, 0, 0);
    ::SendMessageA(second, BM_CLICK, 0, 0);
    // With the filter on the second button, the first button's click is not reflected and goes to
    // OnCommand, so unreflected becomes 1 and a stays at 1. The second button's click is
    // reflected, so b becomes 1.
    EXPECT_EQ(1, a.clicks);
    EXPECT_EQ(1, b.clicks);
    EXPECT_EQ(1, host.unreflected);

    // Menu commands have no source control: not reflected.
    host.filter = nullptr;
    // lParam 0 means no control sent the command, so there is nothing to reflect it to; OnCommand
    // counts it as the second unreflected one.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(40000, 0), 0);
    EXPECT_EQ(2, host.unreflected);
}

// An owner-drawn list box two levels below the window that reflects: its measure request travels
// up through a forwarding window and comes back to it, found by control id.
class MeasuredList : public CWindowImpl<MeasuredList> {
public:
    // OCM_MEASUREITEM is the reflected WM_MEASUREITEM, and the handler gives each item a height of
    // 23 pixels.
    BEGIN_MSG_MAP(MeasuredList)
        MESSAGE_HANDLER(OCM_MEASUREITEM, OnMeasureItem)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->itemHeight = 23;
        return TRUE;
    }
};

// The list box's parent is the forwarding middle window, so WM_MEASUREITEM reaches that window
// first, is forwarded to the host, and the host reflects it back to the list.
TEST(Window, ForwardedOwnerDrawMessagesAreReflectedToTheirControl)
{
    ReflectingHost host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    ForwardingChild middle;
    ASSERT_TRUE(middle.Create(host, rect));
    // LBS_OWNERDRAWVARIABLE makes the list ask its parent for each item's height as the item is
    // added.
    HWND list = ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, 0, 0, 100, 100,
                                  middle, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    MeasuredList measured;
    ASSERT_TRUE(measured.SubclassWindow(list));
    ::SendMessageA(list, LB_ADDSTRING, 0, 1);
    // Item 0 has the 23 pixels set by the reflected handler.
    EXPECT_EQ(23, ::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
}

// Subclassing puts the map in front of the control's own procedure.
class EditHook : public CWindowImpl<EditHook> {
public:
    // setTexts counts the WM_SETTEXT messages the map saw, and finals collects the handles
    // OnFinalMessage was called with.
    int setTexts = 0;
    std::vector<HWND> finals;

    BEGIN_MSG_MAP(EditHook)
        MESSAGE_HANDLER(WM_TEST, OnTest)
        MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
    END_MSG_MAP()

    LRESULT OnTest(UINT, WPARAM, LPARAM, BOOL&) { return 42; }
    LRESULT OnSetText(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        ++setTexts;
        bHandled = FALSE;  // the edit control still stores the text
        return 0;
    }
    void OnFinalMessage(HWND hWnd) override { finals.push_back(hWnd); }
};

TEST(Window, SubclassingAnExistingControl)
{
    HostWindow host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host, nullptr, nullptr, nullptr);
    // The edit control's own procedure, kept so the test can check that unsubclassing restores it.
    LONG_PTR original = ::GetWindowLongPtrA(edit, GWLP_WNDPROC);

    EditHook hook;
    ASSERT_TRUE(hook.SubclassWindow(edit));
    // An object already attached to a window refuses a second subclass.
    EXPECT_FALSE(hook.SubclassWindow(edit));  // one window per object
    // The edit control does not know WM_TEST, so 42 can only come from the map in front of it.
    EXPECT_EQ(42, ::SendMessageA(edit, WM_TEST, 0, 0));
    ::SetWindowTextA(edit, "typed");
    EXPECT_EQ(1, hook.setTexts);
    // The text is stored because OnSetText cleared bHandled, which let the message go on to the
    // edit's procedure.
    EXPECT_EQ("typed", korvi_test::GetText(edit));

    // UnsubclassWindow returns the handle, detaches the object and puts the original procedure
    // back.
    EXPECT_EQ(edit, hook.UnsubclassWindow());
    EXPECT_EQ(nullptr, hook.m_hWnd);
    EXPECT_EQ(original, ::GetWindowLongPtrA(edit, GWLP_WNDPROC));
    // With the map gone, the edit's own procedure answers WM_TEST with 0.
    EXPECT_EQ(0, ::SendMessageA(edit, WM_TEST, 0, 0));

    // Subclassed again, the control's destruction ends with OnFinalMessage and a detached object.
    ASSERT_TRUE(hook.SubclassWindow(edit));
    ::DestroyWindow(edit);
    // Destroying the control calls OnFinalMessage once with its handle, and the object ends up
    // detached.
    EXPECT_EQ(std::vector<HWND>{edit}, hook.finals);
    EXPECT_EQ(nullptr, hook.m_hWnd);
}

// The hook leaves scope while it is still subclassing the edit. The checks below show that its
// destruction puts the original procedure back, so the control keeps working.
TEST(Window, ObjectGoingFirstGivesTheControlItsProcedureBack)
{
    HostWindow host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host, nullptr, nullptr, nullptr);
    LONG_PTR original = ::GetWindowLongPtrA(edit, GWLP_WNDPROC);
    {
        EditHook hook;
        ASSERT_TRUE(hook.SubclassWindow(edit));
    }
    EXPECT_EQ(original, ::GetWindowLongPtrA(edit, GWLP_WNDPROC));
    ::SetWindowTextA(edit, "still works");
    EXPECT_EQ("still works", korvi_test::GetText(edit));
}

// A window that destroys itself inside a handler hears OnFinalMessage only once that handler
// has returned; OnFinalMessage may delete the object.
class SelfDestroying : public CWindowImpl<SelfDestroying> {
public:
    // Set before any message arrives; only WM_CLOSE and WM_DESTROY write to it.
    std::vector<std::string>* log = nullptr;

    BEGIN_MSG_MAP(SelfDestroying)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&)
    {
        // WM_DESTROY is handled inside this call, so "destroy" is logged before the next line
        // runs.
        DestroyWindow();
        // The object is still attached here, because it is not detached while one of its handlers
        // is on the stack.
        log->push_back(m_hWnd ? "after destroy, still attached" : "after destroy, detached");
        return 0;
    }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        log->push_back("destroy");
        // Left unhandled so that the default processing of WM_DESTROY still runs.
        bHandled = FALSE;
        return 0;
    }
    void OnFinalMessage(HWND hWnd) override
    {
        // Expects a non-null handle passed in while m_hWnd has already been cleared.
        log->push_back(hWnd && !m_hWnd ? "final" : "final with wrong handles");
        // The test below creates the object with new and never deletes it, so this is the one
        // place it is freed.
        delete this;
    }
};

// Trace: WM_CLOSE calls DestroyWindow, which logs "destroy", and OnClose then logs that it is
// still attached. Once OnClose returns, OnFinalMessage logs "final" and deletes the object, so the
// test touches only hWnd and log afterwards.
TEST(Window, OnFinalMessageComesAfterTheOutermostHandler)
{
    std::vector<std::string> log;
    SelfDestroying* window = new SelfDestroying;
    window->log = &log;
    HWND hWnd = window->Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP);
    ASSERT_TRUE(hWnd);
    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ((std::vector<std::string>{"destroy", "after destroy, still attached", "final"}), log);
}

// A superclass of the edit control: the edit's behaviour with this map in front.
class SuperEdit : public CWindowImpl<SuperEdit> {
public:
    // Registers a new class from the EDIT class under this name, with this map placed in front of
    // the edit's procedure.
    DECLARE_WND_SUPERCLASS("KorviTestSuperEdit", "EDIT")

    BEGIN_MSG_MAP(SuperEdit)
        MESSAGE_HANDLER(WM_TEST, OnTest)
    END_MSG_MAP()

    LRESULT OnTest(UINT, WPARAM, LPARAM, BOOL&) { return 5; }
};

TEST(Window, SuperclassKeepsTheOriginalBehaviour)
{
    HostWindow host;
    RECT rect = TestRect();
    ScopedWindow guard(host.Create(nullptr, rect, "host", WS_OVERLAPPEDWINDOW));
    SuperEdit edit;
    RECT place = {0, 0, 100, 20};
    ASSERT_TRUE(edit.Create(host, place, "start", WS_CHILD | WS_VISIBLE));
    EXPECT_EQ("KorviTestSuperEdit", korvi_test::GetClass(edit));
    EXPECT_EQ("start", korvi_test::GetText(edit));
    // Selecting all and then replacing the selection is edit behaviour that only the original
    // procedure provides, so the text becomes exactly "replaced".
    edit.SendMessage(EM_SETSEL, 0, -1);
    edit.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("replaced"));
    EXPECT_EQ("replaced", korvi_test::GetText(edit));
    // 5 can only come from the map's handler.
    EXPECT_EQ(5, edit.SendMessage(WM_TEST));

    // A second object of the same class creates its window from the class already registered.
    SuperEdit second;  // the class is registered once
    ASSERT_TRUE(second.Create(host, place, "", WS_CHILD));
}

TEST(Window, CenterWindowStaysInsideTheWorkArea)
{
    HostWindow owner;
    RECT ownerRect = {100, 100, 500, 400};
    ScopedWindow ownerGuard(owner.Create(nullptr, ownerRect, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HostWindow popup;
    RECT popupRect = {0, 0, 200, 100};
    ScopedWindow popupGuard(popup.Create(owner, popupRect, "popup", WS_POPUP));
    // Worked numbers: the owner's centre is (300, 250) and the popup is 200 by 100, so its
    // top-left lands at (300 - 100, 250 - 50) = (200, 200).
    ASSERT_TRUE(popup.CenterWindow());
    RECT placed;
    popup.GetWindowRect(&placed);
    EXPECT_EQ(200, placed.left);
    EXPECT_EQ(200, placed.top);

    // Over a hidden owner: the work area's centre.
    owner.ShowWindow(SW_HIDE);
    // With the owner hidden, the popup is centred on the work area instead: horizontally at (left
    // + right) / 2 minus half its width of 200.
    ASSERT_TRUE(popup.CenterWindow());
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    popup.GetWindowRect(&placed);
    EXPECT_EQ((work.left + work.right) / 2 - 100, placed.left);
}

// Points left of and above a window (a drag past its edge, a screen left of the primary one) come
// with negative coordinates, packed as 16-bit numbers.
TEST(Window, PointFromLParamKeepsTheSignOfEachCoordinate)
{
    // The last case uses -32768 and 32767, the smallest and largest signed 16-bit values.
    const struct {
        const char* what;
        int x, y;
    } cases[] = {
        {"inside", 12, 345},
        {"left of and above", -5, -7},
        {"left only", -1, 20},
        {"the ends of the range", -32768, 32767},
    };
    for (const auto& c : cases) {
        // MAKELPARAM keeps only the low 16 bits of each coordinate, so -5 goes in as 0xFFFB, which
        // would read as 65531 if taken as unsigned. PointFromLParam therefore has to sign-extend
        // each half on its own.
        POINT point = PointFromLParam(MAKELPARAM(c.x, c.y));
        EXPECT_EQ(c.x, point.x) << c.what;
        EXPECT_EQ(c.y, point.y) << c.what;
    }
}

}  // namespace
