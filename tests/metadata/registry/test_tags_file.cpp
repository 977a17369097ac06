/*
 * Tests the tags file: an XML document with one "tag" entry per registry node, which
 * CTagsRegistryServer saves and loads to carry user titles and descriptions. ReadEntries parses
 * the written bytes with libxml2 on its own, so tests can compare ids, names, descriptions and
 * flags with the registry walked in pre-order. Load tests write hand-made documents into a
 * per-test TempFolder and check which entries apply and which files are refused whole, with the
 * result kept in GetTagsFileLoad. Save tests check what the folder holds afterwards: the temporary
 * file, numbered backups and the user's bytes, with a failing write injected through
 * g_writeTagsFile. The last test runs the tavdump tool and round-trips its output.
 */
#include "metadata/registry/libxml_headers.h"
#include "metadata/registry/tav_library.h"

#include "support/child_process.h"
#include "support/gtest.h"
#include "support/registry_facts.h"
#include "support/samples.h"
#include "support/scoped_override.h"
#include "support/temp_folder.h"

#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/tags_file.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace TAVLib;
using korvi_test::kRegistryNodes;
using korvi_test::ReadWholeFile;

namespace {

// The file name every test uses inside its scratch folder; backups and the temporary file add
// suffixes to it.
const std::string kTagsName = "ExifKorvi.tags";

bool Exists(const std::string& path)
{
    // Any attributes mean something exists at the path, a file or a folder.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// One "tag" element as ReadEntries sees it; fields stay empty when their element is absent.
struct Entry {
    std::string id;
    std::string name;
    std::string title;
    std::string description;
    // Kept apart from flag because an absent "flag" element and an empty one are different
    // results: non-tag nodes have none, some tags have an empty one.
    bool hasFlag = false;
    std::string flag;
};

std::string TextOf(xmlNode* node)
{
    xmlChar* text = xmlNodeGetContent(node);
    // A null content becomes an empty string, so a missing text never reaches the std::string
    // constructor.
    std::string result = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return result;
}

// The "tag" entries of a file as libxml2 reads them; false when it does not parse or its root
// is not "tags".
bool ReadEntries(const std::string& bytes, std::vector<Entry>& entries)
{
    // Cleared first so a document that does not parse leaves an empty list behind.
    entries.clear();
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network; the other two flags
    // stop it printing diagnostics for the broken inputs the tests feed it.
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    xmlNode* root = xmlDocGetRootElement(doc);
    // With another root the loop below does not run, the list stays empty and false is returned,
    // but the document is still freed.
    bool ok = root && xmlStrcmp(root->name, BAD_CAST "tags") == 0;
    for (xmlNode* tag = ok ? root->children : nullptr; tag; tag = tag->next) {
        if (tag->type != XML_ELEMENT_NODE)
            continue;
        Entry entry;
        xmlChar* id = xmlGetProp(tag, BAD_CAST "id");
        // A tag without an id attribute gets an empty id rather than being skipped.
        entry.id = id ? reinterpret_cast<const char*>(id) : "";
        xmlFree(id);
        for (xmlNode* child = tag->children; child; child = child->next) {
            std::string name = reinterpret_cast<const char*>(child->name);
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (name == "name")
                entry.name = TextOf(child);
            else if (name == "title")
                entry.title = TextOf(child);
            else if (name == "description")
                entry.description = TextOf(child);
            else if (name == "flag")
                entry.hasFlag = true, entry.flag = TextOf(child);
        }
        entries.push_back(entry);
    }
    xmlFreeDoc(doc);
    return ok;
}

// What WriteHalfWay wrote before it failed.
size_t g_halfWritten = 0;

// A write that stops half-way, as on a full disk.
BOOL WINAPI WriteHalfWay(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED)
{
    ::WriteFile(file, data, size / 2, written, nullptr);
    // Added up across calls so a test can check that the save really began writing before it
    // failed.
    g_halfWritten += *written;
    ::SetLastError(ERROR_DISK_FULL);
    // FALSE with ERROR_DISK_FULL makes the half-written call look like a full disk to the save
    // code.
    return FALSE;
}

// The first entry with exactly this name, or null when none has it.
const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& name)
{
    for (const Entry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Each test has a scratch folder of its own for the file.
class TagsFile : public testing::Test {
protected:
    // The names in the folder, sorted.
    std::vector<std::string> FolderEntries()
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(scratch.PathOf("*").c_str(), &found);
        // An empty or missing folder gives an empty list.
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        // Sorted so comparisons with expected lists do not depend on the order FindFirstFileA
        // returns.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The bytes a library writes after the change, as the program would at close.
    std::string SavedBy(const std::function<void(CTavLibrary&)>& change)
    {
        // A fresh library per call, so each saved text starts from the registry's own state plus
        // the change.
        CTavLibrary library;
        change(library);
        // Saved beside the test's own path and deleted afterwards, so the tags file and
        // FolderEntries are left as they were.
        std::string other = scratch.PathOf("saved.tags");
        EXPECT_TRUE(library.GetRegistry().SaveTagsFile(other.c_str()));
        std::string bytes = ReadWholeFile(other);
        DeleteFileA(other.c_str());
        return bytes;
    }

    // A file of one "tags" root around the given entries.
    std::string TagsDocument(const std::string& entries)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tags>\n" + entries + "</tags>\n";
    }

    korvi_test::TempFolder scratch;
    // Initialised after scratch because members are built in declaration order; swapping the two
    // would call PathOf on a folder not yet made.
    const std::string path = scratch.PathOf(kTagsName);
};

TEST_F(TagsFile, OneEntryPerNodeWithItsOwnId)
{
    CTavLibrary library;
    ASSERT_TRUE(library.GetRegistry().SaveTagsFile(path.c_str()));
    std::string bytes = ReadWholeFile(path);
    // Position 0 means the file begins with the XML declaration, the root and the first entry,
    // /File with id 0x00000001.
    EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tags>\n  <tag id=\"0x00000001\">\n"
                             "    <name>/File</name>\n"))
        << bytes.substr(0, 200);
    // The temporary file the save writes must be gone once it succeeds.
    EXPECT_FALSE(Exists(path + ".tmp"));

