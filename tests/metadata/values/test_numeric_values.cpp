/*
 * Tests the integer and rational value classes and their helpers. They read and write bytes in
 * both byte orders and format element text per class. They check the sixteen-element cut in
 * display text, that empty values refuse text and elements, and that only integer classes deliver
 * elements. They check Compare on the first element, then the CTavRational and CTavSRational
 * conversions, reduction, float input and DoubleToRational rounding.
 */
#include "support/gtest.h"
#include "value_fixtures.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

using namespace TAVLib;
using namespace korvi_test;

namespace {

// Prints the numerator and denominator as stored, without reducing, so the tests see exactly what
// an element holds.
std::string Fraction(const CTavRational& r)
{
    return std::to_string(r.m_numerator) + "/" + std::to_string(r.m_denominator);
}

std::string Fraction(const CTavSRational& r)
{
    return std::to_string(r.m_numerator) + "/" + std::to_string(r.m_denominator);
}

// A null result is reported as a non-fatal failure and still returned.
template <class T>
CTavPtr<T> Numbers(const Bytes& bytes, int count)
{
    CTavPtr<T> value = Load<T>(bytes, count);
    EXPECT_TRUE(value.IsNotNull());
    return value;
}

}  // namespace

TEST(ValuesNumeric, FromBytesReadsEveryNumberInTheGivenOrder)
{
    // The same four bytes read as shorts give 1 and 2 in little-endian order, and 0x0100 = 256 and
    // 0x0200 = 512 in big-endian order.
    const Bytes data = {0x01, 0x00, 0x02, 0x00};
    CTavVarShort value;
    ASSERT_TRUE(value.FromBytes(data.data(), data.size(), 2, TavLittleEndian));
    EXPECT_EQ(Text(value), "1 2");
    ASSERT_TRUE(value.FromBytes(data.data(), data.size(), 2, TavBigEndian));
    EXPECT_EQ(Text(value), "256 512");
    EXPECT_EQ(value.GetByteSize(), 4);

    // Too short or no data: the value stays as it was.
    EXPECT_FALSE(value.FromBytes(data.data(), 3, 2, TavLittleEndian));
    EXPECT_FALSE(value.FromBytes(nullptr, 4, 2, TavLittleEndian));
    EXPECT_EQ(Text(value), "256 512");
    // Zero bytes with a count of zero succeed and leave the value empty.
    ASSERT_TRUE(value.FromBytes(data.data(), 0, 0, TavLittleEndian));
    EXPECT_EQ(value.GetCount(), 0);

    // Read big-endian, 00 00 00 01 followed by 00 00 00 03 is the rational 1/3.
    const Bytes rational = {0, 0, 0, 1, 0, 0, 0, 3};
    CTavVarRational big;
    ASSERT_TRUE(big.FromBytes(rational.data(), rational.size(), 1, TavBigEndian));
    EXPECT_EQ(Fraction(big.GetRational(0)), "1/3");
}

TEST(ValuesNumeric, ToBytesWritesWhatFromBytesReads)
{
    // Each class reads the eight bytes as 8 divided by its element size elements, so a byte value
    // has 8 elements and a rational has 1. The last byte, 0x88, sets the top bit, so signed
    // classes see negative numbers and must still write the same bytes back. A 7-byte buffer and a
    // null buffer are both refused.
    const Bytes data = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};
    std::vector<CTavVarPtr> values = {new CTavVarByte(),     new CTavVarShort(),    new CTavVarLong(),
                                      new CTavVarRational(), new CTavVarUndefined(), new CTavVarSLong(),
                                      new CTavVarSRational()};
    for (const CTavVarPtr& value : values) {
        SCOPED_TRACE(value->GetRuntimeClass()->m_className);
        int count = static_cast<int>(data.size()) / static_cast<int>(CTavVarType::GetCodeSize(value->GetType().GetCode()));
        for (TavByteOrder order : {TavLittleEndian, TavBigEndian}) {
            ASSERT_TRUE(value->FromBytes(data.data(), data.size(), count, order));
            ASSERT_EQ(value->GetByteSize(), 8);
            Bytes written(8);
            ASSERT_TRUE(value->ToBytes(written.data(), written.size(), order));
            EXPECT_EQ(written, data);
            EXPECT_FALSE(value->ToBytes(written.data(), 7, order));
            EXPECT_FALSE(value->ToBytes(nullptr, 8, order));
        }
    }
    // One element holding 0x01020304, written big-endian, gives the bytes 1 2 3 4.
    CTavVarLong word(1, 0x01020304);
    Bytes written(4);
    ASSERT_TRUE(word.ToBytes(written.data(), 4, TavBigEndian));
    EXPECT_EQ(written, (Bytes{1, 2, 3, 4}));
}

