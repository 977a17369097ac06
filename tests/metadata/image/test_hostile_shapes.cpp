// The builders of hostile shapes make the files they describe: read by the dependency itself, or
// looked at byte by byte where the dependency reads nothing of them. A shape that is not what its
// builder says would let a test of the library pass for the wrong reason.
#include "metadata/image/hostile_shapes.h"

#include "support/gtest.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>

namespace {

std::vector<BYTE> Assembled(const image_test::SparseFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.size));
    for (const auto& piece : file.pieces)
        std::copy(piece.bytes.begin(), piece.bytes.end(), bytes.begin() + static_cast<long>(piece.offset));
    return bytes;
}

Exiv2::Image::AutoPtr ReadByDependency(const std::vector<BYTE>& bytes)
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytes.data(), static_cast<long>(bytes.size()));
    image->readMetadata();
    return image;
}

DWORD ReadShort(const std::vector<BYTE>& bytes, size_t at)
{
    return bytes[at] | static_cast<DWORD>(bytes[at + 1]) << 8;
}

}  // namespace

TEST(HostileShapes, BothPagesOfTheTwoPageTiffHaveTheirDescriptions)
{
    const std::vector<BYTE> bytes = Assembled(image_test::TwoPageTiffAsImageMagickWrites(1000, 1000, 711));
    Exiv2::Image::AutoPtr image = ReadByDependency(bytes);
    for (const char* key : {"Exif.Image.ImageDescription", "Exif.Thumbnail.ImageDescription"}) {
        SCOPED_TRACE(key);
        const Exiv2::ExifData::const_iterator found = image->exifData().findKey(Exiv2::ExifKey(key));
        ASSERT_NE(found, image->exifData().end());
        const std::string text = found->toString();
        EXPECT_EQ(text.size(), 711u);
        EXPECT_EQ(text.substr(text.size() - 3), "END");
    }
}

TEST(HostileShapes, EntriesOfTypesWithoutASizeEachNameTheWholeBlock)
{
    const DWORD block = 4096;
    for (WORD type : {0, 14, 15, 16, 17, 18, 19}) {
        SCOPED_TRACE(type);
        Exiv2::Image::AutoPtr image = ReadByDependency(image_test::SharedBlockOfType(type, 4, block));
        int shared = 0;
        for (const Exiv2::Exifdatum& datum : image->exifData()) {
            if (datum.tag() >= 0xD000) {
                ++shared;
                EXPECT_EQ(datum.size(), static_cast<long>(block)) << datum.key();
            }
        }
        EXPECT_EQ(shared, 4);
    }
}

TEST(HostileShapes, EverySubIfdPairNamesAnOverlappingDirectoryAndTheEnd)
{
    const std::vector<BYTE> bytes = image_test::OverlappingSubIfdDirectories();
    ASSERT_EQ(ReadShort(bytes, 8), 0xFFFFu);
    int wrong = 0;
    for (size_t entry = 10; entry + 12 <= bytes.size() - 4; entry += 12) {
        const size_t directory = ReadShort(bytes, entry + 8);
        // The directory's count is 0xFFFF, and its first entry is one of the SubIFDs entries.
        const bool overlapping = directory + 4 <= bytes.size() && ReadShort(bytes, directory) == 0xFFFF &&
                                 (directory + 2 - 10) % 12 == 0 && ReadShort(bytes, directory + 2) == 0x014A;
        if (ReadShort(bytes, entry) != 0x014A || ReadShort(bytes, entry + 10) != 0xFFFF || !overlapping)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}
