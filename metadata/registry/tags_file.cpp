// The ".tags" file of CTagsRegistryServer. Native libxml2 cannot open the DOS paths the
// program works with, so the bytes go through Win32 file I/O and libxml2 works in memory.
#include "metadata/registry/tags_file.h"
#include "metadata/registry/tags_registry_server.h"

#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/defs/tag_defs.h"
#include "metadata/registry/libxml_headers.h"
#include "metadata/values/tav_helpers.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace TAVLib {

WriteFileCall g_writeTagsFile = WriteFile;

namespace {

// Far above any registry's file (some 300 KB); a bigger file is not read into memory.
const LONGLONG kMaxTagsFileSize = 16 * 1024 * 1024;

// Far above any registry's file too, and a bound on what parsing may build: entries (children
// of the root) per registry node, elements per entry (one as written has five), and attributes
// per tag (one as written has one; libxml2 compares each with all before it).
const size_t kMaxEntriesPerNode = 4;
const size_t kMaxElementsPerEntry = 8;
const int kMaxAttributesPerTag = 16;

// Backups take the first free name of "<path>.bak", "<path>.bak2" ... up to this number.
const int kMaxBackups = 1000;

// No network, no external DTD, CDATA sections read as text; libxml2's default limits on depth
// and text size stay on (no XML_PARSE_HUGE). A document with a DTD is refused before its
// declarations are read; comments and processing instructions are not kept.
const int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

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

typedef CTagsRegistryServer::TagsFileLoad TagsFileLoad;

// A regular file that is there but cannot be read (locked, no permission) is Unreadable;
// so is anything else standing at the path.
TagsFileLoad ReadWholeFile(const char* path, std::vector<char>& bytes)
{
    bytes.clear();
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TagsFileLoad::Missing
                                                                              : TagsFileLoad::Unreadable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return TagsFileLoad::Unreadable;
    FileHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
    if (!file)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? TagsFileLoad::Missing : TagsFileLoad::Unreadable;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size))
        return TagsFileLoad::Unreadable;
    if (size.QuadPart > kMaxTagsFileSize)
        return TagsFileLoad::NotTagsFile;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                      &read, nullptr))
            return TagsFileLoad::Unreadable;
        if (read == 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return TagsFileLoad::Loaded;
}

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

bool IsNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, X(name)) == 0;
}

// What the parse of one file may build, and whether it was stopped.
struct ParseGuard {
    size_t maxEntries = 0;
    size_t maxElements = 0;
    size_t entries = 0;
    size_t elements = 0;
    bool refused = false;
    startElementNsSAX2Func buildElement = nullptr;
};

ParseGuard& GuardOf(void* context)
{
    return *static_cast<ParseGuard*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void Refuse(void* context)
{
    GuardOf(context).refused = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

// A DTD is where entities are declared; its declarations are never read.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Refuse(context);
}

void CountElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                  int namespaceCount, const xmlChar** namespaces, int attributeCount,
                  int defaultedCount, const xmlChar** attributes)
{
    ParseGuard& guard = GuardOf(context);
    // The parser pushes the element after this call: a depth of 1 is a child of the root.
    bool entry = static_cast<xmlParserCtxtPtr>(context)->nameNr == 1;
    if (++guard.elements > guard.maxElements || (entry && ++guard.entries > guard.maxEntries)) {
        Refuse(context);
        return;
    }
    guard.buildElement(context, name, prefix, uri, namespaceCount, namespaces, attributeCount,
                       defaultedCount, attributes);
}

