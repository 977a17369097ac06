/*
 * Parses IPTC date and time fields and EXIF date-time text into a COleDateTime and prints them.
 * IPTC and EXIF values print in the user's locale, file dates in a fixed pattern. Each parser
 * copies exactly the given bytes into a zero-terminated string before sscanf. A value whose date
 * fails to set stays invalid, so ToString then answers FALSE. All four classes share the
 * comparison in the base.
 */
#include "metadata/values/tav_datetime.h"

#include <cstdio>
#include <string>

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarIptcDate, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarIptcTime, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarSysDateTime, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarExifDateTime, CTavVar)

namespace {

// The raw digits as a zero-terminated text, so that scanning stays within the given bytes.
std::string BoundedText(const BYTE* data, size_t length)
{
    return std::string(reinterpret_cast<const char*>(data), length);
}

}  // namespace

int CTavVarDateBase::Compare(const CTavVar& other) const
{
    // Values of different classes are ordered by class before their moments are looked at.
    if (int order = CompareClass(other))
        return order;
    const COleDateTime& theirs = static_cast<const CTavVarDateBase&>(other).m_dateTime;
    bool mineValid = m_dateTime.GetStatus() == COleDateTime::valid;
    bool theirsValid = theirs.GetStatus() == COleDateTime::valid;
    // An invalid moment sorts before a valid one.
    if (!mineValid || !theirsValid)
        return ThreeWay(mineValid, theirsValid);
    return ThreeWay(m_dateTime, theirs);
}

BOOL CTavVarDateBase::FormatLocale(CString& text, DWORD flags) const
{
    CString formatted = m_dateTime.Format(flags, LOCALE_USER_DEFAULT);
    // An empty result counts as failure and leaves text as it was.
    if (formatted.IsEmpty())
        return FALSE;
    text = formatted;
    return TRUE;
}

BOOL CTavVarIptcDate::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    // The date field must be exactly eight bytes; the order does not matter for text.
    if (!data || count < 0 || length != 8)
        return FALSE;
    int year, month, day;
    if (sscanf(BoundedText(data, length).c_str(), "%4d%2d%2d", &year, &month, &day) != 3)
        return FALSE;
    // SetDate answers 0 on success; a month of 13 fails and leaves the moment invalid.
    return m_dateTime.SetDate(year, month, day) == 0;
}

BOOL CTavVarIptcDate::ToString(CString& text, int maxCount) const
{
    return FormatLocale(text, VAR_DATEVALUEONLY);
}

BOOL CTavVarIptcTime::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    if (!data || count < 0 || length != 11)
        return FALSE;
    int hour, minute, second, zoneHours, zoneMinutes;
    char sign;
    // %1c takes the zone sign as any character; IsValid accepts only '+' or '-'.
    if (sscanf(BoundedText(data, length).c_str(), "%2d%2d%2d%1c%2d%2d", &hour, &minute, &second, &sign,
               &zoneHours, &zoneMinutes) != 6)
        return FALSE;
    m_zone.SetDateTimeSpan(0, zoneHours, zoneMinutes, 0);
    m_zoneSign = static_cast<signed char>(sign);
    return m_dateTime.SetTime(hour, minute, second) == 0;
}

BOOL CTavVarIptcTime::ToString(CString& text, int maxCount) const
{
    CString time;
    if (!FormatLocale(time, VAR_TIMEVALUEONLY))
        return FALSE;
    // Any sign other than '+' prints as " - ".
    text = time + (m_zoneSign == '+' ? " + " : " - ") + m_zone.Format("%H:%M");
    return TRUE;
}

BOOL CTavVarSysDateTime::ToString(CString& text, int maxCount) const
{
    CString formatted = m_dateTime.Format("%d.%m.%Y %H:%M:%S");
    if (formatted.IsEmpty())
        return FALSE;
    text = formatted;
    return TRUE;
}

BOOL CTavVarExifDateTime::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    // count, not length, bounds the text. It must hold at least the 19 characters of the pattern,
    // and a longer text is scanned only up to its count.
    if (!CanRead(data, length, count, 1) || count < TextLength)
        return FALSE;
    int year, month, day, hour, minute, second;
    if (sscanf(BoundedText(data, static_cast<size_t>(count)).c_str(), "%4d:%2d:%2d %2d:%2d:%2d", &year, &month,
               &day, &hour, &minute, &second) != 6)
        return FALSE;
    return m_dateTime.SetDateTime(year, month, day, hour, minute, second) == 0;
}

BOOL CTavVarExifDateTime::ToString(CString& text, int maxCount) const
{
    return FormatLocale(text, 0);
}

}  // namespace TAVLib
