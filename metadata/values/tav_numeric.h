// Numeric values: arrays of bytes, integers and rationals as EXIF directories hold them.
#pragma once

#include "metadata/values/tav_helpers.h"
#include "metadata/values/tav_var.h"

#include <type_traits>
#include <vector>

namespace TAVLib {

// A fraction of two 32-bit numbers as TIFF stores it; the denominator may be 0.
template <class T>
class CTavRationalT {
public:
    CTavRationalT() = default;
    CTavRationalT(T numerator, T denominator) : m_numerator(numerator), m_denominator(denominator) {}

    // 0 for a zero numerator, an infinity of the numerator's sign for x/0.
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    // Divides both by the greatest common divisor of their magnitudes, each keeping its sign;
    // 0/n becomes 0/1 (0/-1 for a negative n); x/0 stays as it is.
    void Reduce();

    T m_numerator = 0;
    T m_denominator = 1;
};

extern template class CTavRationalT<DWORD>;
extern template class CTavRationalT<LONG>;

class CTavRational : public CTavRationalT<DWORD> {
public:
    using CTavRationalT<DWORD>::CTavRationalT;

    // The value as a decimal fraction, reduced (0.3 gives 3/10). The denominator stops at 10^9,
    // the numerator is cut there; negative and not-a-number values give 0/1, +infinity 1/0 and
    // values beyond the 32-bit range 4294967295/1.
    void FromFloat(float value);
};

class CTavSRational : public CTavRationalT<LONG> {
public:
    using CTavRationalT<LONG>::CTavRationalT;
};

double LogBase(double base, double value);
// x with the denominator 10^digits, the remainder rounded half down; a value without an
// integer form (infinite, not a number, beyond 64 bits) gives 0/10^digits.
CTavRational DoubleToRational(double value, int digits);

namespace TavNumeric {

template <class Elem>
Elem ReadElement(const BYTE* data, TavByteOrder order)
{
    if constexpr (sizeof(Elem) == 1) {
        return data[0];
    } else if constexpr (sizeof(Elem) == 2) {
        return ReadUShort(data, order);
    } else if constexpr (std::is_integral<Elem>::value) {
        return static_cast<Elem>(ReadULong(data, order));
    } else {
        Elem element;
        element.m_numerator = static_cast<decltype(element.m_numerator)>(ReadULong(data, order));
        element.m_denominator = static_cast<decltype(element.m_denominator)>(ReadULong(data + 4, order));
        return element;
    }
}

template <class Elem>
void WriteElement(BYTE* data, const Elem& element, TavByteOrder order)
{
    if constexpr (sizeof(Elem) == 1) {
        data[0] = element;
    } else if constexpr (sizeof(Elem) == 2) {
        WriteUShort(data, element, order);
    } else if constexpr (std::is_integral<Elem>::value) {
        WriteULong(data, static_cast<DWORD>(element), order);
    } else {
        WriteULong(data, static_cast<DWORD>(element.m_numerator), order);
        WriteULong(data + 4, static_cast<DWORD>(element.m_denominator), order);
    }
}

void AppendElement(CString& text, BYTE element);
void AppendElement(CString& text, WORD element);
void AppendElement(CString& text, DWORD element);
void AppendElement(CString& text, LONG element);
void AppendElement(CString& text, const CTavRational& element);
void AppendElement(CString& text, const CTavSRational& element);

}  // namespace TavNumeric

// The numeric classes differ only in their element type and code; Derived is the concrete
// class, whose own class record and Clone this shares.
template <class Derived, class Elem, WORD Code>
class CTavVarNumericT : public CTavVar {
public:
    static const int ElementSize = sizeof(Elem);
    static_assert(ElementSize == 1 || ElementSize == 2 || ElementSize == 4 || ElementSize == 8,
                  "element of a raw TIFF size");

    CTavVarNumericT() : CTavVar(Code) {}
    CTavVarNumericT(int count, const Elem& fill) : CTavVar(Code), m_elements(count > 0 ? count : 0, fill) {}