TEST(ValuesNumeric, ElementTextsFollowEachClass)
{
    // Byte and undefined elements are two-digit uppercase hex padded with a space: 5 is " 5", 171
    // is "AB", 0 is " 0". 0xFFFFFFFF is 4294967295 as an unsigned long and -1 as a signed one.
    // Rationals with a zero denominator show "<infinite>", even 0/0. A signed rational keeps its
    // minus sign on the side it came from.
    EXPECT_EQ(Text(*Numbers<CTavVarByte>({5, 171, 0}, 3)), " 5 AB  0");
    EXPECT_EQ(Text(*Numbers<CTavVarUndefined>({5, 171}, 2)), " 5 AB");
    EXPECT_EQ(Text(*Numbers<CTavVarLong>({0xFF, 0xFF, 0xFF, 0xFF}, 1)), "4294967295");
    EXPECT_EQ(Text(*Numbers<CTavVarSLong>({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80}, 2)), "-1 -2147483648");
    EXPECT_EQ(Text(*Numbers<CTavVarRational>(RationalBytes({{1, 0}, {0, 0}, {10, 20}, {0, 5}, {7, 1}}), 5)),
              "<infinite> <infinite> 1/2 0/1 7/1");
    EXPECT_EQ(Text(*Numbers<CTavVarSRational>(
                  RationalBytes({{static_cast<DWORD>(-6), 10}, {6, static_cast<DWORD>(-10)}, {0x80000000, 1}}), 3)),
              "-3/5 3/-5 -2147483648/1");

    // The text shows the reduced form; the element keeps what the file held.
    CTavVarRational rational(1, CTavRational(10, 20));
    EXPECT_EQ(Text(rational), "1/2");
    EXPECT_EQ(Fraction(rational.GetRational(0)), "10/20");
}

TEST(ValuesNumeric, LongListsAreCutAfterSixteenElementsOnScreen)
{
    // Twenty bytes 0x10 to 0x23. The display form stops after sixteen and appends "  ...". A limit
    // of 2 keeps two elements. A limit of 0 shows all of them: twenty elements of three
    // characters, minus the last separator, is 59 characters.
    Bytes twenty;
    for (BYTE i = 0; i < 20; ++i)
        twenty.push_back(0x10 + i);
    CTavPtr<CTavVarByte> bytes = Numbers<CTavVarByte>(twenty, 20);
    EXPECT_EQ(DisplayText(*bytes), "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F  ...");
    EXPECT_EQ(Text(*bytes, 2), "10 11  ...");
    EXPECT_EQ(Text(*bytes, 0).size(), 20u * 3 - 1);

    CTavVarLong sixteen(16, 7);
    EXPECT_EQ(DisplayText(sixteen), "7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7");
    CTavVarLong seventeen(17, 7);
    EXPECT_EQ(DisplayText(seventeen), "7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7  ...");
    EXPECT_EQ(Text(seventeen, 0), "7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7");
}

