/*
 * Wraps OLE automation dates and spans. SetDateTime validates calendar fields by a round trip
 * through the system conversions, then stores the double with a status that every read checks
 * first. Formatting either asks the system for a locale text or fills a struct tm from the
 * calendar fields for strftime. Comparisons go through Linear so that dates before 1899 sort
 * correctly.
 */
#include "platform/atl/oledatetime.h"

#include <cmath>
#include <ctime>
#include <string>

namespace {

const double SecondsPerDay = 86400.0;

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    // Example: 1 day 6 h 0 min 0 s gives 1 + 21600/86400 = 1.25.
    m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / SecondsPerDay;
    m_status = valid;
}

CString COleDateTimeSpan::Format(const char* format) const
{
    CString text;
    if (m_status != valid || !format)
        return text;
    // Parts of the span rounded to whole seconds; a negative span gives negative parts.
    long long total = std::llround(m_span * SecondsPerDay);
    for (const char* p = format; *p; ++p) {
        // A '%' that ends the format is copied as it is.
        if (*p != '%' || !p[1]) {
            text += *p;
            continue;
        }
        switch (*++p) {
        // Example: span 1.5 is 129600 s, which gives %D 1, %H 12, %M 00, %S 00.
        case 'D': text.AppendFormat("%lld", total / 86400); break;
        case 'H': text.AppendFormat("%02lld", total / 3600 % 24); break;
        case 'M': text.AppendFormat("%02lld", total / 60 % 60); break;
        case 'S': text.AppendFormat("%02lld", total % 60); break;
        case '%': text += '%'; break;
        default:
            text += '%';
            text += *p;
            break;
        }
    }
    return text;
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    m_dt = 0;
    m_status = invalid;
    const int fields[] = {year, month, day, hour, minute, second};
    // SYSTEMTIME fields are WORDs, so values outside 0-65535 are refused here rather than wrapped
    // by the casts below (70000 would become 4464).
    for (int field : fields)
        if (field < 0 || field > 0xFFFF)
            return 1;
    SYSTEMTIME wanted = {};
    wanted.wYear = static_cast<WORD>(year);
    wanted.wMonth = static_cast<WORD>(month);
    wanted.wDay = static_cast<WORD>(day);
    wanted.wHour = static_cast<WORD>(hour);
    wanted.wMinute = static_cast<WORD>(minute);
    wanted.wSecond = static_cast<WORD>(second);
    DATE date = 0;
    SYSTEMTIME back = {};
    if (!SystemTimeToVariantTime(&wanted, &date) || !VariantTimeToSystemTime(date, &back))
        return 1;
    if (back.wYear != wanted.wYear || back.wMonth != wanted.wMonth || back.wDay != wanted.wDay ||
        back.wHour != wanted.wHour || back.wMinute != wanted.wMinute || back.wSecond != wanted.wSecond)
        return 1;
    m_dt = date;
    m_status = valid;
    return 0;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    return m_status == valid && VariantTimeToSystemTime(m_dt, &time);
}

CString COleDateTime::Format(DWORD flags, LCID locale) const
{
    CString text;
    BSTR wide = nullptr;
    if (m_status != valid || FAILED(VarBstrFromDate(m_dt, locale, flags, &wide)) || !wide)
        return text;
    // With length -1 the size counts the terminating zero, which the assignment through c_str
    // drops.
    int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size > 0) {
        std::string buffer(static_cast<size_t>(size), '\0');
        if (WideCharToMultiByte(CP_ACP, 0, wide, -1, &buffer[0], size, nullptr, nullptr) > 0)
            text = buffer.c_str();
    }
    SysFreeString(wide);
    return text;
}

CString COleDateTime::Format(const char* format) const
{
    SYSTEMTIME time;
    if (!format || !*format || !GetAsSystemTime(time))
        return CString();
    static const int daysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    struct tm fields = {};
    fields.tm_year = time.wYear - 1900;
    fields.tm_mon = time.wMonth - 1;
    fields.tm_mday = time.wDay;
    fields.tm_hour = time.wHour;
    fields.tm_min = time.wMinute;
    fields.tm_sec = time.wSecond;
    fields.tm_wday = time.wDayOfWeek;
    // tm_yday is zero-based and adds a day after February in leap years. Example: 1 March 2024
    // gives 59 + 0 + 1 = 60.
    fields.tm_yday = daysBefore[fields.tm_mon] + time.wDay - 1 + (time.wMonth > 2 && IsLeapYear(time.wYear));
    fields.tm_isdst = -1;
    // strftime answers 0 both for a buffer too small and for an empty result: stop growing
    // at a size no sensible pattern needs.
    for (size_t size = 64; size <= 65536; size *= 4) {
        // The sizes tried are 64, 256, 1024, 4096, 16384 and 65536. A pattern whose result is
        // empty runs through all six and gives the empty text.
        std::string buffer(size, '\0');
        size_t length = strftime(&buffer[0], size, format, &fields);
        if (length > 0)
            return CString(buffer.substr(0, length));
    }
    return CString();
}

double COleDateTime::Linear() const
{
    if (m_dt >= 0)
        return m_dt;
    // Mirrors a negative date within its day. Example: -1.25 (06:00) maps to -0.75, and -1.5
    // (12:00 the same day) maps to -0.5. Their raw order is reversed, but the mapped values sort
    // by time.
    double day = std::trunc(m_dt);
    return day + (day - m_dt);
}
