// COleDateTime and COleDateTimeSpan: OLE automation dates (days since 30 December 1899) with a
// validity status, as the library's date values keep them.
#pragma once

#include "platform/atl/cstring.h"

#include <windows.h>
#include <oleauto.h>

// A length of time in days (fractions for the time of day).
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double span) : m_span(span) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
    {
        SetDateTimeSpan(days, hours, minutes, seconds);
    }

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // Codes: %D days, %H hours (00-23), %M minutes, %S seconds, %% a percent sign; any other
    // character is copied. An invalid span gives the empty text.
    CString Format(const char* format) const;

    double m_span = 0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE date) : m_dt(date) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second)
    {
        SetDateTime(year, month, day, hour, minute, second);
    }
    explicit COleDateTime(const SYSTEMTIME& time);

    // 0 when the fields make a valid date, else 1 and the status becomes invalid. Valid means
    // the system's conversion to an OLE date succeeds and converting back gives the same fields
    // (the conversion itself quietly moves 31 April to 1 May and 25:00 to the next day).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // The day at 00:00:00.
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    // The time of day on 30 December 1899.
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // The calendar fields, rounded to the second; false for an invalid date.
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    // The system's text of the date in a locale (VarBstrFromDate with these flags); the empty
    // text when the date is invalid or cannot be converted.
    CString Format(DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT) const;
    // strftime codes over the calendar fields; the empty text for an invalid date.
    CString Format(const char* format) const;

    // Chronological order. Below 0 an OLE date counts whole days backwards but its fraction is
    // still the time of day forwards (-1.25 is 29 December 1899 06:00), so the raw doubles do
    // not sort there.
    bool operator==(const COleDateTime& other) const { return Linear() == other.Linear(); }
    bool operator!=(const COleDateTime& other) const { return Linear() != other.Linear(); }
    bool operator<(const COleDateTime& other) const { return Linear() < other.Linear(); }
    bool operator>(const COleDateTime& other) const { return Linear() > other.Linear(); }
    bool operator<=(const COleDateTime& other) const { return Linear() <= other.Linear(); }
    bool operator>=(const COleDateTime& other) const { return Linear() >= other.Linear(); }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    double Linear() const;
};
