// tavdump over the whole samples folder as one process: it ends, in time, lists every file the
// dependency reads and gives one clean error line for each file it cannot open or parse; its
// thumbnail lines on crafted files; a ".tags" file loaded and written as at a start and a close.
#include "metadata/image/image_fixtures.h"
#include "platform/imaging/fixtures.h"
#include "support/child_process.h"
#include "support/gtest.h"
#include "support/registry_facts.h"
#include "support/samples.h"
#include "support/temp_folder.h"

#include <windows.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A run of the tool, with what it wrote to its standard output.
struct ToolRun : korvi_test::ChildRun {
    std::string output;
};

// Runs the tool with the arguments (wide, so that any file name goes through), its standard
// output into a file.
ToolRun RunTool(const std::u16string& arguments, DWORD timeout)
{
    ToolRun run;
    korvi_test::TempFolder scratch;
    const std::string outPath = scratch.PathOf("output.txt");
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return run;

    std::string tool = korvi_test::DosPath(KORVI_TAVDUMP);
    std::u16string commandLine = u"\"";
    for (char ch : tool)
        commandLine += static_cast<char16_t>(static_cast<unsigned char>(ch));
    commandLine += u"\" " + arguments;
    static_cast<korvi_test::ChildRun&>(run) = korvi_test::RunChild(commandLine, timeout, nullptr, out);
    CloseHandle(out);
    run.output = korvi_test::ReadWholeFile(outPath);
    return run;
}

std::u16string Utf8ToWide(const std::string& text)
{
    int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(size > 0 ? size : 0), u'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                            reinterpret_cast<WCHAR*>(&wide[0]), size);
    return wide;
}

struct Sample {
    std::string name;  // UTF-8
    bool readable = false;
};

std::vector<Sample> LoadManifest()
{
    std::vector<Sample> samples;
    std::istringstream lines(korvi_test::ReadWholeFile(korvi_test::SamplePath("MANIFEST.tsv")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream columns(line);
        while (std::getline(columns, field, '\t'))
            fields.push_back(field);
        if (fields.size() >= 14)
            samples.push_back({fields[0], fields[13] == "yes"});
    }
    return samples;
}

// Whether Wine sees the file under its UTF-8 name: not when the locale is no UTF-8 one.
bool CanBeNamed(const std::u16string& dosPath)
{
    return GetFileAttributesW(reinterpret_cast<const WCHAR*>(dosPath.c_str())) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(Tavdump, ListsEverySampleInOneProcess)
{
    KORVI_REQUIRE_SAMPLES();
    std::vector<Sample> samples = LoadManifest();
    ASSERT_GT(samples.size(), 50u);

    // Unix paths for half of the files and DOS paths for the other half: both are taken.
    std::string dosFolder = korvi_test::SamplesDir();
    ASSERT_EQ(dosFolder.compare(0, 3, "Z:\\"), 0) << dosFolder;
    std::string unixFolder = dosFolder.substr(2);
    for (char& ch : unixFolder)
        if (ch == '\\')
            ch = '/';
    std::u16string arguments;
    std::map<std::string, bool> expected;  // shown path -> whether the dependency reads it
    for (size_t i = 0; i < samples.size(); ++i) {
        std::string dos = dosFolder + "\\" + samples[i].name;
        if (!CanBeNamed(Utf8ToWide(dos))) {
            std::printf("note: %s cannot be named in this locale; it is left out\n", samples[i].name.c_str());
            continue;
        }
        std::string shown = i % 2 ? unixFolder + "/" + samples[i].name : dos;
        arguments += u" \"" + Utf8ToWide(shown) + u"\"";
        expected[shown] = samples[i].readable;
    }
    std::string missing = dosFolder + "\\no-such-file.jpg";
    arguments += u" \"" + Utf8ToWide(missing) + u"\"";

    ToolRun run = RunTool(arguments, 120000);
    ASSERT_TRUE(run.ended) << "tavdump did not end";
    EXPECT_EQ(run.exitCode, 1u) << "some samples cannot be read";

    std::map<std::string, int> listed;
    std::map<std::string, std::string> errors;
    std::string current;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 3, "== ") == 0) {
            current = line.substr(3);
            EXPECT_EQ(listed.count(current), 0u) << current;
            listed[current] = 0;
        } else if (line.compare(0, 3, "!! ") == 0) {
            size_t colon = line.rfind(": 0x");
            ASSERT_NE(colon, std::string::npos) << line;
            std::string path = line.substr(3, colon - 3);
            EXPECT_EQ(line.size() > colon + 14 && line[colon + 12] == ' ', true) << line;
            errors[path] = line.substr(colon + 2, 10);
        } else {
            // One item: id, path or key, title, display text.
            ASSERT_FALSE(current.empty()) << line;
            size_t tabs = 0;
            for (char ch : line)
                tabs += ch == '\t';
            EXPECT_EQ(tabs, 3u) << line;
            EXPECT_EQ(line.compare(0, 2, "0x"), 0) << line;
            ++listed[current];
        }
    }

    for (const auto& [path, readable] : expected) {
        SCOPED_TRACE(path);
        if (readable) {
            ASSERT_EQ(listed.count(path), 1u);
            EXPECT_GE(listed[path], 8);
            EXPECT_EQ(errors.count(path), 0u) << errors[path];
        } else {
            ASSERT_EQ(errors.count(path), 1u);
            EXPECT_EQ(errors[path].compare(0, 6, "0x8004"), 0) << errors[path];
            // Recognised but not parsed: the file's own 8 items come first.
            if (listed.count(path)) {
                EXPECT_EQ(listed[path], 8);
            }
        }
    }
    EXPECT_EQ(errors[missing], "0x80070002");
    EXPECT_EQ(listed.count(missing), 0u);
}

