/*
 * Table-driven tests of the value-to-text converters. Each case pairs a converter with a value
 * made by the builders, plus the expected BOOL and text. Check seeds the output with "unchanged",
 * so any converter that fails must leave its text untouched. Further tests make every converter
 * reject a null value and map each TagConverter enumerator to its function.
 */
#include "metadata/registry/converters.h"
#include "value_builders.h"

#include "support/gtest.h"

#include <string>

using namespace TAVLib;

namespace {

// One row of a table: a trace name, the function under test, the input value and the expected
// result.
struct ConverterCase {
    const char* name;
    TavVarToTextFunc converter;
    CTavVarPtr value;
    BOOL result;
    const char* text;  // when the result is FALSE the text stays as it was
};

// Holds a numerator and a denominator as long long, so cases can hold 4294967295 and negative
// numerators.
typedef std::pair<long long, long long> R;

void Check(const ConverterCase& c)
{
    SCOPED_TRACE(c.name);
    CString text("unchanged");
    EXPECT_EQ(c.result, c.converter(c.value, text));
    EXPECT_EQ(CString(c.result ? c.text : "unchanged"), text);
}

TEST(Converters, ExposureFNumberFocalLengthAltitude)
{
    // In these expectations a reduced numerator of 1 prints as a fraction, while other values
    // print with two decimals. For example, 10/2500 reduces to 1/250 and prints "1/250 sec", and
    // 2/5 prints "0.40 sec". Rejected inputs are a zero denominator, an empty value and the signed
    // rational class. FNumber accepts 0/0 as f/0.0 but rejects the GPS coordinate class.
    const ConverterCase cases[] = {
        {"1/250", FormatExposureTime, Rationals<CTavVarRational>({R{1, 250}}), TRUE, "1/250 sec"},
        {"1/4", FormatExposureTime, Rationals<CTavVarRational>({R{1, 4}}), TRUE, "1/4 sec"},
        {"10/2500", FormatExposureTime, Rationals<CTavVarRational>({R{10, 2500}}), TRUE, "1/250 sec"},
        {"2/5", FormatExposureTime, Rationals<CTavVarRational>({R{2, 5}}), TRUE, "0.40 sec"},
        {"3/10", FormatExposureTime, Rationals<CTavVarRational>({R{3, 10}}), TRUE, "0.30 sec"},
        {"2/1", FormatExposureTime, Rationals<CTavVarRational>({R{2, 1}}), TRUE, "2.00 sec"},
        {"0/1", FormatExposureTime, Rationals<CTavVarRational>({R{0, 1}}), TRUE, "0.00 sec"},
        {"first element only", FormatExposureTime,
         Rationals<CTavVarRational>({R{1, 60}, R{1, 8000}}), TRUE, "1/60 sec"},
        // The reciprocal of the shortest time a rational holds does not fit an int.
        {"1/4294967295", FormatExposureTime, Rationals<CTavVarRational>({R{1, 4294967295LL}}),
         TRUE, "1/4294967296 sec"},
        {"1/0", FormatExposureTime, Rationals<CTavVarRational>({R{1, 0}}), FALSE, nullptr},
        {"empty", FormatExposureTime, CTavVarPtr(new CTavVarRational()), FALSE, nullptr},
        {"signed", FormatExposureTime, Rationals<CTavVarSRational>({R{1, 250}}), FALSE, nullptr},

        {"28/10", FormatFNumber, Rationals<CTavVarRational>({R{28, 10}}), TRUE, "f/2.8"},
        {"56/10", FormatFNumber, Rationals<CTavVarRational>({R{56, 10}}), TRUE, "f/5.6"},
        {"0/0", FormatFNumber, Rationals<CTavVarRational>({R{0, 0}}), TRUE, "f/0.0"},
        {"gps coordinate", FormatFNumber, Rationals<CTavVarExifGpsCoord>({R{28, 10}}), FALSE, nullptr},

        {"50/1", FormatFocalLength, Rationals<CTavVarRational>({R{50, 1}}), TRUE, "50.00 mm"},
        {"1234/10 mm", FormatFocalLength, Rationals<CTavVarRational>({R{1234, 10}}), TRUE, "123.40 mm"},
        {"1234/10 m", FormatGpsAltitude, Rationals<CTavVarRational>({R{1234, 10}}), TRUE, "123.40 m"},
        {"altitude empty", FormatGpsAltitude, CTavVarPtr(new CTavVarRational()), FALSE, nullptr},
    };
    // EXPECT checks inside Check mean a failing row does not stop the rows after it.
    for (const ConverterCase& c : cases)
        Check(c);
}

TEST(Converters, ApexValues)
{
    // The expectations follow the Exif APEX formulas. Shutter speed gives 2^-v seconds, so 0 gives
    // 1.0 s, -3 gives 8.0 s, and 6.64 gives about 1/99.7, shown as "1/100 s". Aperture gives f =
    // 2^(v/2), so 3 gives 2.83, shown as f/2.8. Shutter speed and bias need the signed rational
    // class and aperture the unsigned one. Bias shows one decimal, so -2/3 gives "-0.7 EV".
    const ConverterCase cases[] = {
        {"6.64", FormatShutterSpeedApex, Rationals<CTavVarSRational>({R{664, 100}}), TRUE, "1/100 s"},
        {"0", FormatShutterSpeedApex, Rationals<CTavVarSRational>({R{0, 1}}), TRUE, "1.0 s"},
        {"-1", FormatShutterSpeedApex, Rationals<CTavVarSRational>({R{-1, 1}}), TRUE, "2.0 s"},
        {"-3", FormatShutterSpeedApex, Rationals<CTavVarSRational>({R{-3, 1}}), TRUE, "8.0 s"},
        {"unsigned", FormatShutterSpeedApex, Rationals<CTavVarRational>({R{664, 100}}), FALSE, nullptr},
        {"huge", FormatShutterSpeedApex, Rationals<CTavVarSRational>({R{2000000000, 1}}), FALSE, nullptr},
        {"x/0", FormatShutterSpeedApex, Rationals<CTavVarSRational>({R{-1, 0}}), FALSE, nullptr},

        {"4", FormatApertureApex, Rationals<CTavVarRational>({R{4, 1}}), TRUE, "f/4.0"},
        {"3", FormatApertureApex, Rationals<CTavVarRational>({R{3, 1}}), TRUE, "f/2.8"},
        {"0", FormatApertureApex, Rationals<CTavVarRational>({R{0, 1}}), TRUE, "f/1.0"},
        {"signed", FormatApertureApex, Rationals<CTavVarSRational>({R{4, 1}}), FALSE, nullptr},

        {"-2/3", FormatExposureBias, Rationals<CTavVarSRational>({R{-2, 3}}), TRUE, "-0.7 EV"},
        {"1/3", FormatExposureBias, Rationals<CTavVarSRational>({R{1, 3}}), TRUE, "0.3 EV"},
        {"-1/3", FormatExposureBias, Rationals<CTavVarSRational>({R{-1, 3}}), TRUE, "-0.3 EV"},
        {"0/1", FormatExposureBias, Rationals<CTavVarSRational>({R{0, 1}}), TRUE, "0.0 EV"},
        {"unsigned", FormatExposureBias, Rationals<CTavVarRational>({R{1, 3}}), FALSE, nullptr},
    };
    for (const ConverterCase& c : cases)
        Check(c);
}

TEST(Converters, ByteTexts)
{
    // FormatVersionText copies bytes up to the first zero, so '0','1',0,'0' gives "01". It has no
    // fixed length, accepts an empty value as "", and wants the Undefined class. For component
    // configuration, known bytes print as component names, a zero prints nothing and other bytes
    // print "?". FormatGpsVersion needs exactly four bytes of the Byte class, joined by dots.
    const ConverterCase cases[] = {
        {"0221", FormatVersionText, Bytes<CTavVarUndefined>({'0', '2', '2', '1'}), TRUE, "0221"},
        {"zero inside", FormatVersionText, Bytes<CTavVarUndefined>({'0', '1', 0, '0'}), TRUE, "01"},
        {"longer", FormatVersionText, Bytes<CTavVarUndefined>({'0', '2', '2', '0', '1'}), TRUE, "02201"},
        {"empty version", FormatVersionText, CTavVarPtr(new CTavVarUndefined()), TRUE, ""},
        {"byte class", FormatVersionText, Bytes<CTavVarByte>({'0', '2', '2', '1'}), FALSE, nullptr},

        {"RGB", FormatComponentsConfiguration, Bytes<CTavVarUndefined>({4, 5, 6, 0}), TRUE, "RGB"},
        {"YCbCr", FormatComponentsConfiguration, Bytes<CTavVarUndefined>({1, 2, 3, 0}), TRUE, "YCbCr"},
        {"unknown", FormatComponentsConfiguration, Bytes<CTavVarUndefined>({1, 2, 3, 9}), TRUE, "YCbCr?"},
        {"7 and 255", FormatComponentsConfiguration, Bytes<CTavVarUndefined>({7, 255}), TRUE, "??"},
        {"empty components", FormatComponentsConfiguration, CTavVarPtr(new CTavVarUndefined()), TRUE, ""},

        {"2.2.0.0", FormatGpsVersion, Bytes<CTavVarByte>({2, 2, 0, 0}), TRUE, "2.2.0.0"},
        {"255", FormatGpsVersion, Bytes<CTavVarByte>({255, 0, 10, 1}), TRUE, "255.0.10.1"},
        {"three bytes", FormatGpsVersion, Bytes<CTavVarByte>({2, 2, 0}), FALSE, nullptr},
        {"five bytes", FormatGpsVersion, Bytes<CTavVarByte>({2, 2, 0, 0, 0}), FALSE, nullptr},
        {"undefined class", FormatGpsVersion, Bytes<CTavVarUndefined>({2, 2, 0, 0}), FALSE, nullptr},
    };
    for (const ConverterCase& c : cases)
        Check(c);
}

TEST(Converters, GpsTimeStamp)
{
    // The three rationals are hours, minutes and seconds. Whole seconds print two digits and
    // fractional seconds one decimal, so 59.99 rounds to "60.0" with no carry into the minutes.
    // Ninety minutes carries into the hour, giving 01:30:00, and hours are not wrapped at 24. A
    // 0/0 element counts as zero, while 1/0 fails. Exactly three elements of the unsigned rational
    // class are needed.
    const ConverterCase cases[] = {
        {"14:30:05", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{14, 1}, R{30, 1}, R{5, 1}}),
         TRUE, "14:30:05"},
        {"fraction", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{14, 1}, R{30, 1}, R{55, 10}}),
         TRUE, "14:30:05.5"},
        {"59.99", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{23, 1}, R{59, 1}, R{5999, 100}}),
         TRUE, "23:59:60.0"},
        {"minutes carry", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{0, 1}, R{90, 1}, R{0, 1}}),
         TRUE, "01:30:00"},
        {"above 23", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{25, 1}, R{0, 1}, R{0, 1}}),
         TRUE, "25:00:00"},
        {"zero denominators", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{0, 0}, R{0, 0}, R{0, 0}}),
         TRUE, "00:00:00"},
        {"infinite", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{1, 0}, R{0, 1}, R{0, 1}}),
         FALSE, nullptr},
        {"two elements", FormatGpsTimeStamp, Rationals<CTavVarRational>({R{14, 1}, R{30, 1}}),
         FALSE, nullptr},
        {"gps coordinate", FormatGpsTimeStamp,
         Rationals<CTavVarExifGpsCoord>({R{14, 1}, R{30, 1}, R{5, 1}}), FALSE, nullptr},
    };
    for (const ConverterCase& c : cases)
        Check(c);

    // Hours far beyond an int still print, with no wrap into negative numbers.
    CString text;
    // 4294967295 hours would turn negative or wrap if passed through a 32-bit int. The test only
    // checks that the text starts with its first digits.
    ASSERT_TRUE(FormatGpsTimeStamp(
        Rationals<CTavVarRational>({R{4294967295LL, 1}, R{59, 1}, R{59, 1}}), text));
    // Find returns 0 only when "42949" opens the text, and -1 when the text does not contain it.
    EXPECT_EQ(0, text.Find("42949")) << text.GetString();
}

