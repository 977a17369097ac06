// Message-map macros. A map is the body of ProcessWindowMessage: entries are tested in order, the
// first whose handler leaves bHandled TRUE ends the search; a handler may set bHandled to FALSE
// and the search goes on with the next entry.
//
// Handler signatures:
//   MESSAGE_*: LRESULT OnX(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
//   COMMAND_*: LRESULT OnX(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled)
//   NOTIFY_*:  LRESULT OnX(int idCtrl, LPNMHDR pnmh, BOOL& bHandled)
#pragma once

// Opens ProcessWindowMessage. bHandled starts TRUE, and the (void) casts keep a map with no
// entries free of unused-parameter warnings. The switch runs only the section chosen by
// dwMsgMapID, and entries written before any ALT_MSG_MAP form section 0. theClass is not used in
// the expansion. The public: label also stays in force for members declared after the map until
// another access label appears.
#define BEGIN_MSG_MAP(theClass)                                                                \
public:                                                                                        \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,              \
                              LRESULT& lResult, DWORD dwMsgMapID = 0)                          \
    {                                                                                          \
        BOOL bHandled = TRUE;                                                                  \
        (void)hWnd;                                                                            \
        (void)uMsg;                                                                            \
        (void)wParam;                                                                          \
        (void)lParam;                                                                          \
        (void)lResult;                                                                         \
        (void)bHandled;                                                                        \
        switch (dwMsgMapID) {                                                                  \
        case 0:

// Ends the previous section and starts one that runs only when a caller passes this ID, for
// example through CHAIN_MSG_MAP_ALT(Base, 1). Within one map each ID must differ from 0 and from
// the others, or the switch has a duplicate case and does not compile.
#define ALT_MSG_MAP(msgMapID)                                                                  \
        break;                                                                                 \
        case msgMapID:

// An ID with no section falls to default. Every path that reaches the end returns FALSE, telling
// the caller no entry took the message. lResult then still holds whatever the last declining
// handler returned.
#define END_MSG_MAP()                                                                          \
        break;                                                                                 \
        default:                                                                               \
            break;                                                                             \
        }                                                                                      \
        return FALSE;                                                                          \
    }

