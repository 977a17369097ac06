/*
 * Tests how a registry tag turns a value into display text through FormatDisplayValue. A plain tag
 * uses the value's own text, a tag with a display converter lets the converter decide, and an
 * enumeration tag shows the label of its first integer element. Each test builds the registry with
 * BuildFixtureRegistry in SetUp, finds a tag by path, and compares the returned flag and text
 * through Show. Show seeds the text with a marker so that an untouched output can be seen. Two
 * local converter functions give known results: one reports the element count and the other
 * refuses every value.
 */
#include "metadata/registry/converters.h"
#include "metadata/registry/tags_registry_server.h"
#include "registry_fixture.h"
#include "value_builders.h"

#include "support/gtest.h"

#include <string>
#include <utility>

using namespace TAVLib;

namespace {

// Writes the element count and always answers TRUE, so it accepts even an empty value, which the
// plain path refuses.
BOOL ShowLength(CTavVarPtr value, CString& text)
{
    text.Format("%d elements", value->GetCount());
    return TRUE;
}

// Refuses every value and never touches the text; used in both converter slots to show that a
// refusal leaves the output alone.
BOOL RejectAll(CTavVarPtr, CString&)
{
    return FALSE;
}

class RegistryDisplay : public testing::Test {
protected:
    void SetUp() override { BuildFixtureRegistry(server); }

    // A failed EXPECT_TRUE records the path but does not stop the test, so the cast pointer is
    // returned either way.
    const CTagsRegNodeTag* Tag(const char* path)
    {
        CTagsRegNode* node = server.FindNodeByPath(path);
        EXPECT_TRUE(node && node->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeTag))) << path;
        return static_cast<const CTagsRegNodeTag*>(node);
    }

    // The answer and the text, "unchanged" when the text was not touched.
    static std::pair<BOOL, std::string> Show(const CTagsRegNodeTag* tag, CTavVarPtr value)
    {
        CString text("unchanged");
        BOOL shown = tag->FormatDisplayValue(value, text);
        return {shown, text.str()};
    }

    CTagsRegistryServer server;
};

// Same shape as Show's result, so one EXPECT_EQ compares the flag and the text together.
typedef std::pair<BOOL, std::string> Shown;

TEST_F(RegistryDisplay, PlainTagShowsTheValuesOwnText)
{
    const CTagsRegNodeTag* width = Tag("/Exif/Image/ImageWidth");
    EXPECT_EQ(Shown(TRUE, "3000"), Show(width, Shorts({3000})));
    // Seventeen elements: the own text lists the first sixteen and ends with two spaces and an
    // ellipsis.
    EXPECT_EQ(Shown(TRUE, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15  ..."),
              Show(width, Shorts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})));
    // A null value pointer is refused and the text keeps its marker.
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(width, CTavVarPtr()));
    // An empty value has no text of its own.
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(width, CTavVarPtr(new CTavVarShort())));
}

TEST_F(RegistryDisplay, DisplayConverterDecides)
{
    auto* fnumber = static_cast<CTagsRegNodeTag*>(server.FindNodeByPath("/Exif/Photo/FNumber"));
    // Only the third slot, the display converter, is set from the converter table; the getters
    // then show it is FormatFNumber and the value-to-text slot stays null.
    fnumber->SetConverters(nullptr, nullptr, GetTagConverter(TagConverter::FNumber));
    EXPECT_EQ(&FormatFNumber, fnumber->GetDisplayConverter());
    EXPECT_EQ(nullptr, fnumber->GetValueToTextConverter());
    // 28/10 as an unsigned rational formats as f/2.8.
    EXPECT_EQ(Shown(TRUE, "f/2.8"), Show(fnumber, Rationals<CTavVarRational>({{28, 10}})));
    // The converter's refusal is passed on; the value's own text is not used instead.
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(fnumber, Rationals<CTavVarSRational>({{28, 10}})));
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(fnumber, CTavVarPtr()));

    // The first slot is the value-to-text converter, as the getter below shows; with both slots
    // refusing, the answer is still FALSE.
    fnumber->SetConverters(RejectAll, nullptr, RejectAll);
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(fnumber, Rationals<CTavVarRational>({{28, 10}})));
    EXPECT_EQ(&RejectAll, fnumber->GetValueToTextConverter());
}

