#include "dump_files.h"

#include "metadata/image/tav_image.h"

#include <unordered_map>
#include <vector>

using namespace TAVLib;

namespace tavdump {

namespace {

std::string WideToCodePage(const std::u16string& wide, UINT codePage, bool* lossy = nullptr)
{
    if (wide.empty())
        return std::string();
    const WCHAR* text = reinterpret_cast<const WCHAR*>(wide.c_str());
    int length = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // The UTF-8 conversion takes no default-character arguments.
    BOOL* used = codePage == CP_UTF8 ? nullptr : &usedDefault;
    DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, nullptr, used);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(codePage, flags, text, length, &bytes[0], size, nullptr, used);
    if (lossy)
        *lossy = size <= 0 || usedDefault;
    return bytes;
}

std::u16string CodePageToWide(const char* text, int length, UINT codePage)
{
    int size = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(size > 0 ? size : 0), u'\0');
    if (size > 0)
        MultiByteToWideChar(codePage, 0, text, length, reinterpret_cast<WCHAR*>(&wide[0]), size);
    return wide;
}

// The library's texts are in the active code page; the dump is UTF-8, with control characters
// escaped so that every item stays on one line of four fields.
void AppendText(std::string& line, const CString& text)
{
    const char* bytes = text.GetString();
    int length = text.GetLength();
    bool plain = true;
    for (int i = 0; i < length && plain; ++i) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        plain = byte >= 0x20 && byte < 0x7F;
    }
    if (plain) {
        line.append(bytes, static_cast<size_t>(length));
        return;
    }
    std::string utf8 = WideToCodePage(CodePageToWide(bytes, length, CP_ACP), CP_UTF8);
    for (char ch : utf8) {
        unsigned char byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte != 0x7F) {
            line += ch;
            continue;
        }
        switch (ch) {
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: {
            char escaped[8];
            wsprintfA(escaped, "\\x%02x", byte);
            line += escaped;
        }
        }
    }
}

// The registry path of an item's tag; a tag without a node of its own is named by its number
// under its container ("/Exif/CanonFi/0x0001"), as registry paths allow.
CString ItemPath(CTavLibrary& library, DWORD id)
{
    CTagsRegistryServer& registry = library.GetRegistry();
    if (CTagsRegNode* node = library.FindNodeById(id))
        return registry.GetNodePath(node);
    // An item's id is a tag id, or 0 for an XMP property of a schema the library does not know.
    const bool tag = IsTagId(id) != FALSE;
    const int group = tag ? PropertyGroupOfId(id) : 0;
    const int sub = tag ? PropertySubOfId(id) : 0;
    CString path;
    if (CTagsRegNode* container = library.FindNodeById(MakeContainerId(group, sub)))
        path = registry.GetNodePath(container);
    else if (CTagsRegNode* node = library.FindNodeById(group))
        path.Format("%s/0x%02x", registry.GetNodePath(node).GetString(), sub);
    else
        path.Format("/0x%02x/0x%02x", group, sub);
    path.AppendFormat("/0x%04x", tag ? PropertyNumberOfId(id) : 0);
    return path;
}

// why: the image's own account of the failure, when it has one.
void AppendError(std::string& out, const FileArgument& file, HRESULT code, const CString& why = CString())
{
    char number[16];
    wsprintfA(number, "0x%08x", static_cast<unsigned>(code));
    out += "!! ";
    out += file.shown;
    out += ": ";
    out += number;
    out += ' ';
    AppendText(out, GetResultMessage(code));
    if (!why.IsEmpty()) {
        out += ": ";
        AppendText(out, why);
    }
    out += '\n';
}

}  // namespace

