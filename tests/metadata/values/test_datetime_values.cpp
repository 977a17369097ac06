// Locale texts are those of en_US (the test run pins LANG=en_US.UTF-8).
#include "support/gtest.h"
#include "value_fixtures.h"

#include <algorithm>
#include <string>

using namespace TAVLib;
using namespace korvi_test;

// The IPTC date takes exactly eight ASCII digits, YYYYMMDD, and shows them as the en_US short
// date. It reports one element even though it occupies eight bytes. The refused list covers 30
// February, month 13, seven digits, nine digits, letters and blanks. Nine digits are refused even
// though their first eight would form a valid date, so the length has to match the count.
TEST(ValuesDateTime, IptcDateReadsEightDigits)
{
    CTavPtr<CTavVarIptcDate> date = Load<CTavVarIptcDate>(TextBytes("20091231"), 8);
    ASSERT_TRUE(date.IsNotNull());
    EXPECT_EQ(DisplayText(*date), "12/31/2009");
    EXPECT_EQ(date->GetCount(), 1);
    EXPECT_EQ(date->GetByteSize(), 8);

    const char* refused[] = {"20090230", "20091300", "2009123", "200912310", "2009ab31", "        "};
    for (const char* digits : refused) {
        CTavVarIptcDate value;
        // Here digits is a plain pointer, so its length has to be measured with strlen.
        Bytes bytes = TextBytes(digits, strlen(digits));
        EXPECT_FALSE(value.FromBytes(bytes.data(), bytes.size(), 8, TavLittleEndian)) << digits;
    }
}

