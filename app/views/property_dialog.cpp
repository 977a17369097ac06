#include "app/views/property_dialog.h"

#include "platform/wtl/misc.h"

#include <algorithm>

namespace {

const DWORD kControl = WS_CHILD | WS_VISIBLE;
// The picture of the button in bitmap IDB_PROPERTY_BUTTONS.
const int kButtonPicture = 2;

}  // namespace

CPropertyListDialog::~CPropertyListDialog()
{
    FreeButtonPicture();
    if (m_boldFont)
        ::DeleteObject(m_boldFont);
}

void CPropertyListDialog::WriteTemplate(CDialogTemplateWriter& writer) const
{
    const WORD kStatic = CDialogTemplateWriter::kStaticClass;
    writer.Header(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT, 0, 0, 0, 159, 182, "", 8, "MS Sans Serif");
    writer.Control(kControl | WS_TABSTOP, 0, 3, 4, 131, 15, IDC_PROPERTY_TABS, kStatic, "");
    writer.Control(kControl | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY,
                   WS_EX_STATICEDGE, 3, 24, 151, 104, IDC_PROPERTY_LIST, CDialogTemplateWriter::kListBoxClass, "");
    writer.Control(kControl | SS_LEFT, WS_EX_STATICEDGE, 3, 131, 151, 36, IDC_PROPERTY_DESCRIPTION_FRAME, kStatic, "");
    writer.Control(kControl | SS_LEFT, 0, 8, 135, 139, 9, IDC_PROPERTY_TAG_NAME, kStatic, "");
    writer.Control(kControl | SS_LEFT, 0, 8, 149, 139, 18, IDC_PROPERTY_TAG_DESCRIPTION, kStatic, "");
    // The text is never shown (BS_ICON).
    writer.Control(kControl | WS_TABSTOP | BS_PUSHLIKE | BS_ICON | BS_AUTOCHECKBOX, 0, 135, 4, 15, 15,
                   ID_PROPERTIES_CUSTOM, CDialogTemplateWriter::kButtonClass, "\xD1");
}

int CPropertyListDialog::AddTab(LPCSTR title, LPARAM data, BOOL select)
{
    return m_tabs.InsertItem(m_tabs.GetItemCount(), title, data, select != FALSE);
}

BOOL CPropertyListDialog::SelectTab(int index)
{
    return m_tabs.SetCurSel(index, true) != -1;
}

void CPropertyListDialog::ResetContent(int redrawTabs)
{
    m_list.ResetContent();
    m_tabs.DeleteAllItems(redrawTabs == 1);
}

void CPropertyListDialog::BeginUpdate()
{
    m_tabs.SetRedraw(FALSE);
    m_list.SetRedraw(FALSE);
}

void CPropertyListDialog::EndUpdate()
{
    m_tabs.SetRedraw(TRUE);
    m_list.SetRedraw(TRUE);
}

LRESULT CPropertyListDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DoDataExchange(DDX_LOAD);

    if (m_boldFont)
        ::DeleteObject(m_boldFont);
    m_boldFont = nullptr;
    LOGFONTA logFont = {};
    if (HFONT font = GetFont(); font && ::GetObjectA(font, sizeof(logFont), &logFont)) {
        logFont.lfWeight = FW_BOLD;
        m_boldFont = ::CreateFontIndirectA(&logFont);
    }

    m_tabs.SubclassWindow(GetDlgItem(IDC_PROPERTY_TABS));
    m_list.SetListStyle(PLS_EXPANDERMARGIN | PLS_CAPTIONLOOK);
    if (m_boldFont)
        ::SendMessageA(m_tagName, WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont), TRUE);
    // The strip is empty: nothing becomes selected, but the parent hears of the selection.
    m_tabs.SetCurSel(0, true);

    FreeButtonPicture();
    m_images = ImageList_LoadImageA(ModuleHelper::GetResourceInstance(), MAKEINTRESOURCEA(IDB_PROPERTY_BUTTONS), 16, 0,
                                    RGB(255, 0, 255), IMAGE_BITMAP, LR_DEFAULTCOLOR);
    if (m_images) {
        m_buttonIcon = ImageList_GetIcon(m_images, kButtonPicture, ILD_NORMAL);
        m_button.SetIcon(m_buttonIcon);
    }
    if (m_options && m_options->bSelectedTagsOnly)
        m_button.SetCheck(BST_CHECKED);
    SetupTooltip("Display selected tags only");

    FitDescriptionToWholeLines();
    DlgResize_Init(WS_CLIPCHILDREN);
    return TRUE;
}

void CPropertyListDialog::FitDescriptionToWholeLines()
{
    // The template's height was made for another font: here it holds two lines and a part of a
    // third, which would show cut through. The panel keeps the whole lines that fit above the
    // frame's lower border; resizing moves it and keeps its height.
    RECT description, frame;
    ::GetWindowRect(m_tagDescription, &description);
    ::GetClientRect(m_descriptionFrame, &frame);
    ::MapWindowPoints(m_descriptionFrame, nullptr, reinterpret_cast<POINT*>(&frame), 2);
    int lineHeight = CWindowFontDC(m_tagDescription).Metrics().tmHeight;
    int room = std::min(description.bottom, frame.bottom) - description.top;
    if (lineHeight <= 0 || room <= 0)
        return;
    int lines = std::max(1, room / lineHeight);
    ::SetWindowPos(m_tagDescription, nullptr, 0, 0, description.right - description.left, lines * lineHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropertyListDialog::SetupTooltip(LPCSTR text)
{
    m_tooltip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                  ModuleHelper::GetModuleInstance(), nullptr);
    if (!m_tooltip)
        return;
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_button.m_hWnd);
    tool.lpszText = const_cast<LPSTR>(text);
    m_tooltip.AddTool(&tool);
    m_tooltip.SetMaxTipWidth(300);
    m_tooltip.Activate(TRUE);
}

void CPropertyListDialog::FreeButtonPicture()
{
    if (m_buttonIcon) {
        if (m_button.IsWindow())
            m_button.SetIcon(nullptr);
        ::DestroyIcon(m_buttonIcon);
        m_buttonIcon = nullptr;
    }
    if (m_images) {
        ImageList_Destroy(m_images);
        m_images = nullptr;
    }
}

LRESULT CPropertyListDialog::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    FreeButtonPicture();
    // A pop-up made over a child window is owned by its top-level window: it would outlive the
    // dialog.
    if (m_tooltip && ::IsWindow(m_tooltip))
        ::DestroyWindow(m_tooltip);
    m_tooltip = nullptr;
    // A later window's controls are taken anew.
    m_tagName = m_descriptionFrame = m_tagDescription = nullptr;
    m_button = nullptr;
    bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListDialog::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_tabs.IsWindow())
        m_tabs.SetFocus();
    return 0;
}

LRESULT CPropertyListDialog::OnOwnerDraw(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Passed on like the rest, but answered with 0, which the list box does not read: the dialog
    // stores its answer as its result, and under Wine storing a changed result asks the server
    // (a tenth of a millisecond for every row drawn, measured or deleted).
    ::SendMessageA(GetParent(), uMsg, wParam, lParam);
    return 0;
}
