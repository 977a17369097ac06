#include "app/folder_reader.h"

#include <cstring>

const char* const CBackgroundFolderReader::kImageEndings[17] = {
    ".tif", ".tiff", ".jpg", ".jpeg", ".nef", ".crw", ".cr2", ".mrw", ".png",
    ".pef", ".arw", ".sr2", ".dng", ".jp2", ".raf", ".orf", ".psd",
};

namespace {

// The endings are ASCII; no other byte of the code page folds onto an ASCII letter.
bool EqualsIgnoringCase(const char* text, const char* ending)
{
    for (; *ending; ++text, ++ending) {
        char c = *text;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *ending)
            return false;
    }
    return *text == '\0';
}

// Whether position begins a character of name in the active code page (and is not the second
// byte of a double-byte character).
bool BeginsCharacter(const char* name, const char* position)
{
    const char* p = name;
    while (p < position && *p)
        p = ::CharNextA(p);
    return p == position;
}

}  // namespace

CBackgroundFolderReader::~CBackgroundFolderReader()
{
    // Before the members that Run uses go.
    Stop();
}

bool CBackgroundFolderReader::HasImageEnding(const char* name)
{
    size_t length = std::strlen(name);
    for (const char* ending : kImageEndings) {
        size_t endingLength = std::strlen(ending);
        if (length < endingLength)
            continue;
        const char* tail = name + length - endingLength;
        if (EqualsIgnoringCase(tail, ending) && BeginsCharacter(name, tail))
            return true;
    }
    return false;
}

bool CBackgroundFolderReader::Start(HWND hWnd, const FolderNode& node)
{
    if (m_hThread || m_stopping)
        return false;
    m_parentFolder = node.spParentFolder;
    m_relativeList = node.relativeList;
    m_hWnd = hWnd;
    return CThreadImpl::Start();
}

bool CBackgroundFolderReader::StopAndPumpMessages()
{
    // A stop asked for from inside this one's dispatching leaves the outer wait to finish: closing
    // the handle here would leave a thread nobody can wait for.
    if (m_stopping)
        return false;
    if (m_hWnd && RequestStop()) {
        m_stopping = true;
        bool quit = false;
        WPARAM quitCode = 0;
        while (m_hThread) {
            DWORD wait = ::MsgWaitForMultipleObjects(1, &m_hThread, FALSE, INFINITE, QS_ALLINPUT);
            if (wait != WAIT_OBJECT_0 + 1)
                break;  // the thread has ended (or the wait failed)
            MSG msg;
            while (m_hThread && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    quit = true;
                    quitCode = msg.wParam;
                    continue;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        m_stopping = false;
        if (quit)
            ::PostQuitMessage(static_cast<int>(quitCode));
    }
    return Close();
}

bool CBackgroundFolderReader::IsSentByReader(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return msg != 0 && m_sendingMsg == msg && m_sendingWParam == wParam && m_sendingLParam == lParam
        && (::InSendMessageEx(nullptr) & ISMEX_SEND) != 0;
}

void CBackgroundFolderReader::Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    m_sendingWParam = wParam;
    m_sendingLParam = lParam;
    m_sendingMsg = msg;
    ::SendMessageA(hWnd, msg, wParam, lParam);
    m_sendingMsg = 0;
}

DWORD CBackgroundFolderReader::Run()
{
    HWND hWnd = m_hWnd;
    CComPtr<IShellFolder> folder;
    if (!m_parentFolder
        || FAILED(m_parentFolder->BindToObject(m_relativeList, nullptr, IID_IShellFolder,
                                               reinterpret_cast<void**>(&folder)))
        || !folder)
        return 0;
    CComPtr<IEnumIDList> items;
    if (FAILED(folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, &items)))
        return 0;

    Send(hWnd, WM_FOLDERREAD_BEGIN, 0, 0);
    // An empty folder may answer S_FALSE and no enumerator.
    while (items) {
        LPITEMIDLIST item = nullptr;
        ULONG fetched = 0;
        if (items->Next(1, &item, &fetched) != S_OK) {
            FreeItemIDList(item);
            break;
        }
        if (ShouldStop()) {
            FreeItemIDList(item);
            break;
        }
        char name[kPathBufferSize];
        if (!GetChildDisplayName(folder, item, SHGDN_FORPARSING, name))
            name[0] = '\0';
        if (HasImageEnding(name))
            Send(hWnd, WM_FOLDERREAD_ITEM, reinterpret_cast<WPARAM>(folder.p), reinterpret_cast<LPARAM>(item));
        FreeItemIDList(item);
    }
    Send(hWnd, WM_FOLDERREAD_END, 0, 0);
    m_hWnd = nullptr;
    return 0;
}
