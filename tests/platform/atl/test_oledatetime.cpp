// Locale texts are those of en_US (the test run pins LANG=en_US.UTF-8).
#include "platform/atl/oledatetime.h"
#include "support/gtest.h"

#include <string>
#include <vector>

namespace {

// Gives the calendar fields as one zero-padded text, or "invalid" when the conversion back to
// SYSTEMTIME fails, so a failed check shows every field at once.
std::string Fields(const COleDateTime& date)
{
    SYSTEMTIME time;
    if (!date.GetAsSystemTime(time))
        return "invalid";
    return FormatString("%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                        time.wMinute, time.wSecond);
}

}  // namespace

// The system's conversion takes 31 April for 1 May and two-digit years for 19xx or 20xx; only
// fields that come back unchanged make a valid date.
TEST(OleDateTime, ValidMeansTheFieldsSurviveTheRoundTrip)
{
    struct Case {
        int year, month, day, hour, minute, second;
        bool valid;
    };
    // The valid rows cover a leap day, the year ends 100 and 9999, and 30 December 1899, the zero
    // day. Each invalid row puts one field out of range or names a day the month lacks, such as 29
    // February 2009.
    const Case cases[] = {
        {2009, 12, 31, 0, 0, 0, true},    {2008, 2, 29, 12, 0, 0, true},  {1800, 1, 1, 12, 0, 0, true},
        {100, 1, 1, 0, 0, 0, true},       {9999, 12, 31, 23, 59, 59, true}, {1899, 12, 30, 0, 0, 0, true},
        {2009, 4, 31, 0, 0, 0, false},    {2009, 2, 29, 0, 0, 0, false},  {2009, 0, 1, 0, 0, 0, false},
        {2009, 13, 1, 0, 0, 0, false},    {2009, 1, 0, 0, 0, 0, false},   {2009, 1, 1, 25, 0, 0, false},
        {2009, 1, 1, 24, 0, 0, false},    {2009, 1, 1, 23, 60, 0, false}, {2009, 1, 1, 23, 59, 60, false},
        {0, 1, 1, 0, 0, 0, false},        {99, 1, 1, 0, 0, 0, false},     {10000, 1, 1, 0, 0, 0, false},
        {2009, -1, 1, 0, 0, 0, false},    {70000, 1, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatString("%d-%d-%d %d:%d:%d", c.year, c.month, c.day, c.hour, c.minute, c.second));
        COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Status alone is not enough: valid rows must give back exactly the fields they were built
        // from, and invalid rows must fail the conversion in Fields.
        EXPECT_EQ(date.GetStatus() == COleDateTime::valid, c.valid);
        if (c.valid)
            EXPECT_EQ(Fields(date), FormatString("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                                                 c.minute, c.second));
        else
            EXPECT_EQ(Fields(date), "invalid");
    }

    COleDateTime date;
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    // SetDate answers 1 for the impossible 31 April and marks the value invalid. SetTime then
    // answers 0 and leaves a valid time on the zero day, with the rejected date gone.
    EXPECT_EQ(date.SetDate(2009, 4, 31), 1);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(date.SetTime(14, 30, 0), 0);
    EXPECT_EQ(Fields(date), "1899-12-30 14:30:00");
    EXPECT_EQ(date.SetTime(14, 61, 0), 1);
}

// Below 0 an OLE date counts days backwards but its time of day forwards.
TEST(OleDateTime, ComparisonIsChronologicalBefore1899Too)
{
    // The stored doubles do not sort as these moments do: 29 December at 06:00 is -1.25 and at
    // 18:00 is -1.75. The operators must therefore order by moment, not by the raw value.
    const std::vector<COleDateTime> ordered = {
        COleDateTime(1800, 1, 1, 12, 0, 0),   COleDateTime(1899, 12, 28, 23, 59, 59),
        COleDateTime(1899, 12, 29, 0, 0, 0),  COleDateTime(1899, 12, 29, 6, 0, 0),
        COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0),
        COleDateTime(1899, 12, 30, 12, 0, 0), COleDateTime(1899, 12, 31, 6, 0, 0),
        COleDateTime(2009, 7, 4, 18, 5, 9),
    };
    for (size_t i = 0; i < ordered.size(); ++i) {
        ASSERT_EQ(ordered[i].GetStatus(), COleDateTime::valid) << i;
        // m_dt alone must carry the whole moment, so a date rebuilt from it compares equal.
        EXPECT_TRUE(ordered[i] == COleDateTime(ordered[i].m_dt)) << i;
        for (size_t j = i + 1; j < ordered.size(); ++j) {
            SCOPED_TRACE(Fields(ordered[i]) + " before " + Fields(ordered[j]));
            EXPECT_TRUE(ordered[i] < ordered[j]);
            EXPECT_TRUE(ordered[i] <= ordered[j]);
            EXPECT_TRUE(ordered[j] > ordered[i]);
            EXPECT_TRUE(ordered[j] >= ordered[i]);
            EXPECT_TRUE(ordered[i] != ordered[j]);
            EXPECT_FALSE(ordered[j] < ordered[i]);
        }
    }
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
    // -0.5 and 0.5 are the same moment: noon on 30 December 1899.
    EXPECT_TRUE(COleDateTime(-0.5) == COleDateTime(0.5));
}

TEST(OleDateTime, FormatFillsTheCodesFromTheCalendarFields)
{
    EXPECT_EQ(COleDateTime(2009, 3, 7, 14, 5, 9).Format("%d.%m.%Y %H:%M:%S"), "07.03.2009 14:05:09");
    EXPECT_EQ(COleDateTime(1899, 12, 29, 18, 0, 0).Format("%d.%m.%Y %H:%M:%S"), "29.12.1899 18:00:00");
    // 31 December 2008 is day 366 because 2008 is a leap year. A date built invalid formats as
    // empty text, and so does an empty format.
    EXPECT_EQ(COleDateTime(2008, 12, 31, 0, 0, 0).Format("%j %a"), "366 Wed");
    EXPECT_EQ(COleDateTime(2009, 4, 31, 0, 0, 0).Format("%d.%m.%Y"), "");
    EXPECT_EQ(COleDateTime(2009, 3, 7, 14, 5, 9).Format(""), "");
}

TEST(OleDateTime, LocaleFormatIsTheSystemsText)
{
    COleDateTime date(2009, 12, 31, 14, 30, 0);
    // Without a format, the date and the time each come in the locale's short form, joined by a
    // space. An invalid status gives empty text.
    EXPECT_EQ(date.Format(VAR_DATEVALUEONLY), "12/31/2009");
    EXPECT_EQ(date.Format(VAR_TIMEVALUEONLY), "2:30:00 PM");
    EXPECT_EQ(date.Format(), "12/31/2009 2:30:00 PM");
    date.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(date.Format(), "");
}

TEST(OleDateTimeSpan, FormatShowsTheSpansParts)
{
    struct Case {
        COleDateTimeSpan span;
        const char* format;
        const char* text;
    };
    // 90 minutes carry into the hours as 01:30. %D gives the days without padding, %% a single
    // percent sign, and an unknown code such as %x is copied as it stands.
    const Case cases[] = {
        {COleDateTimeSpan(0, 2, 0, 0), "%H:%M", "02:00"},
        {COleDateTimeSpan(0, 5, 30, 0), "%H:%M", "05:30"},
        {COleDateTimeSpan(0, 0, 90, 0), "%H:%M", "01:30"},
        {COleDateTimeSpan(1, 2, 3, 4), "%D %H:%M:%S %% %x", "1 02:03:04 % %x"},
        {COleDateTimeSpan(0, 23, 59, 59), "%H:%M:%S", "23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.Format(c.format), c.text) << c.format;
    // A span that holds a value but is marked invalid still formats as empty text.
    COleDateTimeSpan invalid(0, 1, 0, 0);
    invalid.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ(invalid.Format("%H:%M"), "");
}