// bHandled is set back to TRUE before each call, so a FALSE left by an earlier entry does not
// carry over. A handler that sets it to FALSE still has its return value stored in lResult.
#define MESSAGE_HANDLER(msg, func)                                                             \
    if (uMsg == (msg)) {                                                                       \
        bHandled = TRUE;                                                                       \
        lResult = func(uMsg, wParam, lParam, bHandled);                                        \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Both ends are included: a range from 0x0100 to 0x0102 matches 0x0100, 0x0101 and 0x0102.
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                                         \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) {                                             \
        bHandled = TRUE;                                                                       \
        lResult = func(uMsg, wParam, lParam, bHandled);                                        \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// In WM_COMMAND, LOWORD(wParam) is the control ID, HIWORD(wParam) the notification code and lParam
// the control's handle. The handler receives the code first and the ID second, the reverse of the
// macro's arguments.
#define COMMAND_HANDLER(id, code, func)                                                        \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id) && HIWORD(wParam) == (code)) {            \
        bHandled = TRUE;                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Matches every notification code from that ID, menu commands and accelerators included, since
// only the low word is tested.
#define COMMAND_ID_HANDLER(id, func)                                                           \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                        \
        bHandled = TRUE;                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Matches the code from any sender, for instance BN_CLICKED from every button of the window.
#define COMMAND_CODE_HANDLER(code, func)                                                       \
    if (uMsg == WM_COMMAND && HIWORD(wParam) == (code)) {                                      \
        bHandled = TRUE;                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// An inclusive range of IDs with any notification code; an ID of idFirst or idLast itself matches.
#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)                                           \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast)) {     \
        bHandled = TRUE;                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// The && operators stop before lParam is read as an NMHDR unless the message is WM_NOTIFY, so
// other messages never dereference it. idFrom is compared as UINT_PTR and code as UINT, while the
// handler's idCtrl comes from wParam cast to int.
#define NOTIFY_HANDLER(id, cd, func)                                                           \
    if (uMsg == WM_NOTIFY && static_cast<UINT_PTR>(id) == reinterpret_cast<LPNMHDR>(lParam)->idFrom \
        && static_cast<UINT>(cd) == reinterpret_cast<LPNMHDR>(lParam)->code) {                 \
        bHandled = TRUE;                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Matches every notification code from one control ID, read from the NMHDR rather than from
// wParam.
#define NOTIFY_ID_HANDLER(id, func)                                                            \
    if (uMsg == WM_NOTIFY && static_cast<UINT_PTR>(id) == reinterpret_cast<LPNMHDR>(lParam)->idFrom) { \
        bHandled = TRUE;                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Matches one notification code from any control; the sender is found through pnmh->idFrom or
// pnmh->hwndFrom.
#define NOTIFY_CODE_HANDLER(cd, func)                                                          \
    if (uMsg == WM_NOTIFY && static_cast<UINT>(cd) == reinterpret_cast<LPNMHDR>(lParam)->code) { \
        bHandled = TRUE;                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// An inclusive range of idFrom values, any code. Both bounds are cast to UINT_PTR, so a negative
// bound becomes a very large value.
#define NOTIFY_RANGE_HANDLER(idFirst, idLast, func)                                            \
    if (uMsg == WM_NOTIFY && reinterpret_cast<LPNMHDR>(lParam)->idFrom >= static_cast<UINT_PTR>(idFirst) \
        && reinterpret_cast<LPNMHDR>(lParam)->idFrom <= static_cast<UINT_PTR>(idLast)) {       \
        bHandled = TRUE;                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Reflected messages, as a control sees them after its parent reflected them (OCM_*).
#define REFLECTED_COMMAND_CODE_HANDLER(code, func)                                             \
    if (uMsg == OCM_COMMAND && HIWORD(wParam) == (code)) {                                     \
        bHandled = TRUE;                                                                       \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// The NMHDR is the one from the original notification, so idFrom and hwndFrom still name the
// control itself.
#define REFLECTED_NOTIFY_CODE_HANDLER(cd, func)                                                \
    if (uMsg == OCM_NOTIFY && static_cast<UINT>(cd) == reinterpret_cast<LPNMHDR>(lParam)->code) { \
        bHandled = TRUE;                                                                       \
        lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled); \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Chaining: the search goes on in another map (a base class's, or a member's).
#define CHAIN_MSG_MAP(theChainClass)                                                           \
    {                                                                                          \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))          \
            return TRUE;                                                                       \
    }

// Only the entries under the matching ALT_MSG_MAP section of the chained map run; its section 0 is
// skipped. The braces make the expansion a single statement.
#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID)                                             \
    {                                                                                          \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) \
            return TRUE;                                                                       \
    }

// The member's map is always entered at section 0, and it receives this window's hWnd. Only the
// member's return value is checked, so a member handler that declines lets the search go on here.
#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                                   \
    {                                                                                          \
        if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult))        \
            return TRUE;                                                                       \
    }

// Sends the controls' commands, notifications, owner-draw, scroll and colour messages on to the
// parent window unchanged; the parent's answer becomes the result.
#define FORWARD_NOTIFICATIONS()                                                                \
    {                                                                                          \
        bHandled = TRUE;                                                                       \
        lResult = this->ForwardNotifications(uMsg, wParam, lParam, bHandled);                  \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Sends the same kinds of message back to the control that sent them, as OCM__BASE + message.
// Handled when a source control was found.
#define REFLECT_NOTIFICATIONS()                                                                \
    {                                                                                          \
        bHandled = TRUE;                                                                       \
        lResult = this->ReflectNotifications(uMsg, wParam, lParam, bHandled);                  \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// Reflects only what comes from the given control (which may sit anywhere below this window).
#define REFLECT_NOTIFICATIONS_HWND_FILTERED(hWndChild)                                         \
    {                                                                                          \
        bHandled = TRUE;                                                                       \
        lResult = this->ReflectNotifications(uMsg, wParam, lParam, bHandled, (hWndChild));     \
        if (bHandled)                                                                          \
            return TRUE;                                                                       \
    }

// In a control's map: reflected messages it does not handle get the default answer of the
// original message (for instance the standard colour brush).
#define DEFAULT_REFLECTION_HANDLER()                                                           \
    if (DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult))                         \
        return TRUE;
