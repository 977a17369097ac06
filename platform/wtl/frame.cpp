/*
 * Implements the multi-pane status bar, the command bar's image loading, the update-UI state
 * table, the frame class's icon loading and two status-bar helpers for frames. Pane ids and widths
 * sit in parallel vectors, and each width change and each WM_SIZE recomputes the parts' right
 * edges, the default pane taking what the fixed panes leave. The update-UI states sit in a vector
 * indexed like the map given to SetUIMap, so one index from Find serves both. The states reach a
 * menu when WM_INITMENUPOPUP calls UIUpdateMenu.
 */
#include "platform/wtl/frame.h"

#include <algorithm>

BOOL CMultiPaneStatusBarCtrl::SetPanes(const int* paneIds, int count, bool setText)
{
    // A null list, a count outside 1..255 or a window not yet created leaves the panes as they
    // were.
    if (!m_hWnd || !paneIds || count <= 0 || count > 255)
        return FALSE;
    m_panes.assign(paneIds, paneIds + count);
    // Every pane starts 100 pixels wide; the default pane keeps an entry too, but layout never
    // reads it.
    m_widths.assign(static_cast<size_t>(count), 100);
    UpdatePanesLayout();
    if (setText) {
        for (int i = 0; i < count; ++i) {
            CString text;
            // The default pane (id 0) shows the idle message, since string 0 is not its text; any
            // other pane shows the string whose id is its pane id.
            text.LoadString(paneIds[i] == ID_DEFAULT_PANE ? ATL_IDS_IDLEMESSAGE : static_cast<UINT>(paneIds[i]),
                            ModuleHelper::GetResourceInstance());
            SetText(i, text);
        }
    }
    return TRUE;
}

int CMultiPaneStatusBarCtrl::GetPaneIndex(int paneId) const
{
    auto it = std::find(m_panes.begin(), m_panes.end(), paneId);
    return it == m_panes.end() ? -1 : static_cast<int>(it - m_panes.begin());
}

BOOL CMultiPaneStatusBarCtrl::SetPaneText(int paneId, LPCSTR text, int type)
{
    int index = GetPaneIndex(paneId);
    return index >= 0 && SetText(index, text, type);
}

BOOL CMultiPaneStatusBarCtrl::GetPaneText(int paneId, CString& text) const
{
    int index = GetPaneIndex(paneId);
    if (index < 0)
        return FALSE;
    GetText(index, text);
    return TRUE;
}

BOOL CMultiPaneStatusBarCtrl::SetPaneWidth(int paneId, int width)
{
    int index = GetPaneIndex(paneId);
    // The default pane's width is derived from the others, so setting it is refused.
    if (index < 0 || paneId == ID_DEFAULT_PANE || width < 0)
        return FALSE;
    m_widths[static_cast<size_t>(index)] = width;
    UpdatePanesLayout();
    return TRUE;
}

void CMultiPaneStatusBarCtrl::UpdatePanesLayout()
{
    if (!m_hWnd || m_panes.empty())
        return;
    RECT client;
    GetClientRect(&client);
    // Example: width 500, panes {0, 101, 102} at 100 each: fixed 200, stretch 300, edges 300, 400,
    // 500. When the fixed panes exceed the width, stretch is 0 and the default pane has no width.
    int fixed = 0;
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i] != ID_DEFAULT_PANE)
            fixed += m_widths[i];
    int stretch = std::max(0, static_cast<int>(client.right - client.left) - fixed);
    std::vector<int> edges(m_panes.size());
    int right = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        right += m_panes[i] == ID_DEFAULT_PANE ? stretch : m_widths[i];
        edges[i] = right;
    }
    // A right edge of -1 makes the last part reach the window's right edge.
    edges.back() = -1;  // the last part reaches the right edge
    SetParts(static_cast<int>(edges.size()), edges.data());
}

LRESULT CMultiPaneStatusBarCtrl::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& /*bHandled*/)
{
    // The status bar places itself first, so the parts are computed from its new client rectangle.
    LRESULT result = DefWindowProc(uMsg, wParam, lParam);
    UpdatePanesLayout();
    return result;
}

CCommandBarCtrl::~CCommandBarCtrl()
{
    if (m_images)
        ImageList_Destroy(m_images);
}

BOOL CCommandBarCtrl::LoadImages(UINT id)
{
    HINSTANCE resources = ModuleHelper::GetResourceInstance();
    HRSRC found = ::FindResourceA(resources, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(241));  // RT_TOOLBAR
    if (!found)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(resources, found);
    const WORD* data = loaded ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    DWORD size = ::SizeofResource(resources, found);
    // version, image width, image height, button count, then one command id per button (0: separator)
    if (!data || size < 4 * sizeof(WORD) || data[0] != 1)
        return FALSE;
    int width = data[1];
    int height = data[2];
    int count = data[3];
    // The command ids are read only when the resource holds all of them: a count of 10 needs at
    // least 28 bytes.
    if (size < (4u + static_cast<DWORD>(count)) * sizeof(WORD))
        return FALSE;
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageA(resources, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return FALSE;
    HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, count, 0);
    // The bitmap strip is cut into images of the header's width. The list keeps its own copy of
    // the images, so the bitmap is freed whether or not this succeeded.
    bool ok = images && ImageList_AddMasked(images, bitmap, RGB(192, 192, 192)) >= 0;
    ::DeleteObject(bitmap);
    if (!ok) {
        if (images)
            ImageList_Destroy(images);
        return FALSE;
    }
    // The old list is replaced only after the new one was built, so a failure keeps the previous
    // images and commands.
    if (m_images)
        ImageList_Destroy(m_images);
    m_images = images;
    m_commands.clear();
    // Separators are skipped, so a command's position in m_commands is its image's index in the
    // strip.
    for (int i = 0; i < count; ++i)
        if (data[4 + i] != 0)
            m_commands.push_back(data[4 + i]);
    return TRUE;
}