namespace {

std::u16string Quoted(const std::string& text)
{
    return u"\"" + Utf8ToWide(text) + u"\" ";
}

}  // namespace

TEST(Tavdump, OneThumbnailLinePerFile)
{
    using image_test::JpegWithExifThumbnail;
    using imaging_test::JpegKind;
    using imaging_test::SmallJpegDeclaring;
    const imaging_test::Rgb grey = {90, 90, 90};
    // A picture of a few hundred bytes whose frame says 8000 x 8000, cut after its first scan.
    const std::vector<uint8_t> nearlyEmpty =
        imaging_test::FirstScanOnly(SmallJpegDeclaring(8000, 8000, JpegKind::Progressive, grey));

    korvi_test::TempFolder folder;
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        const char* line;
    } files[] = {
        {"exif.jpg", JpegWithExifThumbnail(imaging_test::EncodeJpeg(160, 120, imaging_test::Solid(grey))), "exif 160 x 120"},
        {"plain.jpg", image_test::PlainJpeg(64, 48), "picture 160 x 120; exif: no EXIF thumbnail"},
        // A picture of extreme aspect keeps a side of one pixel.
        {"wide.jpg", imaging_test::EncodeJpeg(10000, 1, imaging_test::Solid(grey)),
         "picture 160 x 1; exif: no EXIF thumbnail"},
        {"progressive-5792.jpg", JpegWithExifThumbnail(SmallJpegDeclaring(5792, 5792, JpegKind::Progressive, grey)),
         "picture 160 x 120; exif: picture larger than the bound"},
        {"arithmetic-5792.jpg", JpegWithExifThumbnail(SmallJpegDeclaring(5792, 5792, JpegKind::Arithmetic, grey)),
         "picture 160 x 120; exif: picture larger than the bound"},
        {"baseline-6000.jpg", JpegWithExifThumbnail(SmallJpegDeclaring(6000, 6000, JpegKind::Baseline, grey)),
         "picture 160 x 120; exif: picture larger than the bound"},
        {"nearly-empty.jpg", nearlyEmpty, "none; exif: no EXIF thumbnail; picture: JPEG data ended early"},
        // A few bytes that declare a huge picture are refused, or within the budget decoded reduced.
        {"arithmetic-46000.jpg", SmallJpegDeclaring(46000, 46000, JpegKind::Arithmetic, grey),
         "none; exif: no EXIF thumbnail; picture: picture too large"},
        {"fax-5792.tif",
         imaging_test::EncodeTiff(5792, 5792, imaging_test::Solid(grey), imaging_test::TiffKind::Fax),
         "picture 160 x 160; exif: no EXIF thumbnail"},
        {"cut-strip.tif", imaging_test::HandMadeTiff(5000, 5000, 100),
         "none; exif: no EXIF thumbnail; picture: TIFF data ended early"},
    };
    std::u16string arguments = u"--thumbnails ";
    std::string expected;
    for (const auto& f : files) {
        std::string path = folder.AddFile(f.name, f.bytes);
        arguments += Quoted(path);
        expected += path + "\t" + f.line + "\n";
    }
    const std::string original = korvi_test::ReadWholeFile(folder.PathOf("exif.jpg"));

    ToolRun run = RunTool(arguments, 60000);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u) << "one file has no thumbnail";
    EXPECT_EQ(run.output, expected);
    EXPECT_TRUE(original == korvi_test::ReadWholeFile(folder.PathOf("exif.jpg"))) << "image files are only read";
}