// The IPTC time is HHMMSS followed by a sign and HHMM, eleven characters in all. It is shown as
// the locale time of day, then the sign, then the zone. In the third case a blank stands where the
// sign goes. Load still returns an object, and its text shows midnight with a minus sign, but
// IsValid reports FALSE. A clone must keep both the text and the validity flag.
TEST(ValuesDateTime, IptcTimeShowsTheLocaleTimeAndTheZone)
{
    struct Case {
        const char* digits;
        const char* text;
        BOOL valid;
    };
    const Case cases[] = {
        {"143000+0200", "2:30:00 PM + 02:00", TRUE},
        {"080509-0530", "8:05:09 AM - 05:30", TRUE},
        {"000000 0000", "12:00:00 AM - 00:00", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        CTavPtr<CTavVarIptcTime> time = Load<CTavVarIptcTime>(TextBytes(c.digits, 11), 11);
        ASSERT_TRUE(time.IsNotNull());
        EXPECT_EQ(DisplayText(*time), c.text);
        EXPECT_EQ(time->IsValid(), c.valid);
        EXPECT_EQ(DisplayText(*time->Clone()), c.text);
        EXPECT_EQ(time->Clone()->IsValid(), c.valid);
    }
    // Even a default-constructed time reports the fixed size of eleven bytes.
    EXPECT_EQ(CTavVarIptcTime().GetByteSize(), 11);
}

// An invalid time is not shown as some other time: the front object shows its own text.
TEST(ValuesDateTime, AnInvalidTimeKeepsItsZoneAndCannotBeShown)
{
    // Hour 25 makes FromBytes fail, yet the zone after it is still stored: sign '+' and 01:00.
    // ToString then fails and leaves the caller's string as it was.
    CTavVarIptcTime time;
    const Bytes bytes = TextBytes("253000+0100");
    EXPECT_FALSE(time.FromBytes(bytes.data(), bytes.size(), 11, TavLittleEndian));
    EXPECT_EQ(time.GetZoneSign(), '+');
    EXPECT_EQ(time.GetZone().Format("%H:%M"), "01:00");
    CString text("kept");
    EXPECT_FALSE(time.ToString(text, 0));
    EXPECT_EQ(text, "kept");

    // Ten characters with a count of ten are refused, because the zone needs all four of its
    // digits.
    const Bytes tooShort = TextBytes("143000+020");
    EXPECT_FALSE(time.FromBytes(tooShort.data(), tooShort.size(), 10, TavLittleEndian));
}

// The EXIF date-time is "YYYY:MM:DD hh:mm:ss". Given twenty bytes that end in a zero, it keeps
// only the nineteen visible characters, both as its count and as its byte size, and its type is
// ASCII.
TEST(ValuesDateTime, ExifDateTimeReadsNineteenCharacters)
{
    CTavPtr<CTavVarExifDateTime> taken = Load<CTavVarExifDateTime>(TextBytes("2009:07:04 18:05:09\0"), 20);
    ASSERT_TRUE(taken.IsNotNull());
    EXPECT_EQ(DisplayText(*taken), "7/4/2009 6:05:09 PM");
    EXPECT_EQ(taken->GetCount(), 19);
    EXPECT_EQ(taken->GetByteSize(), 19);
    EXPECT_EQ(taken->GetType().GetCode(), tavAscii);

    struct Case {
        const char* name;
        Bytes bytes;
        int count;
    };
    // A count of 18 cuts off the last second digit. A count of 20 asks for more bytes than the
    // text provides. The all-zero placeholder, blanks, 31 April and hour 24 are each refused.
    const Case refused[] = {
        {"count 18", TextBytes("2009:07:04 18:05:09"), 18},
        {"count beyond the data", TextBytes("2009:07:04 18:05:09"), 20},
        {"zero placeholder", TextBytes("0000:00:00 00:00:00"), 19},
        {"blanks", TextBytes("                   "), 19},
        {"31 April", TextBytes("2009:04:31 10:00:00"), 19},
        {"hour 24", TextBytes("2009:07:04 24:00:00"), 19},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        CTavVarExifDateTime value;
        EXPECT_FALSE(value.FromBytes(c.bytes.data(), c.bytes.size(), c.count, TavLittleEndian));
    }
}

// After a failed FromBytes the value cannot be shown, and DisplayText yields "<FALSE>". A file
// date built from an invalid COleDateTime fails both ToString and ToDisplayString and leaves the
// text untouched.
TEST(ValuesDateTime, AnInvalidDateCannotBeShown)
{
    CTavVarExifDateTime value;
    const Bytes april = TextBytes("2009:04:31 10:00:00");
    EXPECT_FALSE(value.FromBytes(april.data(), april.size(), 19, TavLittleEndian));
    EXPECT_EQ(DisplayText(value), "<FALSE>");

    CTavVarIptcDate date;
    const Bytes february = TextBytes("20090230");
    EXPECT_FALSE(date.FromBytes(february.data(), february.size(), 8, TavLittleEndian));
    EXPECT_EQ(DisplayText(date), "<FALSE>");

    COleDateTime broken;
    broken.SetStatus(COleDateTime::invalid);
    CTavVarSysDateTime file(broken);
    CString text("kept");
    EXPECT_FALSE(file.ToString(text, 0));
    EXPECT_FALSE(file.ToDisplayString(text));
    EXPECT_EQ(text, "kept");
}

// File dates use the fixed pattern DD.MM.YYYY hh:mm:ss whatever the locale. Years before 1899
// work, and a default value shows the OLE date zero, 30.12.1899. FromBytes refuses IPTC-style
// digits and keeps the old date.
TEST(ValuesDateTime, FileDatesShowAFixedPattern)
{
    EXPECT_EQ(DisplayText(CTavVarSysDateTime(COleDateTime(2009, 3, 7, 14, 5, 9))), "07.03.2009 14:05:09");
    EXPECT_EQ(DisplayText(CTavVarSysDateTime(COleDateTime(1850, 12, 1, 0, 0, 0))), "01.12.1850 00:00:00");
    EXPECT_EQ(DisplayText(CTavVarSysDateTime()), "30.12.1899 00:00:00");

    CTavVarSysDateTime file(COleDateTime(2009, 3, 7, 14, 5, 9));
    const Bytes bytes = TextBytes("20090307");
    EXPECT_FALSE(file.FromBytes(bytes.data(), bytes.size(), 8, TavLittleEndian));
    EXPECT_EQ(DisplayText(file), "07.03.2009 14:05:09");
}

// Compare returns exactly -1, 0 or 1. For IPTC times only the clock time counts: 09:00-10:00
// (19:00 UTC) sorts before 10:00+01:00 (09:00 UTC). Before 30 December 1899 an OLE date is
// negative with a positive time fraction: 29 Dec 06:00 is -1.25 and 18:00 is -1.75. Comparing the
// raw doubles would therefore reverse them, yet the test requires chronological order.
TEST(ValuesDateTime, DatesSortChronologicallyInvalidOnesFirst)
{
    struct Case {
        const char* name;
        CTavVarPtr earlier;
        CTavVarPtr later;
    };
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const Case cases[] = {
        {"exif", Load<CTavVarExifDateTime>(TextBytes("2009:07:04 18:05:08"), 19),
         Load<CTavVarExifDateTime>(TextBytes("2009:07:04 18:05:09"), 19)},
        {"iptc date", Load<CTavVarIptcDate>(TextBytes("20081231"), 8), Load<CTavVarIptcDate>(TextBytes("20090101"), 8)},
        {"iptc time ignores the zone", Load<CTavVarIptcTime>(TextBytes("090000-1000"), 11),
         Load<CTavVarIptcTime>(TextBytes("100000+0100"), 11)},
        {"file dates before 1899", new CTavVarSysDateTime(COleDateTime(1899, 12, 29, 6, 0, 0)),
         new CTavVarSysDateTime(COleDateTime(1899, 12, 29, 18, 0, 0))},
        {"file dates around 1899", new CTavVarSysDateTime(COleDateTime(1899, 12, 29, 23, 0, 0)),
         new CTavVarSysDateTime(COleDateTime(1899, 12, 30, 1, 0, 0))},
        {"invalid first", new CTavVarSysDateTime(invalid), new CTavVarSysDateTime(COleDateTime(1000, 1, 1, 0, 0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.earlier.IsNotNull() && c.later.IsNotNull());
        EXPECT_EQ(c.earlier->Compare(*c.later), -1);
        EXPECT_EQ(c.later->Compare(*c.earlier), 1);
        EXPECT_EQ(c.earlier->Compare(*c.earlier->Clone()), 0);
    }
    // The same clock time under different zones compares equal, and two invalid file dates compare
    // equal too.
    EXPECT_EQ(Load<CTavVarIptcTime>(TextBytes("100000-0500"), 11)->Compare(*Load<CTavVarIptcTime>(TextBytes("100000+0100"), 11)), 0);
    EXPECT_EQ(CTavVarSysDateTime(invalid).Compare(CTavVarSysDateTime(invalid)), 0);
}

// Every date class refuses GetElement and ToBytes, even with a 32-byte buffer, while IsValid still
// reports TRUE.
TEST(ValuesDateTime, DatesHaveNoIntegerElements)
{
    const CTavVarPtr dates[] = {
        Load<CTavVarIptcDate>(TextBytes("20091231"), 8),
        Load<CTavVarIptcTime>(TextBytes("143000+0200"), 11),
        new CTavVarSysDateTime(COleDateTime(2009, 3, 7, 14, 5, 9)),
        Load<CTavVarExifDateTime>(TextBytes("2009:07:04 18:05:09"), 19),
    };
    for (const CTavVarPtr& date : dates) {
        SCOPED_TRACE(date->GetRuntimeClass()->m_className);
        int element = 0;
        EXPECT_FALSE(date->GetElement(element, 0));
        EXPECT_TRUE(date->IsValid());
        Bytes buffer(32);
        EXPECT_FALSE(date->ToBytes(buffer.data(), buffer.size(), TavLittleEndian));
    }
}

// A date and time is valid when the system turns its fields into an OLE date and back into the
// same fields. The three classes read from files apply the rule to the fields they hold: the
// EXIF date-time to all six, the IPTC date to the date, the IPTC time to the time of day.
TEST(ValuesDateTime, FieldsAreValidWhenTheyComeBackUnchanged)
{
    struct Case {
        const char* what;
        const char* exif;  // "YYYY:MM:DD hh:mm:ss"
        bool dateValid;
        bool timeValid;
    };
    // Each case says separately whether its date part and its time part are valid, and the EXIF
    // value must accept only when both are. 1900 is not a Gregorian leap year. Years 100 and 9999
    // are the ends of COleDateTime's range.
    const Case cases[] = {
        {"leap day", "2008:02:29 12:00:00", true, true},
        {"29 February of a common year", "2009:02:29 12:00:00", false, true},
        {"29 February 1900", "1900:02:29 12:00:00", false, true},
        {"31 April", "2009:04:31 12:00:00", false, true},
        {"month 0", "2009:00:10 12:00:00", false, true},
        {"month 13", "2009:13:10 12:00:00", false, true},
        {"day 0", "2009:07:00 12:00:00", false, true},
        {"day 32", "2009:07:32 12:00:00", false, true},
        {"first second of a day", "2009:07:04 00:00:00", true, true},
        {"last second of a day", "2009:07:04 23:59:59", true, true},
        {"hour 24", "2009:07:04 24:00:00", true, false},
        {"minute 60", "2009:07:04 10:60:00", true, false},
        {"second 60", "2009:07:04 10:00:60", true, false},
        {"earliest year", "0100:01:01 00:00:00", true, true},
        {"latest day", "9999:12:31 23:59:59", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.exif);
        std::string exif = c.exif;
        // Split at the blank and strip the colons: "2009:07:04 24:00:00" becomes the date
        // "20090704" and the time "240000".
        size_t blank = exif.find(' ');
        std::string date = exif.substr(0, blank);
        std::string time = exif.substr(blank + 1);
        date.erase(std::remove(date.begin(), date.end(), ':'), date.end());
        time.erase(std::remove(time.begin(), time.end(), ':'), time.end());

        CTavVarExifDateTime dateTime;
        Bytes bytes = TextBytes(exif.c_str(), exif.size());
        EXPECT_EQ(dateTime.FromBytes(bytes.data(), bytes.size(), static_cast<int>(bytes.size()), TavLittleEndian) != FALSE,
                  c.dateValid && c.timeValid);
        // The IPTC date needs exactly eight digits, so it is only tried when the stripped date has
        // that length.
        if (date.size() == 8) {
            CTavVarIptcDate iptcDate;
            bytes = TextBytes(date.c_str(), date.size());
            EXPECT_EQ(iptcDate.FromBytes(bytes.data(), bytes.size(), 8, TavLittleEndian) != FALSE, c.dateValid);
        }
        CTavVarIptcTime iptcTime;
        // A zero zone fills the time out to eleven characters, for example "240000+0000", so only
        // the time of day decides validity.
        time += "+0000";
        bytes = TextBytes(time.c_str(), time.size());
        EXPECT_EQ(iptcTime.FromBytes(bytes.data(), bytes.size(), 11, TavLittleEndian) != FALSE, c.timeValid);
    }
}
