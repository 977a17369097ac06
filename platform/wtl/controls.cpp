#include "platform/wtl/controls.h"

int CStatusBarCtrl::GetText(int pane, CString& text) const
{
    // SB_GETTEXT has no buffer size: leave room beyond the length the bar reports.
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane & 0xFF)));
    char* buffer = text.GetBuffer(length + 256);
    buffer[0] = '\0';
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane & 0xFF), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text.GetLength();
}
