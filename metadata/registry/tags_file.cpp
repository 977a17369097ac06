// The ".tags" file of CTagsRegistryServer. Native libxml2 cannot open the DOS paths the
// program works with, so the bytes go through Win32 file I/O and libxml2 works in memory.
#include "metadata/registry/tags_registry_server.h"

#include "metadata/registry/libxml_headers.h"
#include "metadata/values/tav_helpers.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace TAVLib {
namespace {

// Far above any registry's file (some 300 KB); a bigger file is not read into memory.
const LONGLONG kMaxTagsFileSize = 64 * 1024 * 1024;

// No network, no entity substitution, no external DTD; libxml2's default limits on depth and
// text size stay on (no XML_PARSE_HUGE).
const int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
typedef std::unique_ptr<xmlDoc, DocDeleter> XmlDocPtr;

struct XmlStringDeleter {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
typedef std::unique_ptr<xmlChar, XmlStringDeleter> XmlStringPtr;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
typedef std::unique_ptr<void, HandleCloser> FileHandle;

FileHandle OpenFile(const char* path, DWORD access, DWORD creation)
{
    HANDLE handle = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

enum class FileRead { Missing, Unreadable, Read };

FileRead ReadWholeFile(const char* path, std::vector<char>& bytes)
{
    bytes.clear();
    FileHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? FileRead::Missing
                   : FileRead::Unreadable;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxTagsFileSize)
        return FileRead::Unreadable;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                      &read, nullptr))
            return FileRead::Unreadable;
        if (read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return FileRead::Read;
}

XmlDocPtr ParseDocument(const std::vector<char>& bytes)
{
    if (bytes.empty())
        return nullptr;
    return XmlDocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                   nullptr, kParseOptions));
}