    // The element bytes, GetCount of them (byte elements only).
    template <class E = Elem, std::enable_if_t<sizeof(E) == 1, int> = 0>
    const BYTE* GetData() const
    {
        return m_elements.data();
    }
    // A copy of element index (rational elements only); 0/1 for an index outside the value.
    template <class E = Elem, std::enable_if_t<std::is_class<E>::value, int> = 0>
    E GetRational(int index) const
    {
        return index >= 0 && index < GetCount() ? m_elements[static_cast<size_t>(index)] : E();
    }

    BOOL IsValid() const override { return !m_elements.empty(); }
    CTavVarPtr Clone() const override { return CloneOf(static_cast<const Derived&>(*this)); }
    int GetCount() const override { return static_cast<int>(m_elements.size()); }
    int GetByteSize() const override { return GetCount() * ElementSize; }

    // By element 0; an empty value sorts before every other.
    int Compare(const CTavVar& other) const override
    {
        if (int order = CompareClass(other))
            return order;
        const CTavVarNumericT& that = static_cast<const CTavVarNumericT&>(other);
        if (m_elements.empty() || that.m_elements.empty())
            return ThreeWay(!m_elements.empty(), !that.m_elements.empty());
        if constexpr (std::is_class<Elem>::value)
            return ThreeWay(m_elements[0].ToFloat(), that.m_elements[0].ToFloat());
        else
            return ThreeWay(m_elements[0], that.m_elements[0]);
    }

    BOOL GetElement(int& value, int index) const override
    {
        if constexpr (std::is_integral<Elem>::value) {
            if (index < 0 || index >= GetCount())
                return FALSE;
            value = static_cast<int>(m_elements[static_cast<size_t>(index)]);
            return TRUE;
        } else {
            return FALSE;
        }
    }

    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override
    {
        if (!CanRead(data, length, count, ElementSize))
            return FALSE;
        m_elements.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < m_elements.size(); ++i)
            m_elements[i] = TavNumeric::ReadElement<Elem>(data + i * ElementSize, order);
        return TRUE;
    }

    BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const override
    {
        if (!buffer || length < static_cast<size_t>(GetByteSize()) || IsTruncated())
            return FALSE;
        for (size_t i = 0; i < m_elements.size(); ++i)
            TavNumeric::WriteElement(buffer + i * ElementSize, m_elements[i], order);
        return TRUE;
    }

    // Elements separated by one blank; a cut list, or one the file held more of, ends in " ..."
    // after its separator.
    BOOL ToString(CString& text, int maxCount) const override
    {
        if (!IsValid())
            return FALSE;
        int count = GetCount();
        int shown = maxCount <= 0 || maxCount >= count ? count : maxCount;
        text.Empty();
        bool cut = shown < count || IsTruncated();
        for (int i = 0; i < shown; ++i) {
            TavNumeric::AppendElement(text, m_elements[static_cast<size_t>(i)]);
            if (i < count - 1 || cut)
                text += ' ';
        }
        if (cut)
            text += kTavCutMark;
        return TRUE;
    }

    BOOL ToDisplayString(CString& text) const override { return ToString(text, 16); }

protected:
    std::vector<Elem> m_elements;
};

#define TAV_DECLARE_NUMERIC_CLASS(cls, elem, code)                  \
    class cls : public CTavVarNumericT<cls, elem, code> {          \
        TAV_DECLARE_RUNTIME_CLASS(cls)                              \
    public:                                                        \
        using CTavVarNumericT<cls, elem, code>::CTavVarNumericT;   \
    };

TAV_DECLARE_NUMERIC_CLASS(CTavVarByte, BYTE, tavByte)
TAV_DECLARE_NUMERIC_CLASS(CTavVarShort, WORD, tavUShort)
TAV_DECLARE_NUMERIC_CLASS(CTavVarLong, DWORD, tavULong)
TAV_DECLARE_NUMERIC_CLASS(CTavVarRational, CTavRational, tavURational)
TAV_DECLARE_NUMERIC_CLASS(CTavVarUndefined, BYTE, tavUndefined)
TAV_DECLARE_NUMERIC_CLASS(CTavVarSLong, LONG, tavSLong)
TAV_DECLARE_NUMERIC_CLASS(CTavVarSRational, CTavSRational, tavSRational)

}  // namespace TAVLib