FileArgument MakeFileArgument(const std::u16string& argument)
{
    FileArgument file;
    file.shown = WideToCodePage(argument, CP_UTF8);
    std::u16string path = argument;
    if (!path.empty() && path[0] == u'/') {
        for (char16_t& ch : path)
            if (ch == u'/')
                ch = u'\\';
        path = u"Z:" + path;
    }
    bool lossy = false;
    file.open = WideToCodePage(path, CP_ACP, &lossy);
    if (lossy) {
        const WCHAR* wide = reinterpret_cast<const WCHAR*>(path.c_str());
        DWORD size = GetShortPathNameW(wide, nullptr, 0);
        if (size > 0) {
            std::vector<WCHAR> shortPath(size + 1);
            DWORD length = GetShortPathNameW(wide, shortPath.data(), size + 1);
            if (length > 0 && length <= size)
                file.open = WideToCodePage(std::u16string(reinterpret_cast<const char16_t*>(shortPath.data()), length), CP_ACP);
        }
    }
    return file;
}

namespace {

// The file opened and read as the viewer reads it, or null after its "!!" line.
CTavImagePtr ReadOrReport(CTavLibrary& library, const FileArgument& file, std::FILE* out, HRESULT& read)
{
    HRESULT opened = S_OK;
    CTavImagePtr image = library.ReadImage(file.open.c_str(), &opened, &read);
    if (image)
        return image;
    std::string text;
    AppendError(text, file, opened);
    std::fwrite(text.data(), 1, text.size(), out);
    return CTavImagePtr();
}

}  // namespace

bool DumpFile(CTavLibrary& library, const FileArgument& file, std::FILE* out)
{
    HRESULT read = S_OK;
    CTavImagePtr image = ReadOrReport(library, file, out, read);
    if (!image)
        return false;
    std::string text;
    image->Close();

    text.reserve(16384);
    text += "== ";
    text += file.shown;
    text += '\n';
    if (CTavMetadataPtr list = image->GetMetadata()) {
        // The path and title fields of a tag id, made once: files share most of their tags.
        static std::unordered_map<DWORD, std::string> s_fields;
        char number[16];
        for (POSITION p = list->GetHeadPosition(); p; list->GetNextPosition(p)) {
            const CTavMetadataItem& item = list->GetAt(p);
            DWORD id = item.GetTagId();
            wsprintfA(number, "0x%08x\t", static_cast<unsigned>(id));
            text += number;
            if ((id >> 24) == 4 || id == 0) {
                AppendText(text, item.GetKey());
                text += '\t';
                AppendText(text, library.GetTagTitle(id));
            } else {
                std::string& fields = s_fields[id];
                if (fields.empty()) {
                    AppendText(fields, ItemPath(library, id));
                    fields += '\t';
                    AppendText(fields, library.GetTagTitle(id));
                }
                text += fields;
            }
            text += '\t';
            AppendText(text, library.FormatTagValue(id, item.GetValue()));
            text += '\n';
        }
    }
    if (read < 0) {
        AppendError(text, file, read, image->GetReadError());
    } else if (!image->GetReadError().IsEmpty()) {
        // Read, with a part left out.
        text += "-- ";
        text += file.shown;
        text += ": ";
        AppendText(text, image->GetReadError());
        text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), out);
    return read >= 0;
}

bool DumpThumbnail(CTavLibrary& library, const FileArgument& file, std::FILE* out)
{
    HRESULT read = S_OK;
    CTavImagePtr image = ReadOrReport(library, file, out, read);
    if (!image)
        return false;
    char size[64] = "";
    bool found = false;
    std::string why;
    if (CTavThumbnailPtr thumbnail = image->GetThumbnail()) {
        wsprintfA(size, "exif %lu x %lu", thumbnail->GetWidth(), thumbnail->GetHeight());
        found = true;
    } else {
        // As the viewer does: the picture fitted into the preview's box, keeping its aspect.
        why = std::string("; exif: ") + image->GetThumbnailError();
        const char* error = "";
        if (CTavThumbnailPtr made = image->MakePictureThumbnail(&error)) {
            wsprintfA(size, "picture %lu x %lu", made->GetWidth(), made->GetHeight());
            found = true;
        } else {
            why += std::string("; picture: ") + error;
        }
    }
    image->Close();
    std::string text = file.shown + '\t' + (found ? size : "none") + why + '\n';
    std::fwrite(text.data(), 1, text.size(), out);
    return found;
}

}  // namespace tavdump
