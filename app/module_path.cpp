#include "app/module_path.h"

#include <algorithm>

CString ReplaceExtension(LPCSTR path, LPCSTR extension)
{
    CString result = path;
    // A winelib program may be named by its file on disk, "ExifKorviRoro.exe.so": the Windows name
    // ends before ".so".
    int length = result.GetLength();
    if (length > 7 && lstrcmpiA(static_cast<LPCSTR>(result) + length - 7, ".exe.so") == 0)
        result = result.Left(length - 3);
    int slash = std::max(result.ReverseFind('\\'), result.ReverseFind('/'));
    int dot = result.ReverseFind('.');
    if (dot > slash)
        result = result.Left(dot);
    result += extension;
    return result;
}

CString ModulePathWithExtension(LPCSTR extension)
{
    char path[520] = "";
    DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return CString();
    return ReplaceExtension(path, extension);
}