// Whether a tag of the document has more attributes than any tags file would: counted as the
// "=" outside quotes between "<" and ">", with comments, CDATA sections, processing
// instructions and a DOCTYPE passed over.
bool HasCrowdedTag(const std::vector<char>& bytes)
{
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    auto skipPast = [&](const char* q, const char* closing) {
        const char* found = std::search(q, end, closing, closing + std::strlen(closing));
        return found == end ? end : found + std::strlen(closing);
    };
    while ((p = std::find(p, end, '<')) != end) {
        ++p;
        if (end - p >= 3 && std::equal(p, p + 3, "!--")) {
            p = skipPast(p + 3, "-->");
        } else if (end - p >= 8 && std::equal(p, p + 8, "![CDATA[")) {
            p = skipPast(p + 8, "]]>");
        } else if (p != end && (*p == '?' || *p == '!')) {
            p = skipPast(p, ">");
        } else {
            int attributes = 0;
            char quote = 0;
            for (; p != end && (quote || *p != '>'); ++p) {
                if (quote) {
                    if (*p == quote)
                        quote = 0;
                } else if (*p == '"' || *p == '\'') {
                    quote = *p;
                } else if (*p == '=' && ++attributes > kMaxAttributesPerTag) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The document of a tags file: well-formed, no DTD, root "tags", within the bounds; null for
// anything else.
XmlDocPtr ParseTagsDocument(const std::vector<char>& bytes, size_t maxEntries)
{
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX) || HasCrowdedTag(bytes))
        return nullptr;
    xmlParserCtxtPtr parser = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!parser)
        return nullptr;
    xmlCtxtUseOptions(parser, kParseOptions);
    ParseGuard guard;
    guard.maxEntries = maxEntries;
    guard.maxElements = maxEntries * kMaxElementsPerEntry + 1;
    guard.buildElement = parser->sax->startElementNs;
    if (!guard.buildElement) {
        xmlFreeParserCtxt(parser);
        return nullptr;
    }
    parser->_private = &guard;
    parser->sax->internalSubset = RefuseDocumentType;
    parser->sax->startElementNs = CountElement;
    parser->sax->comment = nullptr;
    parser->sax->processingInstruction = nullptr;
    xmlParseDocument(parser);
    XmlDocPtr doc(parser->myDoc);
    parser->myDoc = nullptr;
    bool wellFormed = parser->wellFormed != 0;
    xmlFreeParserCtxt(parser);

    if (!doc || !wellFormed || guard.refused)
        return nullptr;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !IsNamed(root, "tags"))
        return nullptr;
    return doc;
}

// What a load finds at the path: a tags file (its document in doc), no file, no tags file, or
// a file that cannot be read; bytes receive what was read of it.
TagsFileLoad ExamineTagsFile(const char* path, const CTagsRegistryServer& registry, XmlDocPtr* doc,
                             std::vector<char>& bytes)
{
    TagsFileLoad found = ReadWholeFile(path, bytes);
    if (found != TagsFileLoad::Loaded)
        return found;
    XmlDocPtr parsed = ParseTagsDocument(bytes, kMaxEntriesPerNode * registry.CountNodes(TAV_RUNTIME_CLASS(CTagsRegNode)));
    if (!parsed)
        return TagsFileLoad::NotTagsFile;
    if (doc)
        *doc = std::move(parsed);
    return TagsFileLoad::Loaded;
}

// Moves the user's file to the first backup name that is free; FALSE when it stays where it is.
BOOL MoveToBackup(const char* path)
{
    for (int number = 1; number <= kMaxBackups; ++number) {
        std::string backup = std::string(path) + ".bak";
        if (number > 1)
            backup += std::to_string(number);
        if (MoveFileExA(path, backup.c_str(), MOVEFILE_WRITE_THROUGH))
            return TRUE;
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return FALSE;
    }
    return FALSE;
}

// Written whole to a temporary file beside the target and flushed; only then is the file at the
// target moved to a backup (when asked) and the temporary renamed over it. A write that fails
// half-way leaves the target as it was.
BOOL WriteFileReplacing(const char* path, const void* data, size_t size, bool backUp)
{
    std::string temporary = std::string(path) + ".tmp";
    {
        FileHandle file = OpenFile(temporary.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
        if (!file)
            return FALSE;
        DWORD written = 0;
        BOOL ok = g_writeTagsFile(file.get(), data, static_cast<DWORD>(size), &written, nullptr) &&
                  written == size && FlushFileBuffers(file.get());
        if (!ok) {
            file.reset();
            DeleteFileA(temporary.c_str());
            return FALSE;
        }
    }
    if ((backUp && !MoveToBackup(path)) ||
        !MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return FALSE;
    }
    return TRUE;
}

// The Exif containers the image reader adds for directories the registry has no definitions
// for, and whatever lies below them.
bool IsOfFurtherExifDirectory(UINT32 id)
{
    return !IsGroupId(id) && PropertyGroupOfId(id) == kExifGroup &&
           PropertySubOfId(id) >= kFirstExtraExifDirectory;
}

bool IsXmlChar(UINT32 ch)
{
    return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) ||
           (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0x10FFFF);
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

// The element's own character data (a tags file has no entities to follow).
std::string TextOf(const xmlNode* element)
{
    std::string text;
    for (const xmlNode* child = element->children; child; child = child->next)
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content)
            text += reinterpret_cast<const char*>(child->content);
    return text;
}

