// tavdump over the whole samples folder as one process: it ends, in time, lists every file the
// dependency reads and gives one clean error line for each file it cannot open or parse.
#include "support/child_process.h"
#include "support/gtest.h"
#include "support/samples.h"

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
    char temp[MAX_PATH];
    char outPath[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    GetTempFileNameA(temp, "tvd", 0, outPath);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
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
    DeleteFileA(outPath);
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
