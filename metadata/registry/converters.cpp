/*
 * Turns metadata values into display text for a fixed set of tags. GetTagConverter maps each
 * TagConverter to one of the Format functions. Each of these first checks, through ValueOf or
 * FirstOf, that the value is exactly the variant class it expects and has the element count it
 * needs. It then writes text and returns TRUE, or returns FALSE when the class, count or
 * finiteness does not fit. APEX values are base-2 exponents, turned into plain numbers with exp(v
 * * kLn2).
 */
#include "metadata/registry/converters.h"

#include "metadata/values/tav_numeric.h"

#include <cmath>
#include <cstring>

namespace TAVLib {

namespace {

// The value when it is exactly of class T, whose record is given; derived classes do not count.
template <class T>
const T* ValueOf(const CTavVarPtr& value, const CTavRuntimeClass* record)
{
    // The class must match exactly, so a value of a derived class yields null just as a null
    // pointer does.
    if (!value || !value->IsExactClass(record))
        return nullptr;
    return static_cast<const T*>(value.Get());
}

// A rational value of exactly class T that has a first element.
template <class T>
const T* FirstOf(const CTavVarPtr& value, const CTavRuntimeClass* record)
{
    const T* rational = ValueOf<T>(value, record);
    // An empty rational yields null, so every caller can read element 0 without checking the
    // count.
    return rational && rational->GetCount() > 0 ? rational : nullptr;
}

// The number as format writes it (float or double, as the caller read it); FALSE when it is not finite.
template <class Number>
BOOL FormatFinite(Number number, const char* format, CString& text)
{
    // NaN and infinity return FALSE before Format runs, so no "inf" or "nan" text is ever
    // produced.
    if (!std::isfinite(number))
        return FALSE;
    text.Format(format, number);
    return TRUE;
}

// Natural log of 2, so exp(x * kLn2) is 2^x.
const double kLn2 = 0.69314718055994530942;

}  // namespace

BOOL FormatExposureTime(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarRational>(value, TAV_RUNTIME_CLASS(CTavVarRational));
    if (!rational)
        return FALSE;
    float t = rational->GetRational(0).ToFloat();
    if (!std::isfinite(t))
        return FALSE;
    // Times up to a quarter second print as a reciprocal: 0.004 s gives 1/0.004 + 0.5 = 250.5,
    // truncated to "1/250 sec". The bound sits slightly above 0.25 so that a quarter second read
    // as a float still prints as "1/4 sec". Zero, negative and longer times print with two
    // decimals, for example 2.5 gives "2.50 sec".
    if (t > 0.0f && t < 0.25001f) {
        // Below 1/2^32 s at the least, so the reciprocal fits 64 bits.
        long long n = static_cast<long long>(1.0 / t + 0.5);
        text.Format("1/%lld sec", n);
    } else {
        text.Format("%.2f sec", t);
    }
    return TRUE;
}

BOOL FormatFNumber(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarRational>(value, TAV_RUNTIME_CLASS(CTavVarRational));
    return rational && FormatFinite(rational->GetRational(0).ToFloat(), "f/%.1f", text);
}

BOOL FormatVersionText(CTavVarPtr value, CString& text)
{
    auto* bytes = ValueOf<CTavVarUndefined>(value, TAV_RUNTIME_CLASS(CTavVarUndefined));
    if (!bytes)
        return FALSE;
    const char* data = reinterpret_cast<const char*>(bytes->GetData());
    size_t count = static_cast<size_t>(bytes->GetCount());
    // The text stops at the first zero byte, or takes all count bytes when there is none. memchr
    // is skipped when the count is 0, which gives empty text.
    const void* zero = count ? memchr(data, '\0', count) : nullptr;
    text = CString(data, zero ? static_cast<int>(static_cast<const char*>(zero) - data)
                              : static_cast<int>(count));
    return TRUE;
}

BOOL FormatComponentsConfiguration(CTavVarPtr value, CString& text)
{
    auto* bytes = ValueOf<CTavVarUndefined>(value, TAV_RUNTIME_CLASS(CTavVarUndefined));
    if (!bytes)
        return FALSE;
    // Each byte indexes kNames: 0 gives nothing and values above 6 give "?". For example, bytes 1,
    // 2, 3, 0 give "YCbCr".
    static const char* const kNames[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
    CString result;
    const BYTE* data = bytes->GetData();
    for (int i = 0; i < bytes->GetCount(); ++i)
        result += data[i] < sizeof(kNames) / sizeof(kNames[0]) ? kNames[data[i]] : "?";
    text = result;
    return TRUE;
}

BOOL FormatShutterSpeedApex(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarSRational>(value, TAV_RUNTIME_CLASS(CTavVarSRational));
    if (!rational)
        return FALSE;
    double v = rational->GetRational(0).ToDouble();
    // d is 2^v. v = 8 gives d = 256 and prints "1/256 s". v = -1 gives d = 0.5, so 1/d = 2 and it
    // prints "2.0 s". Each branch checks finiteness for the quantity it prints.
    double d = exp(v * kLn2);
    if (d > 1) {
        if (!std::isfinite(d))
            return FALSE;
        text.Format("1/%.0f s", d);
    } else {
        if (!std::isfinite(1 / d))
            return FALSE;
        text.Format("%.1f s", 1 / d);
    }
    return TRUE;
}

BOOL FormatApertureApex(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarRational>(value, TAV_RUNTIME_CLASS(CTavVarRational));
    // The f-number is 2^(v/2): v = 4 gives 4 and prints "f/4.0".
    return rational && FormatFinite(exp(rational->GetRational(0).ToDouble() * kLn2 * 0.5), "f/%.1f", text);
}

BOOL FormatExposureBias(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarSRational>(value, TAV_RUNTIME_CLASS(CTavVarSRational));
    return rational && FormatFinite(rational->GetRational(0).ToFloat(), "%.01f EV", text);
}

BOOL FormatFocalLength(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarRational>(value, TAV_RUNTIME_CLASS(CTavVarRational));
    return rational && FormatFinite(rational->GetRational(0).ToDouble(), "%.2f mm", text);
}

BOOL FormatGpsVersion(CTavVarPtr value, CString& text)
{
    auto* bytes = ValueOf<CTavVarByte>(value, TAV_RUNTIME_CLASS(CTavVarByte));
    if (!bytes || bytes->GetCount() != 4)
        return FALSE;
    const BYTE* data = bytes->GetData();
    text.Format("%u.%u.%u.%u", data[0], data[1], data[2], data[3]);
    return TRUE;
}

BOOL FormatGpsAltitude(CTavVarPtr value, CString& text)
{
    auto* rational = FirstOf<CTavVarRational>(value, TAV_RUNTIME_CLASS(CTavVarRational));
    return rational && FormatFinite(rational->GetRational(0).ToFloat(), "%.2f m", text);
}

BOOL FormatGpsTimeStamp(CTavVarPtr value, CString& text)
{
    auto* rational = ValueOf<CTavVarRational>(value, TAV_RUNTIME_CLASS(CTavVarRational));
    if (!rational || rational->GetCount() != 3)
        return FALSE;
    double h = rational->GetRational(0).ToFloat();
    double m = rational->GetRational(1).ToFloat();
    double s = rational->GetRational(2).ToFloat();
    // Total seconds, narrowed to float. For example, 14, 30, 15.5 gives 52215.5, which splits into
    // 14 h, 30 min and 15.5 s and prints "14:30:15.5".
    float t = static_cast<float>(h * 3600 + m * 60 + s);
    if (!std::isfinite(t))
        return FALSE;
    // Hours are printed as they come, up to the 2^32 - 1 a rational can hold.
    long long hours = static_cast<long long>(t / 3600.0);
    long long minutes = static_cast<long long>((t - static_cast<double>(hours) * 3600) / 60);
    float seconds = t - static_cast<float>(hours * 3600) - static_cast<float>(minutes * 60);
    CString result;
    result.Format("%02lld:%02lld:", hours, minutes);
    // Whole seconds print as two digits, for example "05". Fractional seconds print with one
    // decimal in at least four characters, for example "05.5".
    result.AppendFormat(std::floor(t) == t ? "%02.0f" : "%04.1f", seconds);
    text = result;
    return TRUE;
}

TavVarToTextFunc GetTagConverter(TagConverter converter)
{
    switch (converter) {
    case TagConverter::None: return nullptr;
    case TagConverter::ExposureTime: return FormatExposureTime;
    case TagConverter::FNumber: return FormatFNumber;
    case TagConverter::VersionText: return FormatVersionText;
    case TagConverter::ComponentsConfiguration: return FormatComponentsConfiguration;
    case TagConverter::ShutterSpeedApex: return FormatShutterSpeedApex;
    case TagConverter::ApertureApex: return FormatApertureApex;
    case TagConverter::ExposureBias: return FormatExposureBias;
    case TagConverter::FocalLength: return FormatFocalLength;
    case TagConverter::GpsVersion: return FormatGpsVersion;
    case TagConverter::GpsAltitude: return FormatGpsAltitude;
    case TagConverter::GpsTimeStamp: return FormatGpsTimeStamp;
    }
    // Any enumerator not listed above also yields null, like None.
    return nullptr;
}

}  // namespace TAVLib