TEST(ValuesNumeric, AnEmptyValueHasNoTextAndNoElements)
{
    // A count of -3 or 0 in the constructor gives an empty value, just as default construction
    // does.
    std::vector<CTavVarPtr> values = {new CTavVarByte(),      new CTavVarShort(-3, 1), new CTavVarLong(0, 1),
                                      new CTavVarRational(),  new CTavVarUndefined(),  new CTavVarSLong(),
                                      new CTavVarSRational()};
    for (const CTavVarPtr& value : values) {
        SCOPED_TRACE(value->GetRuntimeClass()->m_className);
        EXPECT_FALSE(value->IsValid());
        EXPECT_EQ(value->GetCount(), 0);
        CString text("kept");
        EXPECT_FALSE(value->ToString(text, 0));
        EXPECT_FALSE(value->ToDisplayString(text));
        EXPECT_EQ(text, "kept");
        // A refused GetElement must leave its output untouched.
        int element = 99;
        EXPECT_FALSE(value->GetElement(element, 0));
        EXPECT_EQ(element, 99);
    }
}

TEST(ValuesNumeric, GetElementDeliversIntegersOnly)
{
    // Only integer classes deliver an element. 0xFFFFFFFF in an unsigned long arrives as -1 in an
    // int, and rationals are refused. Index 1 and index -1 are both out of range for one-element
    // values.
    struct Case {
        CTavVarPtr value;
        BOOL delivered;
        int element;
    };
    const Case cases[] = {
        {new CTavVarByte(1, 200), TRUE, 200},
        {new CTavVarUndefined(1, 255), TRUE, 255},
        {new CTavVarShort(1, 65535), TRUE, 65535},
        {new CTavVarLong(1, 0xFFFFFFFF), TRUE, -1},
        {new CTavVarSLong(1, -7), TRUE, -7},
        {new CTavVarRational(1, CTavRational(1, 1)), FALSE, 0},
        {new CTavVarSRational(1, CTavSRational(1, 1)), FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value->GetRuntimeClass()->m_className);
        int element = 0;
        EXPECT_EQ(c.value->GetElement(element, 0), c.delivered);
        if (c.delivered) {
            EXPECT_EQ(element, c.element);
        }
        EXPECT_FALSE(c.value->GetElement(element, 1));
        EXPECT_FALSE(c.value->GetElement(element, -1));
    }
}

// Ordering is read through Sign, but the equal cases require exactly 0. 4000000000/1 sorts below
// 1/0, and the signed -1/0 sorts below -5. An empty value sorts before one that holds a zero.
TEST(ValuesNumeric, CompareOrdersByTheFirstElement)
{
    struct Case {
        const char* name;
        CTavVarPtr smaller;
        CTavVarPtr larger;
    };
    const Case cases[] = {
        {"byte", new CTavVarByte(1, 2), new CTavVarByte(1, 200)},
        {"ushort", new CTavVarShort(1, 1), new CTavVarShort(1, 60000)},
        {"ulong", new CTavVarLong(1, 1), new CTavVarLong(1, 4000000000u)},
        {"slong", new CTavVarSLong(1, -2000000000), new CTavVarSLong(1, 2000000000)},
        {"rational", new CTavVarRational(1, CTavRational(1, 3)), new CTavVarRational(1, CTavRational(1, 2))},
        {"rational below infinity", new CTavVarRational(1, CTavRational(4000000000u, 1)),
         new CTavVarRational(1, CTavRational(1, 0))},
        {"srational", new CTavVarSRational(1, CTavSRational(-1, 0)), new CTavVarSRational(1, CTavSRational(-5, 1))},
        {"srational infinities", new CTavVarSRational(1, CTavSRational(-1, 0)),
         new CTavVarSRational(1, CTavSRational(1, 0))},
        {"empty first", new CTavVarShort(), new CTavVarShort(1, 0)},
        {"empty rational first", new CTavVarRational(), new CTavVarRational(1, CTavRational(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sign(c.smaller->Compare(*c.larger)), -1);
        EXPECT_EQ(Sign(c.larger->Compare(*c.smaller)), 1);
    }

    // 1/3 equals 2/6, and any infinities of the same sign are equal. 0/0 counts as zero, so it
    // equals 0/1. Only the first element is compared, so counts of 2 and 1 holding 5 are equal.
    const Case equal[] = {
        {"rational", new CTavVarRational(1, CTavRational(1, 3)), new CTavVarRational(1, CTavRational(2, 6))},
        {"infinities", new CTavVarRational(1, CTavRational(1, 0)), new CTavVarRational(1, CTavRational(2, 0))},
        {"zeros", new CTavVarRational(1, CTavRational(0, 0)), new CTavVarRational(1, CTavRational(0, 1))},
        {"signed infinities", new CTavVarSRational(1, CTavSRational(3, 0)), new CTavVarSRational(1, CTavSRational(1, 0))},
        {"empties", new CTavVarLong(), new CTavVarLong()},
        {"same first", new CTavVarLong(2, 5), new CTavVarLong(1, 5)},
    };
    for (const Case& c : equal) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.smaller->Compare(*c.larger), 0);
        EXPECT_EQ(c.larger->Compare(*c.smaller), 0);
    }
}

