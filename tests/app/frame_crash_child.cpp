// The program's own start-up and main frame, faulting inside the frame's window procedure once
// the window is shown: a docking request whose record lies nowhere. With "second-fault" another
// thread faults too, while the first fault is being reported.
#include "app/mainframe.h"

#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

std::string g_mode;
volatile int* volatile g_nowhere = nullptr;

std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// Waits for the report file of the first fault, notes that it faults now, and faults.
DWORD WINAPI SecondFault(LPVOID)
{
    std::string report = TempFile("errlog.txt");
    while (GetFileAttributesA(report.c_str()) == INVALID_FILE_ATTRIBUTES)
        Sleep(1);
    HANDLE note = CreateFileA(TempFile("second_fault.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(note);
    return static_cast<DWORD>(*g_nowhere);
}

void CALLBACK Trigger(HWND, UINT, UINT_PTR id, DWORD)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame || !frame->IsWindowVisible())
        return;
    KillTimer(nullptr, id);
    if (g_mode == "second-fault")
        CloseHandle(CreateThread(nullptr, 0, SecondFault, nullptr, 0, nullptr));
    frame->PostMessage(dockwins::WMDF_DOCK, 0, 16);
}

}  // namespace

int main(int argc, char** argv)
{
    g_mode = argc > 1 ? argv[1] : "";
    SetTimer(nullptr, 0, 20, Trigger);
    return WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
}
