#include "metadata/registry/tag_id.h"
#include "metadata/registry/tag_path.h"

#include "support/gtest.h"

#include <string>
#include <vector>

using namespace TAVLib;

namespace {

struct IdCase {
    UINT32 id;
    BOOL tag, container, group;
    int groupOf, subOf, numberOf;
};

TEST(TagIds, LevelsAndFields)
{
    const IdCase cases[] = {
        {0x0202829D, TRUE, FALSE, FALSE, 2, 2, 0x829D},
        {0x0202, FALSE, TRUE, FALSE, 2, 2, -1},
        {2, FALSE, FALSE, TRUE, 2, -1, -1},
        {0x00010000, TRUE, FALSE, FALSE, 0, 1, 0},
        {0xFFFF, FALSE, TRUE, FALSE, 0xFF, 0xFF, -1},
        {0x100, FALSE, TRUE, FALSE, 1, 0, -1},
        {0xFF, FALSE, FALSE, TRUE, 0xFF, -1, -1},
        // The root's number read as an id is a tag id; 0 is the group 0, which names nothing.
        {0xFFFFFFFF, TRUE, FALSE, FALSE, 0xFF, 0xFF, 0xFFFF},
        {0, FALSE, FALSE, TRUE, 0, -1, -1},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        EXPECT_EQ(c.tag, IsTagId(c.id));
        EXPECT_EQ(c.container, IsContainerId(c.id));
        EXPECT_EQ(c.group, IsGroupId(c.id));
        EXPECT_EQ(c.groupOf, PropertyGroupOfId(c.id));
        EXPECT_EQ(c.subOf, PropertySubOfId(c.id));
        EXPECT_EQ(c.numberOf, PropertyNumberOfId(c.id));
    }
}

TEST(TagIds, MadeFromTheirFields)
{
    EXPECT_EQ(0x0202829Du, MakeTagId(kExifGroup, kExifPhotoDirectory, 0x829D));
    EXPECT_EQ(0x040E0004u, MakeTagId(kXmpGroup, 14, 4));
    EXPECT_EQ(0x0101FFFFu, MakeTagId(kFileGroup, kFileMainContainer, 0xFFFF));
    EXPECT_EQ(0x0302u, MakeContainerId(kIptcGroup, kIptcApplicationRecord));
    // Each field keeps the bits of its place: a wider number does not reach the next field.
    EXPECT_EQ(0x03FF1234u, MakeTagId(kIptcGroup, 0x1FF, 0x51234));
    EXPECT_EQ(0x02FFu, MakeContainerId(kExifGroup, 0x1FF));
}

std::vector<std::string> Split(const char* path, UINT codePage)
{
    std::string buffer(path);
    std::vector<std::string> elements;
    char* cursor = &buffer[0];
    while (const char* element = NextPathElement(cursor, codePage))
        elements.push_back(element);
    return elements;
}

TEST(TagPath, ElementsSkipEmptySeparators)
{
    EXPECT_EQ((std::vector<std::string>{"Exif", "Photo", "FNumber"}),
              Split("//Exif//Photo/FNumber/", 1252));
    EXPECT_EQ((std::vector<std::string>{"Dublin Core Schema", "Contributor"}),
              Split("/Dublin Core Schema/Contributor", 1252));
    EXPECT_TRUE(Split("///", 1252).empty());
    EXPECT_TRUE(Split("", 1252).empty());
}

TEST(TagPath, LeadByteCarriesItsTrailByte)
{
    // 0x81 opens a double-byte character in code page 932; in 1252 it is a letter of its own.
    EXPECT_EQ((std::vector<std::string>{"a\x81/b"}), Split("/a\x81/b", 932));
    EXPECT_EQ((std::vector<std::string>{"a\x81", "b"}), Split("/a\x81/b", 1252));
    // A lead byte at the very end stands alone.
    EXPECT_EQ((std::vector<std::string>{"a\x81"}), Split("/a\x81", 932));
    EXPECT_EQ(2u, CountPathChars("1\x82\xa0", 932));
    EXPECT_EQ(3u, CountPathChars("1\x82\xa0", 1252));
}

struct NumberCase {
    const char* element;
    BOOL read;
    int number;
};

TEST(TagPath, NumbersReadLikeTheScanner)
{
    const NumberCase cases[] = {
        {"33437", TRUE, 33437},
        {"0x829d", TRUE, 0x829D},
        {"0x829D", TRUE, 0x829D},
        {"0X829D", TRUE, 0x829D},  // the hex rule wants 'x'; "%i" takes "0X" itself
        {"0x2000", TRUE, 0x2000},
        {"0x000a", TRUE, 10},
        {"017", TRUE, 15},          // a leading zero reads octal
        {"09", TRUE, 0},            // and stops at the first digit octal lacks
        {"2abc", TRUE, 2},          // digits end where the number ends
        {"1x5", TRUE, 1},           // hexadecimal without the prefix, stopped at 'x'
        {"0x", TRUE, 0},
        {"0xg1", TRUE, 0},
        {"4294967295", TRUE, -1},
        {"0xFFFFFFFF", TRUE, -1},
        // Numbers beyond 32 bits name nothing instead of wrapping round.
        {"4294967296", FALSE, 0},
        {"0x10000829d", FALSE, 0},
        {"99999999999999999999999", FALSE, 0},
        {"x1", FALSE, 0},
        {"", FALSE, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.element);
        int number = 12345;
        EXPECT_EQ(c.read, ReadPathNumber(c.element, number, 1252));
        if (c.read)
            EXPECT_EQ(c.number, number);
        else
            EXPECT_EQ(12345, number);
    }
}

}  // namespace