TEST(ValuesNumeric, RationalsConvertToFloatingPoint)
{
    // 0/0 converts to 0.0 rather than NaN. A zero denominator gives plus or minus HUGE_VAL
    // depending on the numerator's sign.
    EXPECT_EQ(CTavRational(0, 0).ToDouble(), 0.0);
    EXPECT_EQ(CTavRational(1, 0).ToDouble(), HUGE_VAL);
    EXPECT_EQ(CTavRational(4000000000u, 2).ToDouble(), 2000000000.0);
    EXPECT_FLOAT_EQ(CTavRational(1, 3).ToFloat(), 1.0f / 3);
    EXPECT_EQ(CTavSRational(0, 0).ToDouble(), 0.0);
    EXPECT_EQ(CTavSRational(-1, 0).ToDouble(), -HUGE_VAL);
    EXPECT_EQ(CTavSRational(1, -4).ToDouble(), -0.25);
    EXPECT_EQ(CTavSRational(INT_MIN, 1).ToFloat(), -2147483648.0f);
}

// Reduce divides both parts by their greatest common divisor. 4294967295/4294967295 becomes 1/1,
// while 7/0 and 0/0 stay as they are. Signs remain on their own side, so 0/-5 becomes 0/-1.
// INT_MIN/2 divides by 2, 4/INT_MIN divides by 4, and INT_MIN/-1 has divisor 1 and stays
// unchanged.
TEST(ValuesNumeric, ReduceDividesByTheGreatestCommonDivisorKeepingSigns)
{
    struct UnsignedCase {
        CTavRational in;
        const char* out;
    };
    const UnsignedCase unsignedCases[] = {
        {{10, 20}, "1/2"}, {{0, 5}, "0/1"}, {{7, 0}, "7/0"}, {{0, 0}, "0/0"}, {{4294967295u, 4294967295u}, "1/1"},
    };
    for (const UnsignedCase& c : unsignedCases) {
        CTavRational r = c.in;
        r.Reduce();
        EXPECT_EQ(Fraction(r), c.out) << Fraction(c.in);
    }

    struct SignedCase {
        CTavSRational in;
        const char* out;
    };
    const SignedCase signedCases[] = {
        {{-6, 10}, "-3/5"},
        {{6, -10}, "3/-5"},
        {{-6, -10}, "-3/-5"},
        {{0, -5}, "0/-1"},
        {{0, 5}, "0/1"},
        {{5, 0}, "5/0"},
        {{INT_MIN, 2}, "-1073741824/1"},
        {{INT_MIN, INT_MIN}, "-1/-1"},
        {{INT_MIN, -1}, "-2147483648/-1"},
        {{INT_MIN, 1}, "-2147483648/1"},
        {{4, INT_MIN}, "1/-536870912"},
        {{INT_MAX, INT_MIN}, "2147483647/-2147483648"},
    };
    for (const SignedCase& c : signedCases) {
        CTavSRational r = c.in;
        r.Reduce();
        EXPECT_EQ(Fraction(r), c.out) << Fraction(c.in);
    }
}