TEST(Converters, NullValueIsRejectedByEveryConverter)
{
    // One entry per converter that GetTagConverter can return. Each must return FALSE for an empty
    // CTavVarPtr and leave the text as it was.
    const TavVarToTextFunc all[] = {
        FormatExposureTime, FormatFNumber, FormatVersionText, FormatComponentsConfiguration,
        FormatShutterSpeedApex, FormatApertureApex, FormatExposureBias, FormatFocalLength,
        FormatGpsVersion, FormatGpsAltitude, FormatGpsTimeStamp};
    for (TavVarToTextFunc converter : all) {
        CString text("unchanged");
        EXPECT_FALSE(converter(CTavVarPtr(), text));
        EXPECT_EQ(CString("unchanged"), text);
    }
}

TEST(Converters, ByDefinitionTableName)
{
    // TagConverter::None maps to no function.
    EXPECT_EQ(nullptr, GetTagConverter(TagConverter::None));
    EXPECT_EQ(&FormatExposureTime, GetTagConverter(TagConverter::ExposureTime));
    EXPECT_EQ(&FormatFNumber, GetTagConverter(TagConverter::FNumber));
    EXPECT_EQ(&FormatVersionText, GetTagConverter(TagConverter::VersionText));
    EXPECT_EQ(&FormatComponentsConfiguration, GetTagConverter(TagConverter::ComponentsConfiguration));
    EXPECT_EQ(&FormatShutterSpeedApex, GetTagConverter(TagConverter::ShutterSpeedApex));
    EXPECT_EQ(&FormatApertureApex, GetTagConverter(TagConverter::ApertureApex));
    EXPECT_EQ(&FormatExposureBias, GetTagConverter(TagConverter::ExposureBias));
    EXPECT_EQ(&FormatFocalLength, GetTagConverter(TagConverter::FocalLength));
    EXPECT_EQ(&FormatGpsVersion, GetTagConverter(TagConverter::GpsVersion));
    EXPECT_EQ(&FormatGpsAltitude, GetTagConverter(TagConverter::GpsAltitude));
    EXPECT_EQ(&FormatGpsTimeStamp, GetTagConverter(TagConverter::GpsTimeStamp));
    // An enumerator value outside the named ones also gives nullptr rather than a stray function.
    EXPECT_EQ(nullptr, GetTagConverter(static_cast<TagConverter>(200)));
}

}  // namespace
