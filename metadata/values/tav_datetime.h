// Date and time values: IPTC dates and times, file dates and EXIF date-times, kept as OLE dates.
#pragma once

#include "metadata/values/tav_var.h"
#include "platform/atl/oledatetime.h"

namespace TAVLib {

// One moment, counted as the classes' raw forms count. An invalid moment (a failed read, a file date that could not be converted)
// cannot be shown: ToString answers FALSE for it. Moments sort chronologically, invalid ones
// first.
class CTavVarDateBase : public CTavVar {
public:
    BOOL IsValid() const override { return TRUE; }
    int GetCount() const override { return m_count; }
    int GetByteSize() const override { return m_byteSize; }
    int Compare(const CTavVar& other) const override;
    BOOL GetElement(int& value, int index) const override { return FALSE; }
    // Dates have no raw form to write.
    BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const override { return FALSE; }
    BOOL ToDisplayString(CString& text) const override { return ToString(text, 0); }

protected:
    CTavVarDateBase(WORD code, int count, int byteSize) : CTavVar(code), m_count(count), m_byteSize(byteSize) {}

    // The system's text of the moment in the user's locale (VarBstrFromDate flags).
    BOOL FormatLocale(CString& text, DWORD flags) const;

    COleDateTime m_dateTime;

private:
    int m_count;
    int m_byteSize;
};

// Eight digits: year, month, day.
class CTavVarIptcDate : public CTavVarDateBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarIptcDate)
public:
    CTavVarIptcDate() : CTavVarDateBase(tavIptcDate, 1, 8) {}

    CTavVarPtr Clone() const override { return CloneOf(*this); }
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    // The date in the user's locale.
    BOOL ToString(CString& text, int maxCount) const override;
};

// Eleven characters: hours, minutes, seconds, the zone's sign, its hours and minutes. The time
// lies on 30 December 1899; the zone plays no part in the order.
class CTavVarIptcTime : public CTavVarDateBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarIptcTime)
public:
    CTavVarIptcTime() : CTavVarDateBase(tavIptcTime, 1, 11) {}

    int GetZoneSign() const { return m_zoneSign; }
    const COleDateTimeSpan& GetZone() const { return m_zone; }

    BOOL IsValid() const override { return m_zoneSign == '+' || m_zoneSign == '-'; }
    CTavVarPtr Clone() const override { return CloneOf(*this); }
    // The zone and sign are kept even when the time turns out invalid.
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    // The time in the user's locale, " + " or " - ", then the zone as hours:minutes.
    BOOL ToString(CString& text, int maxCount) const override;

private:
    int m_zoneSign = 0;
    COleDateTimeSpan m_zone;
};

// A file date from the file system; it has no raw form.
class CTavVarSysDateTime : public CTavVarDateBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarSysDateTime)
public:
    CTavVarSysDateTime() : CTavVarDateBase(tavSysDateTime, 1, 8) {}
    explicit CTavVarSysDateTime(const COleDateTime& dateTime) : CTavVarDateBase(tavSysDateTime, 1, 8)
    {
        m_dateTime = dateTime;
    }

    CTavVarPtr Clone() const override { return CloneOf(*this); }
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override { return FALSE; }
    // "%d.%m.%Y %H:%M:%S"
    BOOL ToString(CString& text, int maxCount) const override;
};

// The EXIF "YYYY:MM:DD HH:MM:SS" text of 19 characters.
class CTavVarExifDateTime : public CTavVarDateBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarExifDateTime)
public:
    static const int TextLength = 19;

    CTavVarExifDateTime() : CTavVarDateBase(tavAscii, TextLength, TextLength) {}

    CTavVarPtr Clone() const override { return CloneOf(*this); }
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    // The date and time in the user's locale.
    BOOL ToString(CString& text, int maxCount) const override;
};

}  // namespace TAVLib
