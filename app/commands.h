// The system calls behind the main frame's commands that show something a test cannot drive:
// the tracked popup menu, starting a file's program and the help viewer. Tests put their own
// functions in; the program uses the system's.
#pragma once

#include <windows.h>
#include <shellapi.h>

namespace commands {

// TrackPopupMenu with the given flags (TPM_RETURNCMD among them): the chosen command, 0 for none.
typedef UINT (*TrackPopupMenuCall)(HMENU menu, UINT flags, int x, int y, HWND owner);
typedef BOOL (*ShellExecuteExCall)(SHELLEXECUTEINFOA* info);
// The HTML Help call: the help window, or null when none was shown.
typedef HWND (*HtmlHelpCall)(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);

extern TrackPopupMenuCall g_trackPopupMenu;
extern ShellExecuteExCall g_shellExecuteEx;
extern HtmlHelpCall g_htmlHelp;

// Starts the program the system associates with the file's extension; when there is none, the
// shell says so in a message of its own, owned by owner. Only an existing file that is neither a
// folder nor a device is opened.
BOOL OpenFileByExtension(LPCSTR path, HWND owner, HINSTANCE instance);

// Whether the path names an existing file (not a folder, not a device).
bool IsExistingFile(LPCSTR path);

}  // namespace commands