// Written to a temporary file beside the target, flushed, then renamed over the target, so
// that the target is either the old file or the whole new one.
BOOL WriteFileReplacing(const char* path, const void* data, size_t size)
{
    std::string temporary = std::string(path) + ".tmp";
    {
        FileHandle file = OpenFile(temporary.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
        if (!file)
            return FALSE;
        DWORD written = 0;
        BOOL ok = WriteFile(file.get(), data, static_cast<DWORD>(size), &written, nullptr) &&
                  written == size && FlushFileBuffers(file.get());
        if (!ok) {
            file.reset();
            DeleteFileA(temporary.c_str());
            return FALSE;
        }
    }
    if (!MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return FALSE;
    }
    return TRUE;
}

// A user's file that does not read or parse holds edits the registry could not take in;
// saving over it would lose them. It is moved aside; FALSE when it is there and stays there.
BOOL KeepUnparsableFile(const char* path)
{
    std::vector<char> bytes;
    FileRead read = ReadWholeFile(path, bytes);
    if (read == FileRead::Missing || (read == FileRead::Read && ParseDocument(bytes)))
        return TRUE;
    std::string backup = std::string(path) + ".bak";
    return MoveFileExA(path, backup.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool IsXmlChar(UINT32 ch)
{
    return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) ||
           (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at p (end excluded) and its code point; 0 when
// the bytes there are not one.
size_t DecodeUtf8(const unsigned char* p, const unsigned char* end, UINT32& ch)
{
    unsigned char lead = p[0];
    size_t length;
    UINT32 minimum;
    if (lead < 0x80) {
        ch = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, ch = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, ch = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, ch = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        ch = ch << 6 | (p[i] & 0x3F);
    }
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return length;
}

// A text of the active code page as UTF-8 that XML can hold: characters XML 1.0 does not
// allow (control characters other than tab, line feed and carriage return) are left out.
std::string ToXmlText(const char* text)
{
    std::string out;
    if (!text || *text == '\0')
        return out;
    CTavUtf8Bytes utf8;
    if (!AnsiToUtf8(text, utf8) || utf8.empty())
        return out;
    const unsigned char* p = utf8.data();
    const unsigned char* end = p + utf8.size() - 1;  // the counted zero
    out.reserve(utf8.size());
    while (p < end) {
        UINT32 ch = 0;
        size_t length = DecodeUtf8(p, end, ch);
        if (length == 0) {
            ++p;
            continue;
        }
        if (IsXmlChar(ch))
            out.append(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return out;
}

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

bool IsNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(name)) == 0;
}

// The element's own character data. Entity references are not followed: entities are not
// substituted, and expanding them here would undo that.
std::string TextOf(const xmlNode* element)
{
    std::string text;
    for (const xmlNode* child = element->children; child; child = child->next)
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content)
            text += reinterpret_cast<const char*>(child->content);
    return text;
}

CString FromXmlText(const std::string& utf8)
{
    CString text;
    if (!utf8.empty())
        Utf8ToAnsi(reinterpret_cast<const BYTE*>(utf8.c_str()), static_cast<int>(utf8.size()) + 1,
                   text);
    return text;
}

// "0x" and hexadecimal digits; what follows the digits does not count.
BOOL ReadEntryId(const char* text, UINT32& id)
{
    if (!text || text[0] != '0' || text[1] != 'x')
        return FALSE;
    unsigned long long value = 0;
    const char* p = text + 2;
    for (; std::isxdigit(static_cast<unsigned char>(*p)); ++p) {
        int digit = *p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10;
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFULL)
            return FALSE;
    }
    if (p == text + 2)
        return FALSE;
    id = static_cast<UINT32>(value);
    return TRUE;
}

CString FlagText(int flags)
{
    CString text;
    if (flags & 1)
        text += "|Mandatory";
    if (flags & 2)
        text += "|Repeatable";
    if (flags & 4)
        text += "|ReadOnly";
    if (flags & 8)
        text += "|System";
    return text;
}

}  // namespace

BOOL CTagsRegistryServer::SaveTagsFile(const char* path) const
{
    if (!path || *path == '\0')
        return FALSE;

    XmlDocPtr doc(xmlNewDoc(X("1.0")));
    if (!doc)
        return FALSE;
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, X("tags"), nullptr);
    xmlDocSetRootElement(doc.get(), root);

    for (CTagsRegNodeIterator it(GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode)); it.IsValid();
         it.Next()) {
        const CTagsRegNode* node = it.GetNode();
        char id[16];
        snprintf(id, sizeof(id), "0x%08x", GetNodeTagId(node));
        xmlNode* entry = xmlNewChild(root, nullptr, X("tag"), nullptr);
        xmlNewProp(entry, X("id"), X(id));
        xmlNewTextChild(entry, nullptr, X("name"), X(ToXmlText(GetNodePath(node)).c_str()));
        xmlNewTextChild(entry, nullptr, X("title"), X(ToXmlText(node->GetTitle()).c_str()));
        xmlNewTextChild(entry, nullptr, X("description"),
                        X(ToXmlText(node->GetDescription()).c_str()));
        if (node->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeTag))) {
            int flags = static_cast<const CTagsRegNodeTag*>(node)->GetFlags();
            xmlNewTextChild(entry, nullptr, X("flag"), X(FlagText(flags).GetString()));
        }
    }

    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &memory, &size, "UTF-8", 1);
    XmlStringPtr dumped(memory);
    if (!dumped || size < 0)
        return FALSE;

    if (!KeepUnparsableFile(path))
        return FALSE;
    return WriteFileReplacing(path, dumped.get(), static_cast<size_t>(size));
}

BOOL CTagsRegistryServer::LoadTagsFile(const char* path)
{
    if (!path || *path == '\0')
        return FALSE;
    std::vector<char> bytes;
    if (ReadWholeFile(path, bytes) != FileRead::Read)
        return FALSE;
    XmlDocPtr doc = ParseDocument(bytes);
    if (!doc)
        return FALSE;

    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !IsNamed(root, "tags"))
        return TRUE;

    for (const xmlNode* entry = root->children; entry; entry = entry->next) {
        if (!IsNamed(entry, "tag"))
            continue;
        XmlStringPtr idText(xmlGetNoNsProp(entry, X("id")));
        UINT32 id = 0;
        if (!ReadEntryId(reinterpret_cast<const char*>(idText.get()), id))
            continue;

        CString title;
        CString description;
        for (const xmlNode* child = entry->children; child; child = child->next) {
            if (IsNamed(child, "title")) {
                CString text = FromXmlText(TextOf(child));
                if (!text.IsEmpty())
                    title = text;
            } else if (IsNamed(child, "description")) {
                CString text = FromXmlText(TextOf(child));
                if (!text.IsEmpty())
                    description = text;
            }
        }

        CTagsRegNode* node = FindNodeByIds(3, id >> 24, (id >> 16) & 0xFF, id & 0xFFFF);
        if (!node)
            continue;
        if (!title.IsEmpty()) {
            node->SetTitle(title);
            node->SetDescription(description);
        } else if (!description.IsEmpty()) {
            node->SetDescription(description);
        }
    }
    return TRUE;
}

}  // namespace TAVLib