    std::vector<Entry> entries;
    ASSERT_TRUE(ReadEntries(bytes, entries));
    ASSERT_EQ(kRegistryNodes, entries.size());

    // In the registry's pre-order, each with the id of its own node.
    CTagsRegistryServer& registry = library.GetRegistry();
    size_t i = 0;
    // The registry's pre-order iterator and the file's entry order must match one to one; the
    // bound on i keeps a longer walk from reading past the entries.
    for (CTagsRegNodeIterator it(registry.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode));
         it.IsValid() && i < entries.size(); it.Next(), ++i) {
        CTagsRegNode* node = it.GetNode();
        char id[16];
        // Ids are written as 0x plus eight lower-case hex digits, the same form the file uses.
        snprintf(id, sizeof(id), "0x%08x", CTagsRegistryServer::GetNodeTagId(node));
        ASSERT_EQ(id, entries[i].id) << i;
        ASSERT_EQ(registry.GetNodePath(node).str(), entries[i].name);
        // A fresh library has no user titles, so every title element is empty.
        ASSERT_EQ("", entries[i].title);
        ASSERT_EQ(node->GetDescription().str(), entries[i].description) << entries[i].name;
        // Only tag nodes carry a "flag" element, even an empty one; groups and containers have
        // none.
        ASSERT_EQ(node->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeTag)), entries[i].hasFlag);
    }

    struct Expected {
        const char* name;
        const char* id;
        const char* description;
        const char* flag;  // null: no "flag" element
    };
    // Spot checks; "/Xmp/Iptc/Contact Info-State/Province" has a slash inside its last name, and
    // the Audio Channel Type name keeps its trailing tab, so both are found by the full name as
    // written.
    const Expected expected[] = {
        {"/File", "0x00000001", "File", nullptr},
        {"/File/Main", "0x00000101", "File main info", nullptr},
        {"/File/Main/FileName", "0x01010002", "", "|ReadOnly"},
        {"/Exif", "0x00000002", "EXIF metadata", nullptr},
        {"/Exif/Photo", "0x00000202", "", nullptr},
        {"/Exif/Photo/FNumber", "0x0202829d", "The F number.", ""},
        {"/Exif/Image/Orientation", "0x02010112",
         "The image orientation viewed in terms of rows and columns.", nullptr},
        {"/Exif/Image/StripOffsets", "0x02010111", nullptr, "|System"},
        {"/Iptc/Envelope/ModelVersion", "0x03010000", nullptr, "|Mandatory"},
        {"/Iptc/Application/Keywords", "0x03020019", nullptr, "|Repeatable"},
        {"/Xmp/Iptc/Contact Info-State/Province", "0x040e0004", nullptr, ""},
        {"/Xmp/Adobe Dynamic Media Group/Audio Channel Type\t", "0x04070005", nullptr, ""},
    };
    for (const Expected& e : expected) {
        const Entry* entry = FindEntry(entries, e.name);
        ASSERT_NE(nullptr, entry) << e.name;
        EXPECT_EQ(e.id, entry->id) << e.name;
        // A null description is not checked.
        if (e.description) {
            EXPECT_EQ(e.description, entry->description) << e.name;
        }
        EXPECT_EQ(e.flag != nullptr, entry->hasFlag) << e.name;
        if (e.flag) {
            EXPECT_EQ(e.flag, entry->flag) << e.name;
        }
    }
}

