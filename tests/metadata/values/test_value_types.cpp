/*
 * Tests the type code table of CTavVarType, its mapping to and from Exiv2 type ids, the factory
 * CreateValueForType, and the free helpers for byte order, separator search and code page
 * conversion. The last two tests guard loading and sorting across every value class. FromBytes
 * must refuse element counts whose byte length wraps or is negative, and must keep the old value
 * when it does. Compare must give one consistent order over values of mixed classes.
 */
#include "support/gtest.h"
#include "value_fixtures.h"

#include <algorithm>
#include <climits>

using namespace TAVLib;
using namespace korvi_test;

TEST(ValuesTypes, CodesWithAnElementSizeAreValid)
{
    struct Case {
        WORD code;
        bool valid;
        UINT size;
        const char* name;
    };
    // In this table a code is valid exactly where it has an element size. The IPTC time code takes
    // 11 bytes per element, and codes 14 to 17 have neither a size nor a name.
    const Case cases[] = {
        {0, false, 0, "invalid0"}, {1, true, 1, "byte"},       {2, true, 1, "ascii"},
        {3, true, 2, "ushort"},    {4, true, 4, "ulong"},      {5, true, 8, "urational"},
        {6, false, 0, "invalid6"}, {7, true, 1, "undefined"},  {8, false, 0, "invalid8"},
        {9, true, 4, "slong"},     {10, true, 8, "srational"}, {11, true, 8, "iptcdate"},
        {12, true, 11, "iptctime"}, {13, true, 8, "sysdatetime"}, {14, false, 0, ""},
        {15, false, 0, ""},        {16, false, 0, ""},         {17, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CTavVarType::IsValidCode(c.code) != FALSE, c.valid);
        EXPECT_EQ(CTavVarType(c.code).IsValid() != FALSE, c.valid);
        EXPECT_EQ(CTavVarType::GetCodeSize(c.code), c.size);
        EXPECT_STREQ(CTavVarType::GetCodeName(c.code), c.name);
    }
}

TEST(ValuesTypes, Exiv2TypeIdsMapBothWays)
{
    struct Case {
        UINT32 typeId;
        BOOL found;
        WORD code;
    };
    // Exiv2 ids 0x10001 and 0x10002 give the IPTC date and time codes, 11 and 12. A found code
    // need not be valid: id 6 gives code 6 and 0x1FFFE gives code 0, and IsValidCode refuses both.
    const Case fromExiv2[] = {
        {3, TRUE, 3}, {0x10001, TRUE, 11}, {0x10002, TRUE, 12}, {6, TRUE, 6}, {0x1FFFE, TRUE, 0},
        {11, FALSE, 0}, {12, FALSE, 0}, {13, FALSE, 0}, {0x10005, FALSE, 0},
    };
    for (const Case& c : fromExiv2) {
        SCOPED_TRACE(c.typeId);
        // The code starts at 0xFFFF, so a mapping that is found must overwrite it.
        WORD code = 0xFFFF;
        EXPECT_EQ(CTavVarType::FromExiv2Type(c.typeId, code), c.found);
        if (c.found) {
            EXPECT_EQ(code, c.code);
        }
    }
    UINT32 typeId = 0;
    // Code 11 goes back to 0x10001, while code 10 keeps the same number on both sides.
    EXPECT_TRUE(CTavVarType::ToExiv2Type(11, typeId));
    EXPECT_EQ(typeId, 0x10001u);
    EXPECT_TRUE(CTavVarType::ToExiv2Type(10, typeId));
    EXPECT_EQ(typeId, 10u);
    // The system date-time code 13 and the codes after it have no Exiv2 id.
    for (WORD code : {13, 14, 15, 16, 200})
        EXPECT_FALSE(CTavVarType::ToExiv2Type(code, typeId)) << code;
}