// Each case starts from 9/9 to show that every input overwrites the value. 16777217.0f is already
// 16777216 as a float. NaN, negative numbers, negative infinity and values too small to express
// give 0/1, and positive infinity gives 1/0. Values above the unsigned 32-bit range clamp to
// 4294967295/1.
TEST(ValuesNumeric, FromFloatEndsForEveryInput)
{
    struct Case {
        float in;
        const char* out;
    };
    const Case cases[] = {
        {0.75f, "3/4"},
        {0.5f, "1/2"},
        {2.0f, "2/1"},
        {0.3f, "3/10"},
        {0.0f, "0/1"},
        {16777217.0f, "16777216/1"},
        {std::numeric_limits<float>::quiet_NaN(), "0/1"},
        {-1.5f, "0/1"},
        {-std::numeric_limits<float>::infinity(), "0/1"},
        {std::numeric_limits<float>::infinity(), "1/0"},
        {1e-30f, "0/1"},
        {1e-40f, "0/1"},
        {5e9f, "4294967295/1"},
        {FLT_MAX, "4294967295/1"},
    };
    for (const Case& c : cases) {
        CTavRational r(9, 9);
        r.FromFloat(c.in);
        EXPECT_EQ(Fraction(r), c.out) << c.in;
    }
}

// The denominator is 10 to the power of digits. With one digit, 2.25 gives 22/10 but 2.26 gives
// 23/10. NaN, infinities and values too large for the numerator give zero over that denominator.
TEST(ValuesNumeric, DoubleToRationalRoundsTheLastDigitHalfDown)
{
    struct Case {
        double in;
        int digits;
        const char* out;
    };
    const Case cases[] = {
        {5.6, 1, "56/10"},
        {2.25, 1, "22/10"},
        {2.26, 1, "23/10"},
        {0.95, 2, "95/100"},
        {3.0, 0, "3/1"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "0/10"},
        {std::numeric_limits<double>::infinity(), 1, "0/10"},
        {-std::numeric_limits<double>::infinity(), 2, "0/100"},
        {1e300, 1, "0/10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fraction(DoubleToRational(c.in, c.digits)), c.out) << c.in;

    // The aperture of an f-number of 0: log2(0) is -infinity.
    EXPECT_EQ(Fraction(DoubleToRational(2 * LogBase(2, 0), 1)), "0/10");
    EXPECT_DOUBLE_EQ(LogBase(2, 8), 3.0);
    // 2·log2(2.8) is about 2.971, which rounds to 30/10 with one digit.
    EXPECT_EQ(Fraction(DoubleToRational(2 * LogBase(2, 2.8), 1)), "30/10");
}

TEST(ValuesNumeric, ClassAccessorsGuardTheirIndex)
{
    // Index 1 holds 0/1, and indexes 2 and -1, which are out of range, also return 0/1. GetData
    // exposes the raw bytes: the undefined value keeps the text "0220", and CTavVarByte(4, 2) has
    // 2 in its fourth byte.
    CTavVarRational rational(2, CTavRational(0, 1));
    EXPECT_EQ(Fraction(rational.GetRational(1)), "0/1");
    EXPECT_EQ(Fraction(rational.GetRational(2)), "0/1");
    EXPECT_EQ(Fraction(rational.GetRational(-1)), "0/1");
    CTavVarSRational signedRational(1, CTavSRational(-1, 2));
    EXPECT_EQ(Fraction(signedRational.GetRational(0)), "-1/2");

    CTavPtr<CTavVarUndefined> version = Numbers<CTavVarUndefined>(TextBytes("0220"), 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(version->GetData()), 4), "0220");
    CTavVarByte gps(4, 2);
    EXPECT_EQ(gps.GetData()[3], 2);
}