TEST_F(TagsFile, WrittenFileLoadsBackUnchanged)
{
    std::string first;
    {
        CTavLibrary library;
        CTagsRegNode* fnumber = library.FindNodeById(0x0202829D);
        // The title needs escaping for &, <, > and a quote, and holds one code-page byte above
        // 0x7F; the description holds CR LF, a tab and "]]>".
        fnumber->SetTitle("Blende & <Zahl> \"\xe9\"");
        fnumber->SetDescription("Line one\r\nLine two\twith a tab ]]> end");
        library.FindNodeById(0x040E0004)->SetTitle("Region");
        library.FindNodeById(0x03020019)->SetDescription("Words");
        ASSERT_TRUE(library.GetRegistry().SaveTagsFile(path.c_str()));
        first = ReadWholeFile(path);
    }
    // The special characters come out as entities and the code-page byte as its two-byte UTF-8
    // form.
    EXPECT_NE(std::string::npos, first.find("<title>Blende &amp; &lt;Zahl&gt; \"\xc3\xa9\"</title>"));

    CTavLibrary library;
    ASSERT_TRUE(library.GetRegistry().LoadTagsFile(path.c_str()));
    EXPECT_STREQ("Blende & <Zahl> \"\xe9\"", library.GetTagTitle(0x0202829D));
    EXPECT_STREQ("Line one\r\nLine two\twith a tab ]]> end", library.GetTagDescription(0x0202829D));
    EXPECT_STREQ("Region", library.GetTagTitle(0x040E0004));
    EXPECT_STREQ("Words", library.GetTagDescription(0x03020019));
    // Only the description of this node was changed, so its title is still the node's own name.
    EXPECT_STREQ("Keywords", library.GetTagTitle(0x03020019));

    std::string second = path + ".2";
    ASSERT_TRUE(library.GetRegistry().SaveTagsFile(second.c_str()));
    // A load followed by a save gives the first file's bytes again, so nothing is lost or
    // reordered on the way.
    EXPECT_TRUE(first == ReadWholeFile(second));
}

