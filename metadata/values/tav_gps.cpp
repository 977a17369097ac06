/*
 * Reads GPS coordinates as three unsigned rationals and reduces them. They are converted to
 * degrees for sorting and printed in degrees and minutes, with seconds when those are not zero.
 */
#include "metadata/values/tav_gps.h"

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarExifGpsCoord, CTavVar)

namespace {

// A whole degree or minute as its numerator; any other fraction in decimals, without
// trailing zeros.
CString FormatWhole(const CTavRational& part)
{
    CString text;
    if (part.m_denominator == 1) {
        text.Format("%u", part.m_numerator);
        return text;
    }
    // %f always writes six decimals, so trailing zeros and then a bare point are cut: 81/2 prints
    // 40.500000 and ends as 40.5.
    text.Format("%f", part.ToDouble());
    if (text.Find('.') >= 0) {
        int length = text.GetLength();
        while (text[length - 1] == '0')
            --length;
        if (text[length - 1] == '.')
            --length;
        text.Truncate(length);
    }
    return text;
}

}  // namespace

double CTavVarExifGpsCoord::ToDegrees() const
{
    // A value without exactly three elements counts as 0 degrees.
    if (!IsValid())
        return 0;
    return m_elements[0].ToDouble() + (m_elements[1].ToDouble() + m_elements[2].ToDouble() / 60) / 60;
}

int CTavVarExifGpsCoord::Compare(const CTavVar& other) const
{
    if (int order = CompareClass(other))
        return order;
    const CTavVarExifGpsCoord& that = static_cast<const CTavVarExifGpsCoord&>(other);
    if (!IsValid() || !that.IsValid())
        return ThreeWay(IsValid(), that.IsValid());
    // Degrees lie between 0 and +infinity (never not-a-number): a three-way comparison orders
    // infinite coordinates too, where a difference would not.
    return ThreeWay(ToDegrees(), that.ToDegrees());
}

BOOL CTavVarExifGpsCoord::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    if (!CTavVarNumericT::FromBytes(data, length, count, order))
        return FALSE;
    // Reduced once on reading, so 60/2 becomes 30/1 and FormatWhole prints it as 30 instead of in
    // decimals.
    for (CTavRational& element : m_elements)
        element.Reduce();
    return TRUE;
}

BOOL CTavVarExifGpsCoord::ToString(CString& text, int maxCount) const
{
    if (!IsValid())
        return FALSE;
    CString degrees = FormatWhole(m_elements[0]);
    // Zero seconds switch to the shorter form with the minutes as a decimal: 26/1 minutes and 0
    // seconds print as 26.000000'.
    if (m_elements[2].m_numerator != 0)
        text.Format("%s\xB0 %s' %lf\"", degrees.GetString(), FormatWhole(m_elements[1]).GetString(),
                    m_elements[2].ToDouble());
    else
        text.Format("%s\xB0 %lf'", degrees.GetString(), m_elements[1].ToDouble());
    return TRUE;
}

}  // namespace TAVLib
