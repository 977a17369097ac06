// Result codes, memory I/O and the file read into memory, on fixtures written into the temporary
// folder.
#include "metadata/image/tav_io.h"
#include "metadata/image/tav_result.h"
#include "metadata/values/tav_var.h"
#include "image_fixtures.h"
#include "platform/imaging/jpeg_markers.h"

#include "support/gtest.h"
#include "support/scoped_override.h"
#include "support/temp_folder.h"

#include <unistd.h>

#include <set>
#include <string>
#include <vector>

using namespace TAVLib;

namespace {

HRESULT Win32(DWORD error)
{
    return HRESULT_FROM_WIN32(error);
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opens the file beside the object under test; INVALID_HANDLE_VALUE when refused.
HANDLE OpenOther(const std::string& path, DWORD access, DWORD share)
{
    return CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

std::u16string Wide(const std::string& text)
{
    int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::u16string wide(static_cast<size_t>(size > 0 ? size : 1), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, reinterpret_cast<WCHAR*>(&wide[0]), size);
    wide.resize(wide.size() - 1);
    return wide;
}

const WCHAR* W(const std::u16string& text)
{
    return reinterpret_cast<const WCHAR*>(text.c_str());
}

bool CreateLongDirectory(const std::string& path)
{
    return CreateDirectoryW(W(u"\\\\?\\" + Wide(path)), nullptr) != FALSE;
}

FILETIME MakeFileTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME system = {};
    system.wYear = year;
    system.wMonth = month;
    system.wDay = day;
    system.wHour = hour;
    system.wMinute = minute;
    system.wSecond = second;
    FILETIME time = {};
    SystemTimeToFileTime(&system, &time);
    return time;
}

ULONGLONG Ticks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Cuts the file as a Linux program would, whoever holds it open: Win32 share modes do not stop it.
bool CutFile(const std::string& path, off_t size)
{
    char* unixPath = wine_get_unix_file_name(W(Wide(path)));
    bool cut = unixPath && truncate(unixPath, size) == 0;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return cut;
}

// A JPEG as far as its metadata part goes: the start of image, segments of the given lengths
// (their data 0x11 bytes), the start of scan, then `scan` bytes of picture data and the end.
std::vector<BYTE> JpegOfSegments(const std::vector<WORD>& lengths, size_t scan)
{
    using namespace jpeg_marker;
    std::vector<BYTE> bytes = {kPrefix, kSoi};
    for (WORD length : lengths) {
        bytes.insert(bytes.end(), {kPrefix, kApp1, static_cast<BYTE>(length >> 8), static_cast<BYTE>(length)});
        bytes.insert(bytes.end(), length - 2u, 0x11);
    }
    bytes.insert(bytes.end(), {kPrefix, kSos, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0});
    bytes.insert(bytes.end(), scan, 0x22);
    bytes.insert(bytes.end(), {kPrefix, kEoi});
    return bytes;
}

// A fresh folder in the temporary folder for each test, removed with all it holds once the
// current directory is out of it again.
class TavMemFileIoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char current[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, current);
        m_savedDirectory = current;
    }

    void TearDown() override { SetCurrentDirectoryA(m_savedDirectory.c_str()); }

    std::string Fixture(const char* name, const std::vector<BYTE>& bytes)
    {
        return m_folder.AddFile(name, bytes);
    }

    // A sparse file of the given size; "" when the file system refuses one.
    std::string SparseFixture(const char* name, ULONGLONG size) { return m_folder.AddSparseFile(name, size); }

    korvi_test::TempFolder m_folder;
    std::string m_savedDirectory;
};

}  // namespace