// --tags-in and --tags-out on the same file are the program's start and close.
TEST(Tavdump, TagsInAndOutAreAStartAndAClose)
{
    korvi_test::TempFolder folder;
    const std::string path = folder.PathOf("Korvi.tags");
    auto startAndClose = [&](const std::u16string& between) {
        return RunTool(u"--tags-in " + Quoted(path) + between + u"--tags-out " + Quoted(path), 60000);
    };

    ToolRun first = startAndClose(u"");
    EXPECT_EQ(first.exitCode, 1u) << "there was nothing to load";
    EXPECT_EQ(first.output, "tags-in " + path + ": no file\n");
    std::string written = korvi_test::ReadWholeFile(path);
    EXPECT_EQ(korvi_test::CountOf(written, "<tag id="), korvi_test::kRegistryNodes);

    // The user's own title survives, byte for byte; files read in between add nothing, though
    // the reader makes containers for the dependency's further directories (CanonFi).
    size_t at = written.find("<name>/Exif/Photo/FNumber</name>\n    <title></title>");
    ASSERT_NE(at, std::string::npos);
    written.insert(written.find("</title>", at), "Blende &amp; mehr");
    folder.AddFile("Korvi.tags", written);
    std::u16string between;
    if (!korvi_test::SamplesDir().empty())
        between = Quoted(korvi_test::SamplePath("exifr_canon-dslr.jpg"));
    ToolRun again = startAndClose(between);
    EXPECT_EQ(again.exitCode, 0u);
    EXPECT_EQ(again.output.compare(0, again.output.find('\n') + 1, "tags-in " + path + ": loaded\n"), 0) << again.output;
    if (!between.empty()) {
        EXPECT_NE(again.output.find("/Exif/CanonFi/"), std::string::npos);
    }
    EXPECT_TRUE(written == korvi_test::ReadWholeFile(path));

    // A file that is no tags file is kept as a backup.
    const std::string broken = written.substr(0, written.size() / 2);
    folder.AddFile("Korvi.tags", broken);
    ToolRun third = startAndClose(u"");
    EXPECT_EQ(third.exitCode, 1u);
    EXPECT_EQ(third.output, "tags-in " + path + ": not a tags file\n");
    EXPECT_TRUE(broken == korvi_test::ReadWholeFile(path + ".bak"));
    EXPECT_EQ(korvi_test::CountOf(korvi_test::ReadWholeFile(path), "<tag id="), korvi_test::kRegistryNodes);
}
