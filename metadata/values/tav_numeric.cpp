/*
 * Implements the rational arithmetic behind the numeric values, and the text of their elements.
 * CTavRationalT reduces fractions through their magnitudes, so signed and unsigned rationals share
 * one algorithm. Separate helpers turn floats and doubles into unsigned rationals. AppendElement
 * gives each element type its printed form, reducing fractions only in the text.
 */
#include "metadata/values/tav_numeric.h"

#include <cmath>
#include <type_traits>

namespace TAVLib {

// The build stops if these types differ from the 2-, 4- and 8-byte sizes of the TIFF raw forms.
static_assert(sizeof(WORD) == 2 && sizeof(DWORD) == 4 && sizeof(LONG) == 4, "raw TIFF sizes");
static_assert(sizeof(CTavRational) == 8 && sizeof(CTavSRational) == 8, "raw TIFF rationals");

TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarByte, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarShort, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarLong, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarRational, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarUndefined, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarSLong, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarSRational, CTavVar)

namespace {

DWORD GreatestCommonDivisor(DWORD a, DWORD b)
{
    // Euclid's algorithm: gcd(12, 18) goes 12,18 to 18,12 to 12,6 to 6,0 and answers 6.
    while (b != 0) {
        DWORD rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

template <class T>
bool IsNegative(T value)
{
    if constexpr (std::is_signed<T>::value)
        return value < 0;
    else
        return false;
}

// |value| without overflow: the magnitude of INT32_MIN fits 32 unsigned bits.
template <class T>
DWORD Magnitude(T value)
{
    // 0u - 0x80000000 wraps back to 0x80000000, the magnitude of the smallest LONG.
    return IsNegative(value) ? 0u - static_cast<DWORD>(value) : static_cast<DWORD>(value);
}

template <class T>
T WithSign(DWORD magnitude, bool negative)
{
    return static_cast<T>(negative ? 0u - magnitude : magnitude);
}

}  // namespace

template <class T>
double CTavRationalT<T>::ToDouble() const
{
    // The zero numerator is tested first, so 0/0 counts as 0 rather than infinite.
    if (m_numerator == 0)
        return 0;
    if (m_denominator == 0)
        return IsNegative(m_numerator) ? -HUGE_VAL : HUGE_VAL;
    return static_cast<double>(m_numerator) / m_denominator;
}

template <class T>
void CTavRationalT<T>::Reduce()
{
    if (m_denominator == 0)
        return;
    if (m_numerator == 0) {
        // 0/-5 becomes 0/-1: the denominator keeps its sign.
        m_denominator = WithSign<T>(1, IsNegative(m_denominator));
        return;
    }
    DWORD numerator = Magnitude(m_numerator);
    DWORD denominator = Magnitude(m_denominator);
    DWORD divisor = GreatestCommonDivisor(numerator, denominator);
    m_numerator = WithSign<T>(numerator / divisor, IsNegative(m_numerator));
    // Each part keeps its own sign: -6/4 has magnitudes 6 and 4 and divisor 2, and becomes -3/2.
    m_denominator = WithSign<T>(denominator / divisor, IsNegative(m_denominator));
}

// The members are defined only in this file, so these explicit instantiations are what other files
// link against for both rational kinds.
template class CTavRationalT<DWORD>;
template class CTavRationalT<LONG>;

void CTavRational::FromFloat(float value)
{
    if (std::isnan(value) || value < 0) {
        *this = CTavRational(0, 1);
        return;
    }
    if (std::isinf(value)) {
        *this = CTavRational(1, 0);
        return;
    }
    if (value >= 4294967296.0f) {
        *this = CTavRational(0xFFFFFFFF, 1);
        return;
    }
    // Every single-precision value from 2^24 on is whole, so a value that gets there ends the
    // loop; only values too small to get there within a 32-bit denominator meet the limit.
    const float largestDenominator = 1e9f;
    float multiplier = 1;
    float scaled = value;
    // 0.25 stops at multiplier 100 with 25, which Reduce turns into 1/4.
    while (scaled - std::floor(scaled) >= 0.000001f && multiplier < largestDenominator) {
        multiplier = multiplier * 10;
        scaled = value * multiplier;
    }
    m_numerator = static_cast<DWORD>(static_cast<long long>(scaled));
    m_denominator = static_cast<DWORD>(static_cast<long long>(multiplier));
    Reduce();
}

double LogBase(double base, double value)
{
    // Change of base: LogBase(2, 8) is log 8 / log 2 = 3.
    return std::log(value) / std::log(base);
}

CTavRational DoubleToRational(double value, int digits)
{
    DWORD denominator = 1;
    for (int i = 0; i < digits; ++i)
        denominator *= 10;
    double scaled = value * denominator;
    double whole = std::floor(scaled);
    const double limit = std::ldexp(1.0, 63);
    // A non-finite or out-of-range product gives 0 over the denominator instead of an undefined
    // conversion.
    if (!std::isfinite(whole) || whole < -limit || whole >= limit)
        return CTavRational(0, denominator);
    DWORD numerator = static_cast<DWORD>(static_cast<long long>(whole));
    // Rounds half down: 1.2345 with two digits gives 123.45, remainder 0.45, so 123/100. A
    // remainder of exactly 0.5 is not rounded up.
    if (scaled - whole > 0.5)
        ++numerator;
    return CTavRational(numerator, denominator);
}

namespace TavNumeric {

void AppendElement(CString& text, BYTE element)
{
    // Bytes print as hexadecimal, padded to a width of two.
    text.AppendFormat("%2X", element);
}

void AppendElement(CString& text, WORD element)
{
    text.AppendFormat("%u", element);
}

void AppendElement(CString& text, DWORD element)
{
    text.AppendFormat("%u", element);
}

void AppendElement(CString& text, LONG element)
{
    text.AppendFormat("%i", element);
}

namespace {

// "<infinite>" for x/0, else the reduced fraction; the element itself stays as it is.
template <class R>
void AppendFraction(CString& text, R element, const char* format)
{
    if (element.m_denominator == 0) {
        text += "<infinite>";
        return;
    }
    // 4/8 is appended as 1/2.
    element.Reduce();
    text.AppendFormat(format, element.m_numerator, element.m_denominator);
}

}  // namespace

void AppendElement(CString& text, const CTavRational& element)
{
    AppendFraction(text, element, "%u/%u");
}

void AppendElement(CString& text, const CTavSRational& element)
{
    AppendFraction(text, element, "%i/%i");
}

}  // namespace TavNumeric

}  // namespace TAVLib