TEST(TavResultTest, OwnCodesHaveTheirValuesTextsAndAreFailures)
{
    struct Case {
        HRESULT code;
        unsigned value;
    };
    const Case cases[] = {
        {META_E_NOT_OPEN, 0x80040250u},       {META_E_ALREADY_OPEN, 0x80040251u},
        {META_E_NO_BUFFER, 0x80040252u},      {META_E_FILE_TOO_LARGE, 0x80040253u},
        {META_E_FILE_CHANGED, 0x80040254u},   {META_E_UNKNOWN_FORMAT, 0x80040262u},
        {META_E_READ_FAILED, 0x80040271u},
        {META_E_BUFFER, 0x80040300u},         {META_E_DECODE_FAILED, 0x80040301u},
    };
    std::set<std::string> texts;
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<unsigned>(c.code), c.value);
        EXPECT_LT(c.code, 0) << std::hex << c.value;
        CString text = GetResultMessage(c.code);
        EXPECT_FALSE(text.IsEmpty()) << std::hex << c.value;
        EXPECT_EQ(text.Find("Unknown error"), -1) << text.GetString();
        texts.insert(text.GetString());
    }
    EXPECT_EQ(texts.size(), std::size(cases)) << "each code has its own text";
}

TEST(TavResultTest, SystemCodesGetTheSystemTextAndOthersAnUnknownText)
{
    CString missing = GetResultMessage(Win32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(missing.IsEmpty());
    EXPECT_EQ(missing.Find("Unknown error"), -1) << missing.GetString();
    EXPECT_EQ(missing.Find('\n'), -1);

    EXPECT_STREQ(GetResultMessage(static_cast<HRESULT>(0x80049999u)), "Unknown error: 80049999");
}

TEST(TavResultTest, LastErrorBecomesAFailureEvenWhenNoneWasSet)
{
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(HResultFromLastError(), Win32(ERROR_ACCESS_DENIED));
    EXPECT_EQ(static_cast<unsigned>(HResultFromLastError()), 0x80070005u);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(HResultFromLastError(), E_FAIL);
}

TEST(TavMemIoTest, OpenNeedsABlock)
{
    BYTE bytes[4] = {1, 2, 3, 4};
    struct Case {
        BYTE* data;
        DWORD size;
        HRESULT expected;
    };
    const Case cases[] = {
        {nullptr, 4, META_E_NO_BUFFER},
        {bytes, 0, META_E_NO_BUFFER},
        {nullptr, 0, META_E_NO_BUFFER},
        {bytes, 4, S_OK},
    };
    for (const Case& c : cases) {
        CTavMemIo io(c.data, c.size);
        EXPECT_EQ(io.Open(TavIoRead), c.expected) << c.size;
        EXPECT_EQ(io.IsOpen(), c.expected == S_OK ? TRUE : FALSE);
    }
}

TEST(TavMemIoTest, OpenTwiceFailsAndCloseForgetsTheBlock)
{
    BYTE bytes[3] = {7, 8, 9};
    CTavMemIo io(bytes, 3);
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    EXPECT_EQ(io.Open(TavIoRead), META_E_ALREADY_OPEN);
    EXPECT_TRUE(io.IsOpen());
    EXPECT_EQ(io.GetData(), bytes);
    EXPECT_EQ(io.GetSize(), 3u);

    io.Close();
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetData(), nullptr);
    EXPECT_EQ(io.GetSize(), 0u);
    EXPECT_EQ(io.Open(TavIoRead), META_E_NO_BUFFER);
    EXPECT_EQ(bytes[0], 7) << "the block is not the object's to free";
}