int CCommandBarCtrl::GetImageIndex(UINT commandId) const
{
    auto it = std::find(m_commands.begin(), m_commands.end(), commandId);
    if (it == m_commands.end() || !m_images)
        return -1;
    int index = static_cast<int>(it - m_commands.begin());
    // A command beyond the bitmap's images has no image.
    return index < ImageList_GetImageCount(m_images) ? index : -1;
}

void CUpdateUIBase::SetUIMap(const UIMapEntry* map)
{
    m_pUIMap = map;
    size_t count = 0;
    // The map ends at the entry whose id is 0xFFFF; a null map gives no states, so Find and
    // UIUpdateMenu never read it.
    while (map && map[count].m_nID != static_cast<WORD>(-1))
        ++count;
    m_states.assign(count, 0);
}

int CUpdateUIBase::Find(int nID) const
{
    // Bounded by m_states, whose size is the map's count of entries.
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_pUIMap[i].m_nID == nID)
            return static_cast<int>(i);
    return -1;
}

BOOL CUpdateUIBase::UISetCheck(int nID, int nCheck)
{
    int index = Find(nID);
    if (index < 0)
        return FALSE;
    WORD& state = m_states[static_cast<size_t>(index)];
    state = nCheck ? (state | UPDUI_CHECKED) : (state & ~UPDUI_CHECKED);
    return TRUE;
}

BOOL CUpdateUIBase::UIEnable(int nID, BOOL bEnable)
{
    int index = Find(nID);
    if (index < 0)
        return FALSE;
    WORD& state = m_states[static_cast<size_t>(index)];
    state = bEnable ? (state & ~UPDUI_DISABLED) : (state | UPDUI_DISABLED);
    return TRUE;
}

DWORD CUpdateUIBase::UIGetState(int nID) const
{
    int index = Find(nID);
    return index < 0 ? 0 : m_states[static_cast<size_t>(index)];
}

void CUpdateUIBase::UIUpdateMenu(HMENU menu) const
{
    if (!menu)
        return;
    for (size_t i = 0; i < m_states.size(); ++i) {
        const UIMapEntry& entry = m_pUIMap[i];
        if (!(entry.m_wType & (UPDUI_MENUPOPUP | UPDUI_MENUBAR)))
            continue;
        // A command id not in this menu is skipped.
        if (::GetMenuState(menu, entry.m_nID, MF_BYCOMMAND) == static_cast<UINT>(-1))
            continue;
        WORD state = m_states[i];
        ::CheckMenuItem(menu, entry.m_nID, MF_BYCOMMAND | ((state & UPDUI_CHECKED) ? MF_CHECKED : MF_UNCHECKED));
        ::EnableMenuItem(menu, entry.m_nID, MF_BYCOMMAND | ((state & UPDUI_DISABLED) ? MF_GRAYED : MF_ENABLED));
    }
}

LRESULT CUpdateUIBase::OnInitMenuPopup(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // wParam is the opening popup; bHandled stays FALSE so other maps see the message as well.
    UIUpdateMenu(reinterpret_cast<HMENU>(wParam));
    bHandled = FALSE;
    return 0;
}

ATOM CFrameWndClassInfo::Register(WNDPROC* superProc)
{
    // Runs before the first registration, and only with a common resource id; icons already set in
    // the class info are kept.
    if (m_atom == 0 && m_uCommonResourceID != 0) {
        HINSTANCE resources = ModuleHelper::GetResourceInstance();
        LPCSTR name = MAKEINTRESOURCEA(m_uCommonResourceID);
        if (!m_wc.hIcon)
            m_wc.hIcon = static_cast<HICON>(::LoadImageA(resources, name, IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                                         ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        if (!m_wc.hIconSm)
            m_wc.hIconSm = static_cast<HICON>(::LoadImageA(resources, name, IMAGE_ICON,
                                                           ::GetSystemMetrics(SM_CXSMICON),
                                                           ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    return CWndClassInfo::Register(superProc);
}

namespace wtl {
namespace detail {

void ShowMenuPrompt(HWND statusBar, WPARAM wParam, LPARAM lParam)
{
    WORD flags = HIWORD(wParam);
    // Flags 0xFFFF with no menu handle mean the menu closed: leaving simple mode shows the panes
    // again.
    if (flags == 0xFFFF && lParam == 0) {
        ::SendMessageA(statusBar, SB_SIMPLE, FALSE, 0);
        return;
    }
    char text[256] = "";
    // A popup item has no prompt and shows empty text.
    if (!(flags & MF_POPUP)) {
        int length = ::LoadStringA(ModuleHelper::GetResourceInstance(), LOWORD(wParam), text, sizeof(text));
        // The string is cut at its first newline, so only the part before it shows.
        for (int i = 0; i < length; ++i) {
            if (text[i] == '\n') {
                text[i] = '\0';
                break;
            }
        }
    }
    ::SendMessageA(statusBar, SB_SIMPLE, TRUE, 0);
    ::SendMessageA(statusBar, SB_SETTEXTA, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
}

void FitStatusBar(HWND statusBar, bool sizeGrip)
{
    LONG style = ::GetWindowLongA(statusBar, GWL_STYLE);
    // The style is written only when the grip bit changes.
    LONG wanted = sizeGrip ? (style | SBARS_SIZEGRIP) : (style & ~static_cast<LONG>(SBARS_SIZEGRIP));
    if (wanted != style)
        ::SetWindowLongA(statusBar, GWL_STYLE, wanted);
    ::SendMessageA(statusBar, WM_SIZE, 0, 0);
    ::RedrawWindow(statusBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

}  // namespace detail
}  // namespace wtl
