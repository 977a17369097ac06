// The Windows version, read once at start-up and only read afterwards.
#pragma once

#include <windows.h>

inline OSVERSIONINFOEXA g_osVersion = {};

// Fills g_osVersion in the extended form, or in the basic form where the system knows only that.
// FALSE when neither query succeeds.
inline BOOL ReadWindowsVersion()
{
    ZeroMemory(&g_osVersion, sizeof g_osVersion);
    g_osVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&g_osVersion)))
        return TRUE;
    g_osVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&g_osVersion));
}