TEST_F(TavMemFileIoTest, ReadsAFileWhole)
{
    std::vector<BYTE> bytes(300000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + i / 256);
    std::string path = Fixture("data.bin", bytes);

    CTavMemFileIo io(path.c_str());
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    EXPECT_TRUE(io.IsOpen());
    ASSERT_NE(io.GetData(), nullptr);
    ASSERT_EQ(io.GetSize(), bytes.size());
    EXPECT_EQ(io.GetFileSize(), bytes.size());
    EXPECT_EQ(memcmp(io.GetData(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(io.ReadWhole(), S_OK);
    EXPECT_EQ(io.GetSize(), bytes.size());

    EXPECT_EQ(io.Open(TavIoRead), META_E_ALREADY_OPEN);
    EXPECT_TRUE(io.IsOpen());
    EXPECT_EQ(io.GetSize(), bytes.size());
}

// A JPEG is read as far as the dependency reads its metadata, the rest when it is asked for.
TEST_F(TavMemFileIoTest, AJpegIsReadUpToItsPictureData)
{
    const size_t readAhead = 64u << 10;
    std::vector<BYTE> fill = JpegOfSegments({20, 30}, 0);
    fill.resize(fill.size() - 12);  // no start of scan: the segments end in a long run of zeros
    fill.insert(fill.end(), 3u << 20, 0);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        size_t heldAtMost;  // what Open holds
    } cases[] = {
        {"segments, then a long scan", JpegOfSegments({20, 65535, 65535, 30}, 1u << 20), 2 + 20 + 2 * 65535 + 30 + 4 + readAhead},
        {"a small file", JpegOfSegments({20}, 100), 150},
        // The dependency would look for the next marker through all of them.
        {"a run of zeros where a marker belongs", fill, 2 + 50 + (1u << 20) + readAhead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Fixture("segments.jpg", c.bytes);
        CTavMemFileIo io(path.c_str());
        ASSERT_EQ(io.Open(TavIoRead), S_OK);
        EXPECT_EQ(io.GetFileSize(), c.bytes.size());
        EXPECT_LE(io.GetSize(), c.heldAtMost);
        EXPECT_EQ(memcmp(io.GetData(), c.bytes.data(), io.GetSize()), 0);
        ASSERT_EQ(io.ReadWhole(), S_OK);
        ASSERT_EQ(io.GetSize(), c.bytes.size());
        EXPECT_EQ(memcmp(io.GetData(), c.bytes.data(), c.bytes.size()), 0);
    }
}

// A large TIFF structure is read without its pictures, which the dependency never reads for the
// tags: each part read is at its offset, the rest zeros until the whole is asked for. The EXIF
// thumbnail's pictures, and pictures too small to matter, are read with the rest.
TEST_F(TavMemFileIoTest, ALargeTiffIsReadWithoutItsPictures)
{
    korvi_test::ScopedOverride<DWORD> plan(CTavMemFileIo::s_planAbove, 0);
    struct Case {
        const char* what;
        image_test::ScanTiff tiff;
        bool pictureLeft;  // the picture is not read at first
    } cases[] = {
        {"a scan with a thumbnail", image_test::ScanTiffOf(1000, 300, 16, true), true},
        {"a scan in one strip", image_test::ScanTiffOf(1000, 300, 300, false), true},
        {"a small picture", image_test::ScanTiffOf(100, 50, 8, true), false},
        {"a layered file", image_test::LayeredTiffOf(1u << 20, kTavMaxKeptElements + 1, false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes = c.tiff.head;
        while (bytes.size() < c.tiff.size)
            bytes.push_back(static_cast<BYTE>(0x40 + bytes.size() % 97));
        std::string path = Fixture("scan.tif", bytes);
        CTavMemFileIo io(path.c_str());
        ASSERT_EQ(io.Open(TavIoRead), S_OK);
        ASSERT_EQ(io.GetSize(), bytes.size());
        EXPECT_FALSE(io.IsTooLarge());
        ULONGLONG held = 0;
        for (const CTavSpan& span : io.GetHeld())
            held += span.end - span.begin;
        EXPECT_EQ(memcmp(io.GetData(), bytes.data(), c.tiff.head.size()), 0) << "directories, values, thumbnail";
        if (c.pictureLeft) {
            EXPECT_LT(held, c.tiff.head.size() + 4096) << "no more than the page the pictures start in";
            EXPECT_EQ(io.GetData()[bytes.size() - 1], 0) << "not read";
        } else {
            EXPECT_EQ(held, bytes.size());
        }
        ASSERT_EQ(io.ReadWhole(), S_OK);
        EXPECT_EQ(memcmp(io.GetData(), bytes.data(), bytes.size()), 0);
        ASSERT_EQ(io.GetHeld().size(), 1u);
        EXPECT_EQ(io.GetHeld()[0].end, bytes.size());
    }
}

// A Linux program may cut a file while it is read: the read fails, and nothing reads past the end.
TEST_F(TavMemFileIoTest, AFileCutWhileItIsReadFailsCleanly)
{
    std::vector<BYTE> plain(200000, 0x33);
    std::string plainPath = Fixture("cut.bin", plain);
    {
        // Cut between the open, which took the size, and the read.
        static std::string s_path;
        s_path = plainPath;
        korvi_test::ScopedOverride<void (*)(HANDLE, DWORD)> cut(
            CTavMemFileIo::s_beforeRead, [](HANDLE, DWORD) { CutFile(s_path, 1000); });
        CTavMemFileIo io(plainPath.c_str());
        EXPECT_EQ(io.Open(TavIoRead), META_E_FILE_CHANGED);
        EXPECT_FALSE(io.IsOpen());
        EXPECT_EQ(io.GetData(), nullptr);
        EXPECT_EQ(io.GetSize(), 0u);
    }

    // Cut after a JPEG's metadata part was read, before the rest of it.
    std::vector<BYTE> jpeg = JpegOfSegments({40}, 1u << 20);
    std::string jpegPath = Fixture("cut.jpg", jpeg);
    CTavMemFileIo io(jpegPath.c_str());
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    DWORD held = io.GetSize();
    ASSERT_LT(held, jpeg.size());
    ASSERT_TRUE(CutFile(jpegPath, static_cast<off_t>(held + 10)));
    EXPECT_EQ(io.ReadWhole(), META_E_FILE_CHANGED);
    EXPECT_TRUE(io.IsOpen());
    EXPECT_LE(io.GetSize(), held + 10) << "only the bytes the file still has";
    io.Close();
    EXPECT_TRUE(korvi_test::IsFileFree(jpegPath));
}

TEST_F(TavMemFileIoTest, CloseFreesTheBytesAndReleasesTheFile)
{
    std::string path = Fixture("close.bin", std::vector<BYTE>(5000, 0x5A));
    CTavMemFileIo io(path.c_str());
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    EXPECT_FALSE(korvi_test::IsFileFree(path)) << "held while open";

    io.Close();
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetData(), nullptr);
    EXPECT_EQ(io.GetSize(), 0u);
    EXPECT_EQ(io.GetFileSize(), 0u);
    EXPECT_EQ(io.ReadWhole(), META_E_NOT_OPEN);
    EXPECT_TRUE(korvi_test::IsFileFree(path));

    io.Close();
    EXPECT_FALSE(io.IsOpen());

    // The same object opens again.
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    EXPECT_EQ(io.GetSize(), 5000u);
    EXPECT_EQ(io.GetData()[4999], 0x5A);
}

TEST_F(TavMemFileIoTest, DestroyingAnOpenObjectReleasesEverything)
{
    std::string path = Fixture("destroy.bin", std::vector<BYTE>(100, 1));
    {
        CTavMemFileIo io(path.c_str());
        ASSERT_EQ(io.Open(TavIoRead), S_OK);
    }
    EXPECT_TRUE(korvi_test::IsFileFree(path));
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST_F(TavMemFileIoTest, EmptyFileCannotBeRead)
{
    std::string path = Fixture("empty.jpg", {});
    CTavMemFileIo io(path.c_str());
    EXPECT_EQ(io.Open(TavIoRead), Win32(ERROR_FILE_INVALID));
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetData(), nullptr);
    EXPECT_EQ(io.GetSize(), 0u);

    // A failed open may keep the file until the close; opening again must not lose that handle.
    EXPECT_EQ(io.Open(TavIoRead), Win32(ERROR_FILE_INVALID));
    io.Close();
    EXPECT_TRUE(korvi_test::IsFileFree(path));
}

TEST_F(TavMemFileIoTest, MissingPathsFailAndCreateNothing)
{
    struct Case {
        std::string path;
        HRESULT expected;
    };
    const Case cases[] = {
        {m_folder.PathOf("missing.jpg"), Win32(ERROR_FILE_NOT_FOUND)},
        {m_folder.PathOf("no-such-folder\\missing.jpg"), Win32(ERROR_PATH_NOT_FOUND)},
    };
    for (const Case& c : cases) {
        CTavMemFileIo io(c.path.c_str());
        EXPECT_EQ(io.Open(TavIoRead), c.expected) << c.path;
        EXPECT_FALSE(io.IsOpen());
        EXPECT_EQ(io.GetData(), nullptr);
        EXPECT_FALSE(FileExists(c.path)) << c.path;
        FILETIME none = io.GetLastWriteTime();
        EXPECT_EQ(Ticks(none), 0u);
    }
}

TEST_F(TavMemFileIoTest, FolderCannotBeOpened)
{
    CTavMemFileIo io(m_folder.Path().c_str());
    HRESULT result = io.Open(TavIoRead);
    EXPECT_EQ(result, Win32(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(io.IsOpen());
}

TEST_F(TavMemFileIoTest, OpensOnlyBesideReaders)
{
    std::string path = Fixture("shared.bin", std::vector<BYTE>(64, 3));
    struct Case {
        const char* what;
        DWORD access;
        DWORD share;
        HRESULT expected;
    };
    const Case cases[] = {
        {"a writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
         Win32(ERROR_SHARING_VIOLATION)},
        {"a reader that shares nothing", GENERIC_READ, 0, Win32(ERROR_SHARING_VIOLATION)},
        {"a reader sharing reads", GENERIC_READ, FILE_SHARE_READ, S_OK},
    };
    for (const Case& c : cases) {
        HANDLE other = OpenOther(path, c.access, c.share);
        ASSERT_NE(other, INVALID_HANDLE_VALUE) << c.what;
        CTavMemFileIo io(path.c_str());
        EXPECT_EQ(io.Open(TavIoRead), c.expected) << c.what;
        EXPECT_EQ(io.IsOpen(), c.expected == S_OK ? TRUE : FALSE) << c.what;
        io.Close();
        CloseHandle(other);
    }
}

TEST_F(TavMemFileIoTest, TimeStampsComeFromTheHeldFile)
{
    std::string path = Fixture("times.jpg", std::vector<BYTE>(10, 0));
    const FILETIME written = MakeFileTime(2009, 6, 1, 12, 34, 56);
    const FILETIME accessed = MakeFileTime(2010, 1, 2, 3, 4, 5);
    {
        HANDLE file = OpenOther(path, GENERIC_WRITE, 0);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetFileTime(file, nullptr, &accessed, &written));
        CloseHandle(file);
    }

    CTavMemFileIo io(path.c_str());
    EXPECT_EQ(Ticks(io.GetLastWriteTime()), 0u) << "no file held yet";
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    EXPECT_EQ(Ticks(io.GetLastWriteTime()), Ticks(written));
    // Mapping the file may move its access time (relatime), so only its presence is certain.
    EXPECT_NE(Ticks(io.GetLastAccessTime()), 0u);
    EXPECT_NE(Ticks(io.GetCreationTime()), 0u);
    FILETIME creation, lastAccess, lastWrite;
    io.GetTimes(creation, lastAccess, lastWrite);
    EXPECT_EQ(Ticks(lastWrite), Ticks(written));
    EXPECT_EQ(Ticks(creation), Ticks(io.GetCreationTime()));
    EXPECT_NE(Ticks(lastAccess), 0u);

    io.Close();
    io.GetTimes(creation, lastAccess, lastWrite);
    EXPECT_EQ(Ticks(creation) + Ticks(lastAccess) + Ticks(lastWrite), 0u);
    EXPECT_EQ(Ticks(io.GetCreationTime()), 0u);
    EXPECT_EQ(Ticks(io.GetLastAccessTime()), 0u);
    EXPECT_EQ(Ticks(io.GetLastWriteTime()), 0u);
}

TEST_F(TavMemFileIoTest, FilesFromFourGiBAreRefusedNotTruncated)
{
    const ULONGLONG fourGiB = 0x100000000ull;
    struct Case {
        const char* name;
        ULONGLONG size;
    };
    const Case cases[] = {
        {"exactly4g.bin", fourGiB},
        {"over4g.bin", fourGiB + 5},
    };
    for (const Case& c : cases) {
        std::string path = SparseFixture(c.name, c.size);
        if (path.empty())
            GTEST_SKIP() << "the file system refuses a sparse file of " << c.size << " bytes";
        CTavMemFileIo io(path.c_str());
        EXPECT_EQ(io.Open(TavIoRead), META_E_FILE_TOO_LARGE) << c.size;
        EXPECT_FALSE(io.IsOpen());
        EXPECT_EQ(io.GetData(), nullptr);
        EXPECT_EQ(io.GetSize(), 0u);
        io.Close();
        EXPECT_TRUE(korvi_test::IsFileFree(path));
        DeleteFileA(path.c_str());
    }
}

// Sizes the library does not hold in memory: a file it would read whole keeps only its first
// bytes and says so, a JPEG is refused only when its picture is asked for; its metadata part
// still reads.
TEST_F(TavMemFileIoTest, FilesBeyondWhatIsHeldAreRefusedBeforeAnyRead)
{
    // 0xFFFFFFFF bytes: GetFileSize answers INVALID_FILE_SIZE for it without any error.
    const ULONGLONG sizes[] = {CTavMemFileIo::kMaxReadSize + 1ull, 0xFFFFFFFFull};
    for (ULONGLONG size : sizes) {
        SCOPED_TRACE(size);
        std::string plain = SparseFixture("large.bin", size);
        std::string jpeg = SparseFixture("large.jpg", size);
        if (plain.empty() || jpeg.empty())
            GTEST_SKIP() << "the file system refuses a sparse file of " << size << " bytes";
        CTavMemFileIo io(plain.c_str());
        ASSERT_EQ(io.Open(TavIoRead), S_OK);
        EXPECT_TRUE(io.IsTooLarge());
        EXPECT_EQ(io.GetFileSize(), static_cast<DWORD>(size));
        EXPECT_LE(io.GetSize(), 128u << 10) << "enough to tell its format";
        EXPECT_EQ(io.ReadWhole(), META_E_FILE_TOO_LARGE);
        io.Close();

        std::vector<BYTE> start = JpegOfSegments({40}, 0);
        start.resize(start.size() - 2);  // the picture data runs on into the zeros
        HANDLE file = OpenOther(jpeg, GENERIC_WRITE, 0);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr);
        CloseHandle(file);
        CTavMemFileIo large(jpeg.c_str());
        ASSERT_EQ(large.Open(TavIoRead), S_OK);
        EXPECT_EQ(large.GetFileSize(), static_cast<DWORD>(size));
        EXPECT_LE(large.GetSize(), 64u << 10);
        EXPECT_EQ(memcmp(large.GetData(), start.data(), start.size()), 0);
        EXPECT_FALSE(large.IsTooLarge());
        EXPECT_EQ(large.ReadWhole(), META_E_FILE_TOO_LARGE);
        large.Close();
        DeleteFileA(plain.c_str());
        DeleteFileA(jpeg.c_str());
    }
}

TEST_F(TavMemFileIoTest, BareNameGetsTheCurrentDirectory)
{
    ASSERT_TRUE(SetCurrentDirectoryA(m_folder.Path().c_str()));
    CTavMemFileIo io("photo.jpg");
    EXPECT_STREQ(io.GetPath(), (m_folder.Path() + "\\photo.jpg").c_str());
    EXPECT_STREQ(io.GetLocation(), (m_folder.Path() + "\\").c_str());
    EXPECT_STREQ(io.GetName(), "photo.jpg");

    io.SetPath("");
    EXPECT_STREQ(io.GetPath(), (m_folder.Path() + "\\").c_str());

    // The root keeps one backslash, not two.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    io.SetPath("photo.jpg");
    EXPECT_STREQ(io.GetPath(), "C:\\photo.jpg");

    // A relative path with a separator is stored as given.
    io.SetPath("sub\\photo.jpg");
    EXPECT_STREQ(io.GetPath(), "sub\\photo.jpg");

    // And the bare name opens the file in the current directory.
    Fixture("here.jpg", std::vector<BYTE>(3, 9));
    ASSERT_TRUE(SetCurrentDirectoryA(m_folder.Path().c_str()));
    io.SetPath("here.jpg");
    ASSERT_EQ(io.Open(TavIoRead), S_OK);
    EXPECT_EQ(io.GetSize(), 3u);
}

TEST_F(TavMemFileIoTest, LongCurrentDirectoryIsKeptWhole)
{
    // 257 characters still suit the single-byte query but not a buffer of 256; from MAX_PATH
    // on only the wide query answers.
    for (size_t length : {size_t(257), size_t(300)}) {
        std::string folder = m_folder.Path();
        while (folder.size() < length) {
            size_t remaining = length - folder.size() - 1;
            size_t part = std::min<size_t>(remaining, 60);
            if (remaining - part == 1)
                --part;  // leaves room for one more separator and one letter
            folder += "\\" + std::string(part, 'd');
        }
        ASSERT_EQ(folder.size(), length);
        for (size_t at = m_folder.Path().size() + 1; at <= folder.size(); ++at) {
            if (at == folder.size() || folder[at] == '\\') {
                ASSERT_TRUE(CreateLongDirectory(folder.substr(0, at)) ||
                            GetLastError() == ERROR_ALREADY_EXISTS);
            }
        }
        if (!SetCurrentDirectoryW(W(Wide(folder))))
            GTEST_SKIP() << "the system refuses a current directory of " << length
                         << " characters";
        HANDLE file = CreateFileW(W(u"\\\\?\\" + Wide(folder) + u"\\photo.jpg"),
                                  GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, "abc", 3, &written, nullptr);
        CloseHandle(file);

        CTavMemFileIo io("photo.jpg");
        EXPECT_STREQ(io.GetPath(), (folder + "\\photo.jpg").c_str()) << length;
        EXPECT_STREQ(io.GetLocation(), (folder + "\\").c_str()) << length;
        EXPECT_STREQ(io.GetName(), "photo.jpg");
        // The single-byte file functions may refuse a path this long; they never open another file.
        HRESULT result = io.Open(TavIoRead);
        if (result >= 0) {
            EXPECT_EQ(io.GetSize(), 3u);
        } else {
            EXPECT_FALSE(io.IsOpen());
        }
        io.Close();
        ASSERT_TRUE(SetCurrentDirectoryA(m_folder.Path().c_str()));
    }
}

TEST(TavMemFileIoPathTest, PartsOfThePath)
{
    struct Case {
        const char* path;
        const char* location;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\a\\b.jpg", "C:\\a\\", "b.jpg", "jpg"},
        {"\\b.jpg", "\\", "b.jpg", "jpg"},
        {"C:b.tif", "C:", "b.tif", "tif"},
        {"/home/pics/IMG_1.CR2", "/home/pics/", "IMG_1.CR2", "CR2"},
        {"C:\\a/b\\c.d.nef", "C:\\a/b\\", "c.d.nef", "nef"},
        // The dot of a folder is not the file's extension.
        {"C:\\x.y\\file", "C:\\x.y\\", "file", ""},
        {"C:\\a\\b.", "C:\\a\\", "b.", ""},
        {"C:\\a\\b", "C:\\a\\", "b", ""},
        {"C:\\a\\", "C:\\a\\", "", ""},
        {"C:\\a\\.hidden", "C:\\a\\", ".hidden", "hidden"},
    };
    for (const Case& c : cases) {
        CTavMemFileIo io(c.path);
        EXPECT_STREQ(io.GetPath(), c.path);
        EXPECT_STREQ(io.GetLocation(), c.location) << c.path;
        EXPECT_STREQ(io.GetName(), c.name) << c.path;
        EXPECT_STREQ(io.GetExtension(), c.extension) << c.path;
    }
}