TEST_F(RegistryDisplay, EnumerationShowsTheLabelOfTheFirstElement)
{
    const CTagsRegNodeTag* orientation = Tag("/Exif/Image/Orientation");
    // Value 6 is mapped through the enumeration's label table; only element 0 is looked up.
    EXPECT_EQ(Shown(TRUE, "right, top"), Show(orientation, Shorts({6})));
    // Once the first element has a label, the rest, even 99, which has none, are ignored.
    EXPECT_EQ(Shown(TRUE, "top, left"), Show(orientation, Shorts({1, 6, 99})));
    // A first element without a label is not shown, whatever follows it.
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(orientation, Shorts({2, 1})));
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(orientation, CTavVarPtr()));

    CString label;
    // GetValueLabel on the enum node itself: 3 has a label and 4 does not, and a failed lookup
    // leaves the previous contents of the output string.
    EXPECT_TRUE(static_cast<const CTagsRegNodeEnum*>(orientation)->GetValueLabel(3, label));
    EXPECT_EQ(CString("bottom, right"), label);
    EXPECT_FALSE(static_cast<const CTagsRegNodeEnum*>(orientation)->GetValueLabel(4, label));
    EXPECT_EQ(CString("bottom, right"), label);
}

TEST_F(RegistryDisplay, EnumerationWithoutAnIntegerElementShowsLikeAPlainTag)
{
    auto* orientation = static_cast<CTagsRegNodeEnum*>(server.FindNodeByPath("/Exif/Image/Orientation"));
    // No integer element 0: the value's own text.
    EXPECT_EQ(Shown(TRUE, "3/1"), Show(orientation, Rationals<CTavVarRational>({{6, 2}})));
    EXPECT_EQ(Shown(FALSE, "unchanged"), Show(orientation, CTavVarPtr(new CTavVarShort())));
    // With a display converter, the converter's text.
    orientation->SetConverters(nullptr, nullptr, ShowLength);
    // An empty value has no element 0, so the converter runs and reports zero elements instead of
    // the FALSE given by the plain path.
    EXPECT_EQ(Shown(TRUE, "0 elements"), Show(orientation, CTavVarPtr(new CTavVarShort())));
    // A rational first element is not an integer, so the labels are skipped and the converter is
    // used.
    EXPECT_EQ(Shown(TRUE, "1 elements"), Show(orientation, Rationals<CTavVarRational>({{6, 2}})));
    // A value with a first element still goes by the labels.
    EXPECT_EQ(Shown(TRUE, "right, top"), Show(orientation, Shorts({6})));
}

TEST_F(RegistryDisplay, LabelAddedLastWins)
{
    server.PushContainer(server.FindNodeByPath("/Exif/Iop"));
    // AddEnumTag adds to the top of the container stack, so Iop is pushed first and popped right
    // after.
    CTagsRegNodeEnum* zone = server.AddEnumTag(0x003C, "WideFocusZone", 4, 0, 0, 1);
    server.PopContainer();
    zone->AddValue(0, "No zone");
    zone->AddValue(1, "Center zone (horizontal orientation)");
    // Label 1 is added three times; the lookup below shows that the last one replaces the earlier
    // ones.
    zone->AddValue(1, "Center zone (vertical orientation)");
    zone->AddValue(1, "Left zone");
    zone->AddValue(-1, "Negative");
    CString text;
    // Four bytes with a count of 1 make one LONG; bytes 1,0,0,0 read as 1, which selects the last
    // label added for 1.
    ASSERT_TRUE(zone->FormatDisplayValue(ValueFromBytes<CTavVarLong>({1, 0, 0, 0}, 1), text));
    EXPECT_EQ(CString("Left zone"), text);
    ASSERT_TRUE(zone->FormatDisplayValue(ValueFromBytes<CTavVarLong>({0, 0, 0, 0}, 1), text));
    EXPECT_EQ(CString("No zone"), text);
    // A LONG of 0xFFFFFFFF reads as the integer -1.
    ASSERT_TRUE(zone->FormatDisplayValue(ValueFromBytes<CTavVarLong>({255, 255, 255, 255}, 1), text));
    EXPECT_EQ(CString("Negative"), text);
}

}  // namespace
