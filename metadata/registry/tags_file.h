// The system call that writes the bytes of a ".tags" file. Tests put their own in to make a save
// fail half-way; the program uses the system's.
#pragma once

#include <windows.h>

namespace TAVLib {

typedef BOOL(WINAPI* WriteFileCall)(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);

extern WriteFileCall g_writeTagsFile;

}  // namespace TAVLib