TEST(ValuesTypes, TheFactoryMakesAnEmptyValueOfTheCodesClass)
{
    struct Case {
        WORD code;
        const CTavRuntimeClass* record;
    };
    // Codes 15 and 16 make the XMP text and array classes even though IsValidCode refuses them, so
    // the factory covers more codes than the size table does.
    const Case cases[] = {
        {1, TAV_RUNTIME_CLASS(CTavVarByte)},          {2, TAV_RUNTIME_CLASS(CTavVarAscii)},
        {3, TAV_RUNTIME_CLASS(CTavVarShort)},         {4, TAV_RUNTIME_CLASS(CTavVarLong)},
        {5, TAV_RUNTIME_CLASS(CTavVarRational)},      {7, TAV_RUNTIME_CLASS(CTavVarUndefined)},
        {9, TAV_RUNTIME_CLASS(CTavVarSLong)},         {10, TAV_RUNTIME_CLASS(CTavVarSRational)},
        {11, TAV_RUNTIME_CLASS(CTavVarIptcDate)},     {12, TAV_RUNTIME_CLASS(CTavVarIptcTime)},
        {13, TAV_RUNTIME_CLASS(CTavVarSysDateTime)},  {15, TAV_RUNTIME_CLASS(CTavVarXmpText)},
        {16, TAV_RUNTIME_CLASS(CTavVarXmpArray)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CTavVarPtr value = CreateValueForType(CTavVarType(c.code));
        ASSERT_TRUE(value.IsNotNull());
        EXPECT_EQ(value->GetRefCount(), 1);
        EXPECT_TRUE(value->IsExactClass(c.record));
        EXPECT_EQ(value->GetType().GetCode(), c.code);
    }
    // Codes with neither a size nor a factory class give a null pointer; 14 and 17 lie on either
    // side of the XMP codes.
    for (WORD code : {0, 6, 8, 14, 17, 0xFFFF})
        EXPECT_FALSE(CreateValueForType(CTavVarType(code)).IsNotNull()) << code;
    // A new XMP text from the factory holds no elements.
    EXPECT_EQ(CreateValueForType(CTavVarType(15))->GetCount(), 0);
}

TEST(ValuesHelpers, ByteOrderTwoSwapsAndEveryOtherOrderReadsLittleEndian)
{
    const BYTE data[] = {0xEE, 0x12, 0x34, 0x56, 0x78};
    // Reading from one byte past the start shows that the reads do not need aligned data.
    const BYTE* unaligned = data + 1;
    // Little-endian, the bytes 12 34 read as 0x3412; big-endian, they read as 0x1234.
    EXPECT_EQ(ReadUShort(unaligned, TavLittleEndian), 0x3412);
    EXPECT_EQ(ReadUShort(unaligned, TavBigEndian), 0x1234);
    EXPECT_EQ(ReadULong(unaligned, TavLittleEndian), 0x78563412u);
    EXPECT_EQ(ReadULong(unaligned, TavBigEndian), 0x12345678u);
    // Only TavBigEndian swaps; 0, 3 and -1 all read as little-endian.
    for (TavByteOrder other : {0, 3, -1})
        EXPECT_EQ(ReadULong(unaligned, other), 0x78563412u) << other;

    BYTE out[5] = {};
    // Writes also go to an unaligned address, byte by byte in the chosen order.
    WriteULong(out + 1, 0x12345678, TavBigEndian);
    EXPECT_EQ(std::vector<BYTE>(out + 1, out + 5), (std::vector<BYTE>{0x12, 0x34, 0x56, 0x78}));
    WriteULong(out + 1, 0x12345678, TavLittleEndian);
    EXPECT_EQ(std::vector<BYTE>(out + 1, out + 5), (std::vector<BYTE>{0x78, 0x56, 0x34, 0x12}));
    WriteUShort(out, 0xABCD, TavBigEndian);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(out[1], 0xCD);
}

TEST(ValuesHelpers, ReverseFindOneOfGivesTheLastSeparator)
{
    struct Case {
        const char* text;
        int index;
    };
    // The result is the zero-based index of the last separator of any listed kind, or -1 when none
    // occurs. In "Z:/a/b:c" the colon at 6 comes after the slash at 4.
    const Case cases[] = {
        {"C:\\dir\\file.jpg", 6}, {"file.jpg", -1}, {"/file.jpg", 0}, {"", -1}, {"Z:/a/b:c", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReverseFindOneOf(c.text, "/\\:"), c.index) << c.text;
}

TEST(ValuesHelpers, CodePageConversionsKeepTheTerminatingZeroWhereTheArrayCountsIt)
{
    CTavUtf8Bytes bytes;
    ASSERT_TRUE(AnsiToUtf8("abc", bytes));
    // The UTF-8 array ends with a zero byte, so even "" gives one byte.
    EXPECT_EQ(bytes, (CTavUtf8Bytes{0x61, 0x62, 0x63, 0x00}));
    ASSERT_TRUE(AnsiToUtf8("", bytes));
    EXPECT_EQ(bytes, (CTavUtf8Bytes{0x00}));
    // Code page 1252: e acute is 0xE9, the euro sign 0x80.
    ASSERT_TRUE(AnsiToUtf8("caf\xE9 \x80", bytes));
    // e acute (0xE9) becomes C3 A9 and the euro sign (0x80) becomes E2 82 AC, followed by the
    // zero.
    EXPECT_EQ(bytes, (CTavUtf8Bytes{'c', 'a', 'f', 0xC3, 0xA9, ' ', 0xE2, 0x82, 0xAC, 0x00}));

    CString text;
    const BYTE abc[] = {0x61, 0x62, 0x63, 0x00};
    // The four bytes include the zero, and the text comes back without it.
    ASSERT_TRUE(Utf8ToAnsi(abc, 4, text));
    EXPECT_EQ(text, "abc");
    ASSERT_TRUE(Utf8ToAnsi(bytes.data(), static_cast<int>(bytes.size()), text));
    EXPECT_EQ(text, "caf\xE9 \x80");

    std::u16string wide;
    ASSERT_TRUE(AnsiToWide("\xE9", wide));
    EXPECT_EQ(wide, u"\u00E9");
    ASSERT_TRUE(WideToAnsi(u"x\u20AC", text));
    EXPECT_EQ(text, "x\x80");
    // A character the code page lacks becomes the default replacement.
    ASSERT_TRUE(WideToAnsi(u"\u4E2D", text));
    EXPECT_EQ(text, "?");
}

TEST(ValuesHelpers, AFailedConversionLeavesAnEmptyOutput)
{
    // Each output starts filled, which proves that a failed conversion empties it.
    CString text("previous");
    EXPECT_FALSE(Utf8ToAnsi(nullptr, 4, text));
    EXPECT_TRUE(text.IsEmpty());
    text = "previous";
    const BYTE abc[] = {0x61, 0x62, 0x63, 0x00};
    // A length of zero or less fails just as null data does.
    EXPECT_FALSE(Utf8ToAnsi(abc, 0, text));
    EXPECT_TRUE(text.IsEmpty());
    text = "previous";
    EXPECT_FALSE(Utf8ToAnsi(abc, -4, text));
    EXPECT_TRUE(text.IsEmpty());
    text = "previous";
    EXPECT_FALSE(WideToAnsi(nullptr, text));
    EXPECT_TRUE(text.IsEmpty());

    std::u16string wide(u"previous");
    EXPECT_FALSE(AnsiToWide(nullptr, wide));
    EXPECT_TRUE(wide.empty());
    wide = u"previous";
    EXPECT_FALSE(Utf8ToWide(abc, 0, wide));
    EXPECT_TRUE(wide.empty());

    CTavUtf8Bytes bytes{1, 2, 3};
    EXPECT_FALSE(AnsiToUtf8(nullptr, bytes));
    EXPECT_TRUE(bytes.empty());
    bytes = {1, 2, 3};
    EXPECT_FALSE(WideToUtf8(nullptr, bytes));
    EXPECT_TRUE(bytes.empty());
}

// A count read from a file must not make the length test wrap around, nor be negative.
TEST(ValuesTypes, FromBytesRefusesCountsTheDataCannotHold)
{
    // 64 bytes are enough for small counts but never for the counts that wrap.
    const Bytes data(64, 0x11);
    struct Case {
        const char* name;
        CTavVarPtr value;
        int wrappingCount;  // count times the element size is 4 or 8 modulo 2^32
    };
    // 0x40000001 × 4 = 0x100000004, which is 4 in 32 bits, and 0x20000001 × 8 = 0x100000008, which
    // is 8. Each wrapping count therefore appears to need exactly the 8 bytes offered.
    const Case cases[] = {
        {"long", new CTavVarLong(1, 5), 0x40000001},
        {"slong", new CTavVarSLong(1, 5), 0x40000001},
        {"rational", new CTavVarRational(1, CTavRational(1, 2)), 0x20000001},
        {"srational", new CTavVarSRational(1, CTavSRational(1, 2)), 0x20000001},
        {"gps", Load<CTavVarExifGpsCoord>(RationalBytes({{1, 1}, {2, 1}, {3, 1}}), 3), 0x20000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = Text(*c.value);
        EXPECT_FALSE(c.value->FromBytes(data.data(), 8, c.wrappingCount, TavLittleEndian));
        // INT_MAX elements cannot fit in 64 bytes at any element size.
        EXPECT_FALSE(c.value->FromBytes(data.data(), data.size(), INT_MAX, TavLittleEndian));
        // A refused load must leave the value's text unchanged.
        EXPECT_EQ(Text(*c.value), before);
    }

    for (const ClassSample& sample : OneOfEachClass()) {
        SCOPED_TRACE(sample.name);
        std::string before = DisplayText(*sample.value);
        // Negative counts and null data must be refused for every class in the fixtures.
        EXPECT_FALSE(sample.value->FromBytes(data.data(), data.size(), -1, TavLittleEndian));
        EXPECT_FALSE(sample.value->FromBytes(data.data(), data.size(), INT_MIN, TavLittleEndian));
        EXPECT_FALSE(sample.value->FromBytes(nullptr, 64, 1, TavLittleEndian));
        EXPECT_EQ(DisplayText(*sample.value), before);
    }
}

// The file list sorts columns that may hold values of different classes.
TEST(ValuesTypes, CompareIsATotalOrderAcrossClasses)
{
    // Each class appears twice, once as its fixture sample and once as an empty value from the
    // factory. Four more values are added, including Exif classes that are not in the factory's
    // list.
    std::vector<CTavVarPtr> values;
    for (const ClassSample& sample : OneOfEachClass()) {
        values.push_back(sample.value);
        values.push_back(CreateValueForType(sample.value->GetType()));
    }
    values.push_back(new CTavVarLong(1, 1));
    values.push_back(new CTavVarExifGpsCoord());
    values.push_back(new CTavVarExifComment());
    values.push_back(new CTavVarExifDateTime());
    // The factory answers null for some types, and those entries are dropped before comparing.
    values.erase(std::remove_if(values.begin(), values.end(), [](const CTavVarPtr& v) { return !v; }),
                 values.end());

    for (const CTavVarPtr& a : values) {
        EXPECT_EQ(a->Compare(*a), 0) << a->GetRuntimeClass()->m_className;
        for (const CTavVarPtr& b : values) {
            SCOPED_TRACE(std::string(a->GetRuntimeClass()->m_className) + " / " + b->GetRuntimeClass()->m_className);
            // Swapping the operands must flip the sign.
            EXPECT_EQ(Sign(a->Compare(*b)), -Sign(b->Compare(*a)));
            // Values of different classes must never compare equal, even when both are empty.
            if (!a->IsExactClass(b->GetRuntimeClass())) {
                EXPECT_NE(a->Compare(*b), 0);
            }
            // Transitivity is checked over every triple, so this loop grows with the cube of the
            // number of values.
            for (const CTavVarPtr& c : values) {
                if (a->Compare(*b) <= 0 && b->Compare(*c) <= 0) {
                    EXPECT_LE(a->Compare(*c), 0) << c->GetRuntimeClass()->m_className;
                }
            }
        }
    }
    // Different classes of one type code still sort apart, by class.
    CTavVarRational rational(1, CTavRational(40, 1));
    CTavVarExifGpsCoord coordinate;
    // Even a rational and a GPS coordinate must not tie, and their order must flip with the
    // operands.
    EXPECT_NE(rational.Compare(coordinate), 0);
    EXPECT_EQ(Sign(rational.Compare(coordinate)), -Sign(coordinate.Compare(rational)));
}