// A node's text as the file holds it: as the user wrote it, else its code-page form.
std::string TextToWrite(const CString& text, const std::string& written)
{
    return written.empty() ? ToXmlText(text) : written;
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
    if (flags & kTagMandatory)
        text += "|Mandatory";
    if (flags & kTagRepeatable)
        text += "|Repeatable";
    if (flags & kTagReadOnly)
        text += "|ReadOnly";
    if (flags & kTagSystem)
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
        UINT32 nodeId = GetNodeTagId(node);
        if (IsOfFurtherExifDirectory(nodeId))
            continue;
        char id[16];
        snprintf(id, sizeof(id), "0x%08x", nodeId);
        xmlNode* entry = xmlNewChild(root, nullptr, X("tag"), nullptr);
        xmlNewProp(entry, X("id"), X(id));
        xmlNewTextChild(entry, nullptr, X("name"), X(ToXmlText(GetNodePath(node)).c_str()));
        xmlNewTextChild(entry, nullptr, X("title"), X(TextToWrite(node->GetTitle(), node->GetWrittenTitle()).c_str()));
        xmlNewTextChild(entry, nullptr, X("description"),
                        X(TextToWrite(node->GetDescription(), node->GetWrittenDescription()).c_str()));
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

    // What stands at the path now, and what stood there at the load.
    std::vector<char> bytes;
    TagsFileLoad now = ExamineTagsFile(path, *this, nullptr, bytes);
    TagsFileLoad atLoad = GetTagsFileLoad(path);
    bool loaded = atLoad != TagsFileLoad::NotLoaded;
    if (!loaded)
        atLoad = now;
    if (atLoad == TagsFileLoad::Unreadable || now == TagsFileLoad::Unreadable)
        return FALSE;
    bool backUp = false;
    if (now != TagsFileLoad::Missing) {
        // A tags file the user wrote while the program ran (edited, mended, or new) is theirs
        // and the next start reads it: the program has nothing of its own to add to it.
        bool changed = loaded && (atLoad == TagsFileLoad::Missing || bytes != m_tagsFileBytes);
        if (changed && now == TagsFileLoad::Loaded)
            return FALSE;
        DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY))
            return FALSE;
        backUp = atLoad == TagsFileLoad::NotTagsFile || now == TagsFileLoad::NotTagsFile;
        // A file that already holds it is not touched.
        if (!backUp && bytes.size() == static_cast<size_t>(size) && memcmp(bytes.data(), dumped.get(), bytes.size()) == 0)
            return TRUE;
    }
    if (!WriteFileReplacing(path, dumped.get(), static_cast<size_t>(size), backUp))
        return FALSE;
    if (loaded) {
        m_tagsFileLoad = TagsFileLoad::Loaded;
        m_tagsFileBytes.assign(dumped.get(), dumped.get() + size);
    }
    return TRUE;
}

CTagsRegistryServer::TagsFileLoad CTagsRegistryServer::GetTagsFileLoad(const char* path) const
{
    if (!path || m_tagsFilePath.IsEmpty() || m_tagsFilePath.CompareNoCase(path) != 0)
        return TagsFileLoad::NotLoaded;
    return m_tagsFileLoad;
}

BOOL CTagsRegistryServer::LoadTagsFile(const char* path)
{
    if (!path || *path == '\0')
        return FALSE;
    XmlDocPtr doc;
    m_tagsFilePath = path;
    m_tagsFileLoad = ExamineTagsFile(path, *this, &doc, m_tagsFileBytes);
    if (m_tagsFileLoad != TagsFileLoad::Loaded)
        return FALSE;

    const xmlNode* root = xmlDocGetRootElement(doc.get());
    for (const xmlNode* entry = root->children; entry; entry = entry->next) {
        if (!IsNamed(entry, "tag"))
            continue;
        XmlStringPtr idText(xmlGetNoNsProp(entry, X("id")));
        UINT32 id = 0;
        if (!ReadEntryId(reinterpret_cast<const char*>(idText.get()), id))
            continue;

        // Each in the code page and as written.
        CString title, description;
        std::string writtenTitle, writtenDescription;
        for (const xmlNode* child = entry->children; child; child = child->next) {
            bool isTitle = IsNamed(child, "title");
            if (!isTitle && !IsNamed(child, "description"))
                continue;
            std::string written = TextOf(child);
            CString text = FromXmlText(written);
            if (text.IsEmpty())
                continue;
            (isTitle ? title : description) = text;
            (isTitle ? writtenTitle : writtenDescription) = written;
        }

        // Only tag entries are applied: a group's or container's own title stays the registry's.
        CTagsRegNode* node = IsTagId(id) ? FindNodeById(id) : nullptr;
        if (!node)
            continue;
        if (!title.IsEmpty()) {
            node->SetTitle(title, writtenTitle);
            node->SetDescription(description, writtenDescription);
        } else if (!description.IsEmpty()) {
            node->SetDescription(description, writtenDescription);
        }
    }
    return TRUE;
}

}  // namespace TAVLib