TEST_F(TagsFile, WhatAnEntryChanges)
{
    struct Case {
        const char* what;
        const char* entries;
        UINT32 id;
        const char* title;        // expected afterwards
        const char* description;
    };
    const char* const kFNumber = "The F number.";
    // Rules shown by the cases: a non-empty title applies together with the description, even an
    // empty or absent one; a description alone applies without a title; an empty title changes
    // nothing; the id takes upper-case digits but not a "0X" prefix and is still read with text
    // after the digits; ids of groups and containers, ids beyond 32 bits, missing ids and other
    // elements are skipped; UTF-8 text is turned into the code page, with "?" for a character it
    // lacks.
    const Case cases[] = {
        {"title and description",
         "<tag id=\"0x0202829d\"><title>Aperture</title><description>Edited</description></tag>",
         0x0202829D, "Aperture", "Edited"},
        {"a title clears the description it comes without",
         "<tag id=\"0x0202829d\"><title>Aperture</title><description></description></tag>",
         0x0202829D, "Aperture", ""},
        {"no description element",
         "<tag id=\"0x0202829d\"><name>/Exif/Photo/FNumber</name><title>Aperture</title></tag>",
         0x0202829D, "Aperture", ""},
        {"a description without a title is applied",
         "<tag id=\"0x0202829d\"><title></title><description>Edited</description></tag>",
         0x0202829D, "FNumber", "Edited"},
        {"neither", "<tag id=\"0x0202829d\"><title/><description/></tag>", 0x0202829D, "FNumber",
         kFNumber},
        {"upper-case digits",
         "<tag id=\"0x0202829D\"><title>Aperture</title><description>x</description></tag>",
         0x0202829D, "Aperture", "x"},
        {"upper-case prefix", "<tag id=\"0X0202829D\"><title>Aperture</title></tag>", 0x0202829D,
         "FNumber", kFNumber},
        {"no digits", "<tag id=\"0x\"><title>Aperture</title></tag>", 0x0202829D, "FNumber",
         kFNumber},
        {"no id", "<tag><title>Aperture</title></tag>", 0x0202829D, "FNumber", kFNumber},
        {"more than 32 bits", "<tag id=\"0x10202829d\"><title>Aperture</title></tag>", 0x0202829D,
         "FNumber", kFNumber},
        {"text after the digits",
         "<tag id=\"0x0202829d zz\"><title>Aperture</title></tag>", 0x0202829D, "Aperture", ""},
        {"a later title wins, an empty one changes nothing",
         "<tag id=\"0x0202829d\"><title>One</title><title>Two</title><title/>"
         "<description>A</description><description>B</description></tag>",
         0x0202829D, "Two", "B"},
        {"group entries are not applied", "<tag id=\"0x00000002\"><title>EXIF</title></tag>", 2,
         "Exif", "EXIF metadata"},
        {"container entries are not applied",
         "<tag id=\"0x00000202\"><title>Camera</title></tag>", 0x0202, "Photo", ""},
        {"a name with a slash is reached by its id",
         "<tag id=\"0x040e0004\"><title>Region</title><description>Where</description></tag>",
         0x040E0004, "Region", "Where"},
        {"UTF-8 texts in the code page",
         "<tag id=\"0x0202829d\"><title>Blende \xc3\xa9</title><description>&#x2260;</description></tag>",
         0x0202829D, "Blende \xe9", "?"},
        {"other elements are ignored", "<other id=\"0x0202829d\"><title>Aperture</title></other>",
         0x0202829D, "FNumber", kFNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes its own document at the same path before a new library loads it.
        scratch.AddFile(kTagsName, TagsDocument(c.entries));
        CTavLibrary library;
        // Loading succeeds even when no entry applies: entries that name nothing are passed over,
        // not refused.
        EXPECT_TRUE(library.GetRegistry().LoadTagsFile(path.c_str()));
        EXPECT_STREQ(c.title, library.GetTagTitle(c.id));
        EXPECT_STREQ(c.description, library.GetTagDescription(c.id));
    }
}

// Anything but a tags file as the program writes it is refused whole, at once: nothing of it is
// applied, and its entities are never expanded.
TEST_F(TagsFile, FilesThatAreNoTagsFileDoNotLoad)
{
    typedef CTagsRegistryServer::TagsFileLoad Load;
    const std::string entry = "<tag id=\"0x0202829d\"><title>Aperture</title></tag>\n";
    // Five ids each referencing a 100 KB entity would expand to about 500 KB of text if entities
    // were read.
    std::string bigEntity(100 * 1024, 'x');
    std::string entityIds = "<?xml version=\"1.0\"?>\n<!DOCTYPE tags [<!ENTITY big \"" + bigEntity + "\">]>\n<tags>\n";
    for (int i = 0; i < 5; ++i)
        entityIds += "<tag id=\"&big;\"><title>Aperture</title></tag>\n";
    entityIds += "</tags>\n";
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE tags [\n<!ENTITY l0 \"lol\">\n";
    // Each entity l1 to l9 is ten references to the one before, so l9 would expand to 10^9 copies
    // of "lol", about 3 GB.
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<tags><tag id=\"0x0202829d\"><title>&l9;</title></tag></tags>\n";
    // 100,000 nested elements inside one tag.
    std::string deep = "<tags><tag id=\"0x0202829d\"><title>Deep</title>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</tag></tags>";
    // Four entries per registry node are the most a file may hold.
    const size_t bound = 4 * kRegistryNodes;
    std::string atBound, overBound, manyEmpty;
    for (size_t i = 0; i < bound; ++i)
        atBound += entry;
    overBound = atBound + entry;
    // 900,000 empty tags pass the bound even though none of them names anything.
    for (int i = 0; i < 900000; ++i)
        manyEmpty += "<tag/>";
    std::string crowded = "<tags><tag id=\"0x0202829d\"";
    for (int i = 0; i < 200000; ++i)
        crowded += " a" + std::to_string(i) + "=\"\"";
    crowded += "><title>Aperture</title></tag></tags>";
    // Well-formed, and no text above libxml2's own limit of 10 MB: only the size refuses it.
    const std::string half = "<tag id=\"0x02028298\"><description>" + std::string(8 * 1024 * 1024, 'x') + "</description></tag>\n";
    std::string oversized = TagsDocument(entry + half + half);

    const struct {
        const char* what;
        std::string bytes;
        Load found;
    } cases[] = {
        {"empty", "", Load::NotTagsFile},
        {"not well-formed", "<tags>" + entry, Load::NotTagsFile},
        {"not XML", "not xml at all", Load::NotTagsFile},
        {"another root", "<other>" + entry + "</other>", Load::NotTagsFile},
        {"the root in capitals", "<Tags>" + entry + "</Tags>", Load::NotTagsFile},
        {"a DTD entity in a title",
         "<!DOCTYPE tags [<!ENTITY eacute \"&#233;\">]>\n"
         "<tags><tag id=\"0x0202829d\"><title>Caf&eacute; Blende</title></tag></tags>\n",
         Load::NotTagsFile},
        {"ids that reference a 100 KB entity", entityIds, Load::NotTagsFile},
        {"nested entities", laughs, Load::NotTagsFile},
        {"an external entity",
         "<!DOCTYPE tags [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n"
         "<tags><tag id=\"0x0202829d\"><title>A&secret;B</title></tag></tags>\n",
         Load::NotTagsFile},
        {"an external DTD", "<!DOCTYPE tags SYSTEM \"http://192.0.2.1/tags.dtd\">\n" + TagsDocument(entry),
         Load::NotTagsFile},
        {"a DTD without declarations", "<!DOCTYPE tags>\n<tags>" + entry + "</tags>", Load::NotTagsFile},
        {"nesting far beyond any real file", deep, Load::NotTagsFile},
        {"four entries per registry node", TagsDocument(atBound), Load::Loaded},
        {"one entry more", TagsDocument(overBound), Load::NotTagsFile},
        {"900,000 empty entries", TagsDocument(manyEmpty), Load::NotTagsFile},
        {"a tag of 200,000 attributes", crowded, Load::NotTagsFile},
        {"above 16 MB", oversized, Load::NotTagsFile},
        {"comments, instructions and CDATA read past",
         "<?xml version=\"1.0\"?>\n<!-- edited --><tags><?note x?><tag id=\"0x0202829d\" b=\"=\">"
         "<!-- mine --><title><![CDATA[Aper]]>ture</title></tag></tags>",
         Load::Loaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.AddFile(kTagsName, c.bytes);
        CTavLibrary library;
        // LoadTagsFile returns TRUE only when the file is Loaded, never for a refused one.
        EXPECT_EQ(c.found == Load::Loaded, library.GetRegistry().LoadTagsFile(path.c_str()) != FALSE);
        // GetTagsFileLoad reports the result of the last load of this same path.
        EXPECT_EQ(c.found, library.GetRegistry().GetTagsFileLoad(path.c_str()));
        // Only a loaded file changes the title; a refused one leaves the name FNumber as the
        // title.
        EXPECT_STREQ(c.found == Load::Loaded ? "Aperture" : "FNumber", library.GetTagTitle(0x0202829D));
    }

    CTavLibrary library;
    DeleteFileA(path.c_str());
    // With no file at the path the load fails and records Missing.
    EXPECT_FALSE(library.GetRegistry().LoadTagsFile(path.c_str()));
    EXPECT_EQ(Load::Missing, library.GetRegistry().GetTagsFileLoad(path.c_str()));
    // A path never loaded reports NotLoaded.
    EXPECT_EQ(Load::NotLoaded, library.GetRegistry().GetTagsFileLoad((path + "x").c_str()));
    EXPECT_FALSE(library.GetRegistry().LoadTagsFile(""));
}

// What a start (the load) and a close (the save) of the program leave of the user's file: the
// same bytes, or its bytes kept as a backup beside a new file.
TEST_F(TagsFile, AStartAndACloseNeverLoseTheUsersFile)
{
    typedef CTagsRegistryServer::TagsFileLoad Load;
    // The bytes a library writes with no user changes.
    const std::string fresh = SavedBy([](CTavLibrary&) {});
    const std::string edited = SavedBy([](CTavLibrary& library) {
        library.FindNodeById(0x0202829D)->SetTitle("Blende");
        library.FindNodeById(0x0202829D)->SetDescription("Mine & nobody else's");
        library.FindNodeById(0x0202829A)->SetTitle("Zeit");
    });
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not scanned again; "tags>" becomes "Tags>" in both the opening and the closing root.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    const std::string capitalRoot = replaced(edited, "tags>", "Tags>");
    const std::string withEntity = replaced(replaced(edited, "<tags>", "<!DOCTYPE tags [<!ENTITY eacute \"&#233;\">]>\n<tags>"),
                                            "<title>Blende</title>", "<title>Caf&eacute; Blende</title>");
    // Cut at half its length, the file is no longer well-formed.
    const std::string cut = edited.substr(0, edited.size() / 2);
    // Titles and a description the code page (1252 here) cannot hold, as a user writes them.
    const std::string foreign =
        replaced(replaced(replaced(edited, "<title>Blende</title>", "<title>\xe9\x9c\xb2\xe5\x85\x89\xe6\x99\x82\xe9\x96\x93</title>"),
                          "<title>Zeit</title>", "<title>Blende \xce\x93</title>"),
                 "Mine &amp; nobody else's", "\xe2\x89\xa0 mine &amp; \xce\x93");
    const std::string editedAgain = replaced(edited, "<title>Blende</title>", "<title>Aperture</title>");
    std::string tooMany = "<tags>\n";
    // One entry over the bound of four per registry node.
    for (size_t i = 0; i < 4 * kRegistryNodes + 1; ++i)
        tooMany += "<tag id=\"0x0202829d\"><title>Blende</title></tag>\n";
    tooMany += "</tags>\n";

    enum class Stands { Nothing, File, ReadOnlyFile, Folder };
    // What the user does to the file while the program runs.
    enum class Meanwhile { Nothing, Writes, Deletes };
    // Each case describes the path at the start, the load result, the save result, the bytes left
    // at the path and where the user's bytes went as a backup.
    const struct {
        const char* what;
        Stands stands;
        std::string bytes;
        bool lockedAtStart;
        BOOL loads;
        Load found;
        BOOL saves;
        std::string after;   // the bytes at the path after the close
        const char* backup;  // where the user's bytes (as they stand at the close) went, or null
        Meanwhile meanwhile = Meanwhile::Nothing;
        std::string written = "";  // what the user writes meanwhile
    } cases[] = {
        {"no file", Stands::Nothing, "", false, FALSE, Load::Missing, TRUE, fresh, nullptr},
        {"the user's titles", Stands::File, edited, false, TRUE, Load::Loaded, TRUE, edited, nullptr},
        {"the root in capitals", Stands::File, capitalRoot, false, FALSE, Load::NotTagsFile, TRUE, fresh, ".bak"},
        {"a DTD entity in a title", Stands::File, withEntity, false, FALSE, Load::NotTagsFile, TRUE, fresh, ".bak"},
        {"not well-formed", Stands::File, cut, false, FALSE, Load::NotTagsFile, TRUE, fresh, ".bak"},
        {"too many entries", Stands::File, tooMany, false, FALSE, Load::NotTagsFile, TRUE, fresh, ".bak"},
        {"locked at start, free at close", Stands::File, edited, true, FALSE, Load::Unreadable, FALSE, edited, nullptr},
        {"read-only", Stands::ReadOnlyFile, edited, false, TRUE, Load::Loaded, FALSE, edited, nullptr},
        {"read-only and not well-formed", Stands::ReadOnlyFile, cut, false, FALSE, Load::NotTagsFile, FALSE, cut,
         nullptr},
        {"a folder named like the file", Stands::Folder, "", false, FALSE, Load::Unreadable, FALSE, "", nullptr},
        {"titles the code page cannot hold", Stands::File, foreign, false, TRUE, Load::Loaded, TRUE, foreign, nullptr},
        {"mended while the program runs", Stands::File, cut, false, FALSE, Load::NotTagsFile, FALSE, edited, nullptr,
         Meanwhile::Writes, edited},
        {"edited while the program runs", Stands::File, edited, false, TRUE, Load::Loaded, FALSE, editedAgain, nullptr,
         Meanwhile::Writes, editedAgain},
        {"made while the program runs", Stands::Nothing, "", false, FALSE, Load::Missing, FALSE, edited, nullptr,
         Meanwhile::Writes, edited},
        {"broken while the program runs", Stands::File, edited, false, TRUE, Load::Loaded, TRUE, edited, ".bak",
         Meanwhile::Writes, cut},
        {"deleted while the program runs", Stands::File, edited, false, TRUE, Load::Loaded, TRUE, edited, nullptr,
         Meanwhile::Deletes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts in an empty folder.
        korvi_test::RemoveTree(scratch.Path());
        ASSERT_TRUE(CreateDirectoryA(scratch.Path().c_str(), nullptr));
        if (c.stands == Stands::Folder) {
            ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
        }
        if (c.stands == Stands::File || c.stands == Stands::ReadOnlyFile)
            scratch.AddFile(kTagsName, c.bytes);
        if (c.stands == Stands::ReadOnlyFile) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        // Share mode 0 keeps the file open exclusively, so the load cannot read it; the handle is
        // closed before the save.
        HANDLE lock = c.lockedAtStart ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                      : INVALID_HANDLE_VALUE;
        {
            // The library is destroyed at the end of this scope, before the folder is checked.
            CTavLibrary program;
            EXPECT_EQ(c.loads, program.GetRegistry().LoadTagsFile(path.c_str()));
            EXPECT_EQ(c.found, program.GetRegistry().GetTagsFileLoad(path.c_str()));
            if (lock != INVALID_HANDLE_VALUE)
                CloseHandle(lock);
            if (c.meanwhile == Meanwhile::Writes)
                scratch.AddFile(kTagsName, c.written);
            if (c.meanwhile == Meanwhile::Deletes) {
                ASSERT_TRUE(DeleteFileA(path.c_str()));
            }
            EXPECT_EQ(c.saves, program.GetRegistry().SaveTagsFile(path.c_str()));
        }
        std::vector<std::string> expected = {"ExifKorvi.tags"};
        if (c.backup)
            expected.push_back(std::string("ExifKorvi.tags") + c.backup);
        EXPECT_EQ(expected, FolderEntries());
        DWORD attributes = GetFileAttributesA(path.c_str());
        // Only the folder case may leave a directory at the path.
        EXPECT_EQ(c.stands == Stands::Folder, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
        EXPECT_TRUE(c.after == ReadWholeFile(path));
        if (c.backup) {
            // The backup holds the bytes that stood at the path at the close: those written
            // meanwhile if the user wrote, otherwise those found at the start.
            EXPECT_TRUE((c.meanwhile == Meanwhile::Writes ? c.written : c.bytes) == ReadWholeFile(path + c.backup));
        }
    }
}

// The save writes a temporary file beside the user's and renames it over it only when it is
// whole: a write that fails half-way (a full disk) leaves the user's file as it was.
TEST_F(TagsFile, ASaveThatFailsHalfWayLeavesTheOldFileWhole)
{
    const std::string edited = SavedBy([](CTavLibrary& library) { library.FindNodeById(0x0202829D)->SetTitle("Blende"); });
    // The override swaps the write function the save uses for WriteHalfWay until the end of the
    // test.
    korvi_test::ScopedOverride<WriteFileCall> failing(g_writeTagsFile, WriteHalfWay);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a tags file", edited},
        {"a file to be kept as a backup", edited.substr(0, edited.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.AddFile(kTagsName, c.bytes);
        g_halfWritten = 0;
        CTavLibrary program;
        // The result is ignored because the second case's file does not load.
        program.GetRegistry().LoadTagsFile(path.c_str());
        program.FindNodeById(0x0202829D)->SetTitle("Something else");
        EXPECT_FALSE(program.GetRegistry().SaveTagsFile(path.c_str()));
        EXPECT_GT(g_halfWritten, 0u);
        // A failed save leaves neither the temporary file nor a backup behind.
        EXPECT_EQ(std::vector<std::string>{kTagsName}, FolderEntries());
        // The user's bytes at the path are unchanged, whether the save would have replaced them or
        // kept them as a backup.
        EXPECT_TRUE(c.bytes == ReadWholeFile(path));
    }
}

TEST_F(TagsFile, ABackupIsNeverReplaced)
{
    // Each start that finds a broken file and each close keep one more backup.
    const std::string older = "an older backup";
    // An existing ".bak" is never written over; later backups take the next free number.
    scratch.AddFile(kTagsName + ".bak", older);
    for (int start = 0; start < 2; ++start) {
        const std::string broken = "<tags><tag id=\"0x0202829d\"><title>Edit " + std::to_string(start) + "</title>";
        scratch.AddFile(kTagsName, broken);
        CTavLibrary program;
        EXPECT_FALSE(program.GetRegistry().LoadTagsFile(path.c_str()));
        ASSERT_TRUE(program.GetRegistry().SaveTagsFile(path.c_str()));
        // start 0 gives ".bak2" and start 1 gives ".bak3", since ".bak" is taken.
        EXPECT_TRUE(broken == ReadWholeFile(path + ".bak" + std::to_string(start + 2)));
        // Saved again in the same run, the new file is the program's own: replaced, not kept.
        ASSERT_TRUE(program.GetRegistry().SaveTagsFile(path.c_str()));
    }
    // The older backup is unchanged after both runs.
    EXPECT_EQ(older, ReadWholeFile(path + ".bak"));
    std::vector<std::string> expected = {"ExifKorvi.tags", "ExifKorvi.tags.bak", "ExifKorvi.tags.bak2",
                                         "ExifKorvi.tags.bak3"};
    EXPECT_EQ(expected, FolderEntries());
}

// The Exif containers the image reader adds for the dependency's further directories are no
// definitions: the file stays the registry's, whatever files were viewed.
TEST_F(TagsFile, ContainersTheReaderAddsAreLeftOut)
{
    const std::string fresh = SavedBy([](CTavLibrary&) {});
    const std::string afterViewing = SavedBy([](CTavLibrary& library) {
        CTagsRegNodeContainer* exif = static_cast<CTagsRegNodeContainer*>(library.FindNodeById(2));
        // These containers are added as the image reader adds them while viewing files.
        exif->AddChild(new CTagsRegNodeContainer(exif, kFirstExtraExifDirectory, "Image3", nullptr));
        exif->AddChild(new CTagsRegNodeContainer(exif, 60, "CanonFi", nullptr));
        // Id 0x023C is group 2 with container 0x3C = 60, the container added just above.
        EXPECT_NE(nullptr, library.FindNodeById(0x023C));
    });
    // The added containers change nothing in the saved bytes.
    EXPECT_TRUE(fresh == afterViewing);
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadEntries(afterViewing, entries));
    EXPECT_EQ(kRegistryNodes, entries.size());
}

TEST_F(TagsFile, AFileThatDoesNotParseIsKeptAsABackup)
{
    // The bare "&" makes the document not well-formed.
    const std::string edited =
        TagsDocument("<tag id=\"0x0202829d\"><title>Aperture & more</title></tag>\n");
    scratch.AddFile(kTagsName, edited);

    CTavLibrary library;
    EXPECT_FALSE(library.GetRegistry().LoadTagsFile(path.c_str()));
    ASSERT_TRUE(library.GetRegistry().SaveTagsFile(path.c_str()));
    // The file that did not parse is kept byte for byte as ".bak", and a full new file replaces
    // it.
    EXPECT_EQ(edited, ReadWholeFile(path + ".bak"));
    std::vector<Entry> entries;
    EXPECT_TRUE(ReadEntries(ReadWholeFile(path), entries));
    EXPECT_EQ(kRegistryNodes, entries.size());
    EXPECT_FALSE(Exists(path + ".tmp"));

    // A file that parses is replaced without a backup.
    DeleteFileA((path + ".bak").c_str());
    // The second save in the same run finds the program's own file, which parses, so no ".bak"
    // appears again.
    ASSERT_TRUE(library.GetRegistry().SaveTagsFile(path.c_str()));
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(TagsFile, AFileThatCannotBeMovedAsideIsNotOverwritten)
{
    const std::string edited = "<tags><tag id=\"0x0202829d\"><title>Aperture</title>";
    scratch.AddFile(kTagsName, edited);
    // Share mode 0 keeps the file from being opened or moved by the save while the handle is held.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    CTavLibrary library;
    // The save fails without touching the user's file and leaves no temporary file or backup.
    EXPECT_FALSE(library.GetRegistry().SaveTagsFile(path.c_str()));
    CloseHandle(held);
    EXPECT_EQ(edited, ReadWholeFile(path));
    EXPECT_FALSE(Exists(path + ".bak"));
    EXPECT_FALSE(Exists(path + ".tmp"));
}

TEST_F(TagsFile, SavingWhereNoFileCanBeWritten)
{
    CTavLibrary library;
    // The folder does not exist, so not even the temporary file can be created.
    std::string missing = scratch.PathOf("no such folder\\ExifKorvi.tags");
    EXPECT_FALSE(library.GetRegistry().SaveTagsFile(missing.c_str()));
    EXPECT_FALSE(Exists(missing + ".tmp"));
    EXPECT_FALSE(library.GetRegistry().SaveTagsFile(""));
}

TEST_F(TagsFile, WritesOnlyValidUtf8AndCharactersXmlCanHold)
{
    // Names in the code page, as a builder might give them.
    CTagsRegistryServer server;
    // The registry is built from the root with only these names, so the file holds exactly two
    // containers and one tag.
    server.ResetCurrent(server.FindNodeByPath("/"));
    server.PushContainer(server.AddContainer(1, "Caf\xe9"));
    server.PushContainer(server.AddContainer(1, "Men\xfc"));
    // The names are code-page bytes above 0x7F; the description holds the control bytes 0x07, 0x0B
    // and 0x0C.
    CTagsRegNodeTag* tag = server.AddTag(1, "Gr\xf6\xdf" "e", 2, 0, 0, 0, "Bell\x07 and\x0b feed\x0c");
    // The title holds 0x01 and 0x1F, which XML cannot carry, next to a tab and 0x7F, which it can.
    tag->SetTitle("A\x01" "B\x1f" "C\tD\x7f" "E");
    server.PopContainer();
    server.PopContainer();

    ASSERT_TRUE(server.SaveTagsFile(path.c_str()));
    std::string bytes = ReadWholeFile(path);
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadEntries(bytes, entries));
    ASSERT_EQ(3u, entries.size());
    // Each code-page name is written as its UTF-8 form.
    EXPECT_EQ("/Caf\xc3\xa9", entries[0].name);
    EXPECT_EQ("/Caf\xc3\xa9/Men\xc3\xbc/Gr\xc3\xb6\xc3\x9f" "e", entries[2].name);
    EXPECT_EQ("0x01010001", entries[2].id);
    // Control characters below 0x20 other than tab are dropped; tab and 0x7F stay.
    EXPECT_EQ("ABC\tD\x7f" "E", entries[2].title);
    EXPECT_EQ("Bell and feed", entries[2].description);

    // A second registry built from the same names without titles, to show the written entry loads
    // back onto the matching node by its id.
    CTagsRegistryServer other;
    other.ResetCurrent(other.FindNodeByPath("/"));
    other.PushContainer(other.AddContainer(1, "Caf\xe9"));
    other.PushContainer(other.AddContainer(1, "Men\xfc"));
    other.AddTag(1, "Gr\xf6\xdf" "e", 2, 0, 0, 0);
    other.PopContainer();
    other.PopContainer();
    ASSERT_TRUE(other.LoadTagsFile(path.c_str()));
    CTagsRegNode* loaded = other.FindNodeByIds(3, 1, 1, 1);
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("ABC\tD\x7f" "E", loaded->GetTitle());
    EXPECT_STREQ("Bell and feed", loaded->GetDescription());
}

// The tool writes the file of a fresh start; the library reads it and writes it back alike.
TEST_F(TagsFile, TavdumpWritesAFileThatLoadsBackUnchanged)
{
    // The tool's path is turned into its DOS form before it is quoted on the command line.
    std::string tool = korvi_test::DosPath(KORVI_TAVDUMP);
    ASSERT_TRUE(Exists(tool)) << tool;

    auto run = [&](const std::string& arguments) -> DWORD {
        // Each run may take up to 60,000 ms; only the exit code is used.
        return korvi_test::RunChild("\"" + tool + "\" " + arguments, 60000).exitCode;
    };

    // Exit code 0 on a successful write.
    ASSERT_EQ(0u, run("--tags-out \"" + path + "\""));
    std::string written = ReadWholeFile(path);
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadEntries(written, entries));
    EXPECT_EQ(kRegistryNodes, entries.size());

    CTavLibrary library;
    ASSERT_TRUE(library.GetRegistry().LoadTagsFile(path.c_str()));
    std::string again = path + ".2";
    ASSERT_TRUE(library.GetRegistry().SaveTagsFile(again.c_str()));
    // The library's save of what it loaded matches the tool's bytes exactly.
    EXPECT_TRUE(written == ReadWholeFile(again));

    // An unknown option gives exit code 2, and a path in a folder that does not exist gives 1.
    EXPECT_EQ(2u, run("--no-such-option"));
    EXPECT_EQ(1u, run("--tags-out \"" + scratch.PathOf("missing\\x.tags") + "\""));
}

}  // namespace
