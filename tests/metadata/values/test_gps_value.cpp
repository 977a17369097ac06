/*
 * Tests the GPS coordinate value, built from unsigned rational triples of degrees, minutes and
 * seconds. They check how it is shown, that stored elements are reduced, that only a three-element
 * value is valid, and how Compare orders coordinates by their degree value, with infinite ones
 * last and short ones first.
 */
#include "support/gtest.h"
#include "value_fixtures.h"

using namespace TAVLib;
using namespace korvi_test;

namespace {

// Each pair is a numerator and a denominator; the element count is the number of pairs.
CTavPtr<CTavVarExifGpsCoord> Coordinate(std::initializer_list<std::pair<DWORD, DWORD>> parts)
{
    return Load<CTavVarExifGpsCoord>(RationalBytes(parts), static_cast<int>(parts.size()));
}

}  // namespace

TEST(ValuesGps, CoordinatesShowDegreesMinutesAndSeconds)
{
    struct Case {
        CTavPtr<CTavVarExifGpsCoord> value;
        const char* text;
    };
    // When the seconds are zero, the minutes are shown with six decimals and the seconds are
    // dropped. Degrees and minutes that reduce to whole numbers show no decimals, so 80/2 shows as
    // 40 and 122/3 as 40.666667.
    const Case cases[] = {
        {Coordinate({{40, 1}, {26, 1}, {463, 10}}), "40\xB0 26' 46.300000\""},
        {Coordinate({{40, 1}, {26, 1}, {4630, 100}}), "40\xB0 26' 46.300000\""},
        {Coordinate({{40, 1}, {2646, 100}, {0, 1}}), "40\xB0 26.460000'"},
        {Coordinate({{0, 1}, {0, 1}, {0, 1}}), "0\xB0 0.000000'"},
        // Degrees and minutes that are not whole keep their fraction.
        {Coordinate({{81, 2}, {0, 1}, {0, 1}}), "40.5\xB0 0.000000'"},
        {Coordinate({{40, 1}, {53, 2}, {463, 10}}), "40\xB0 26.5' 46.300000\""},
        {Coordinate({{122, 3}, {0, 1}, {0, 1}}), "40.666667\xB0 0.000000'"},
        {Coordinate({{80, 2}, {52, 2}, {92, 2}}), "40\xB0 26' 46.000000\""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.value.IsNotNull());
        EXPECT_EQ(DisplayText(*c.value), c.text);
        // Passing a second argument of 1 to Text gives the same text as the display form.
        EXPECT_EQ(Text(*c.value, 1), c.text);
    }
}

TEST(ValuesGps, ElementsAreKeptReduced)
{
    // 4630/100 is stored as 463/10, divided by their greatest common divisor of 10. Three
    // rationals take 24 bytes. ToDegrees is 40 + (26 + 46.3/60)/60, about 40.4462.
    CTavPtr<CTavVarExifGpsCoord> value = Coordinate({{40, 1}, {26, 1}, {4630, 100}});
    CTavRational seconds = value->GetRational(2);
    EXPECT_EQ(seconds.m_numerator, 463u);
    EXPECT_EQ(seconds.m_denominator, 10u);
    EXPECT_EQ(value->GetCount(), 3);
    EXPECT_EQ(value->GetByteSize(), 24);
    EXPECT_EQ(value->GetType().GetCode(), tavURational);
    EXPECT_DOUBLE_EQ(value->ToDegrees(), 40 + (26 + 46.3 / 60) / 60);
    int element = 0;
    EXPECT_FALSE(value->GetElement(element, 0));
}

TEST(ValuesGps, OnlyThreeElementsCanBeShown)
{
    // Two elements, four elements and an empty value are all invalid, and both text calls fail
    // without touching the string.
    for (auto value : {Coordinate({{40, 1}, {26, 1}}), Coordinate({{1, 1}, {2, 1}, {3, 1}, {4, 1}}),
                       CTavPtr<CTavVarExifGpsCoord>(new CTavVarExifGpsCoord())}) {
        SCOPED_TRACE(value->GetCount());
        EXPECT_FALSE(value->IsValid());
        CString text("kept");
        EXPECT_FALSE(value->ToString(text, 0));
        EXPECT_FALSE(value->ToDisplayString(text));
        EXPECT_EQ(text, "kept");
    }
}

// 40°26'46" sorts below 40°27'0". An infinite degree value (1/0) sorts above 90°, and a value with
// fewer than three elements sorts below even 0°. 80/2, 52/2 and 92/2 equal 40, 26 and 46. Any two
// infinite values, or any two short values, compare equal.
TEST(ValuesGps, CoordinatesSortByDegreesShortOnesFirst)
{
    struct Case {
        const char* name;
        CTavPtr<CTavVarExifGpsCoord> smaller;
        CTavPtr<CTavVarExifGpsCoord> larger;
    };
    const Case cases[] = {
        {"minutes", Coordinate({{40, 1}, {26, 1}, {46, 1}}), Coordinate({{40, 1}, {27, 1}, {0, 1}})},
        {"infinite last", Coordinate({{90, 1}, {0, 1}, {0, 1}}), Coordinate({{1, 0}, {0, 1}, {0, 1}})},
        {"short first", Coordinate({{40, 1}, {26, 1}}), Coordinate({{0, 1}, {0, 1}, {0, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.smaller->Compare(*c.larger), -1);
        EXPECT_EQ(c.larger->Compare(*c.smaller), 1);
    }
    const Case equal[] = {
        {"same value", Coordinate({{40, 1}, {26, 1}, {46, 1}}), Coordinate({{80, 2}, {52, 2}, {92, 2}})},
        {"both infinite", Coordinate({{1, 0}, {0, 1}, {0, 1}}), Coordinate({{2, 0}, {0, 1}, {0, 1}})},
        {"both short", Coordinate({{40, 1}}), Coordinate({{1, 1}, {2, 1}, {3, 1}, {4, 1}})},
    };
    for (const Case& c : equal) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.smaller->Compare(*c.larger), 0);
        EXPECT_EQ(c.larger->Compare(*c.smaller), 0);
    }
}
