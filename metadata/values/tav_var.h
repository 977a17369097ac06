// The typed value interface shared by every metadata value, its type descriptor and byte orders.
#pragma once

#include "metadata/values/tav_byte_order.h"
#include "metadata/values/tav_object.h"
#include "platform/atl/cstring.h"

#include <cstddef>
#include <cstdint>

namespace TAVLib {

// Type codes; 1-10 equal the TIFF field types.
enum TavTypeCode : WORD {
    tavInvalid0 = 0,
    tavByte = 1,
    tavAscii = 2,
    tavUShort = 3,
    tavULong = 4,
    tavURational = 5,
    tavUndefined = 7,
    tavSLong = 9,
    tavSRational = 10,
    tavIptcDate = 11,
    tavIptcTime = 12,
    tavSysDateTime = 13,
    tavXmpText = 15,
    tavXmpArray = 16,
};

class CTavVarType {
public:
    explicit CTavVarType(WORD code = 0) : m_code(code) {}

    WORD GetCode() const { return m_code; }
    BOOL IsValid() const { return IsValidCode(m_code); }
    bool operator!=(WORD code) const { return m_code != code; }

    static BOOL IsValidCode(WORD code);
    // Element size in bytes of a valid code, else 0.
    static UINT GetCodeSize(WORD code);
    // Code name ("byte", "ascii", ...); "" for codes without one.
    static const char* GetCodeName(WORD code);
    static BOOL FromExiv2Type(UINT32 typeId, WORD& code);
    static BOOL ToExiv2Type(WORD code, UINT32& typeId);

private:
    WORD m_code;
};

class CTavVar;
typedef CTavPtr<CTavVar> CTavVarPtr;

// What a value read from a file keeps at most: no text shown needs more (a list shows 16
// elements), and a file naming one large block from many tags must not cost that block per tag.
// Elements of numbers and arrays, characters of texts.
const int kTavMaxKeptElements = 256;
const int kTavMaxKeptTextLength = 64 << 10;
// What a text shows after all that a value keeps when the file held more.
const char kTavCutMark[] = " ...";

// Abstract typed value: read once from raw bytes, never changed afterwards, shared by reference.
class CTavVar : public CTavRefCounted {
    TAV_DECLARE_RUNTIME_CLASS(CTavVar)
public:
    const CTavVarType& GetType() const { return m_type; }

    virtual BOOL IsValid() const = 0;
    virtual CTavVarPtr Clone() const = 0;
    virtual int GetCount() const = 0;
    virtual int GetByteSize() const = 0;
    // Negative, 0 or positive. Values of different classes get a fixed order of their own.
    virtual int Compare(const CTavVar& other) const = 0;
    virtual BOOL GetElement(int& value, int index) const = 0;
    // FALSE, the value unchanged unless its class says otherwise, for no data, a negative
    // count or data too short for count elements.
    virtual BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) = 0;
    virtual BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const = 0;
    // At most maxCount elements; 0 means all.
    virtual BOOL ToString(CString& text, int maxCount) const = 0;
    virtual BOOL ToDisplayString(CString& text) const = 0;

    // The metadata dependency's own text of the value, made while its file was read with the
    // file's other tags at hand (some of its printers choose by them). FALSE when there is
    // none; an empty text is a text. Set by the image reader before the value is shared.
    BOOL GetPrintedText(CString& text) const;
    void SetPrintedText(const CString& text);

    // Whether the file held more than the value keeps: its texts then end in " ..." and it
    // cannot be written back as bytes. Set by the image reader before the value is shared.
    BOOL IsTruncated() const { return m_truncated; }
    void SetTruncated() { m_truncated = true; }

protected:
    explicit CTavVar(WORD code) : m_type(code) {}

    // The fixed order of two values of different classes: by type code, then by class name.
    // 0 when both are of the same class, and only then may Compare look at the other's content.
    int CompareClass(const CTavVar& other) const;
    // TRUE when data is not null, count is not negative and length holds count elements of
    // elementSize bytes. Counts come from files: the product is taken in 64 bits.
    static BOOL CanRead(const BYTE* data, size_t length, int count, size_t elementSize);

    template <class T>
    static int ThreeWay(const T& a, const T& b)
    {
        return a < b ? -1 : (b < a ? 1 : 0);
    }

    // A new object of exactly the value's class holding a copy of its content.
    template <class T>
    static CTavVarPtr CloneOf(const T& value)
    {
        CTavPtr<T> copy;
        copy.CreateInstance();
        *copy = value;
        return CTavVarPtr(copy);
    }

private:
    CTavVarType m_type;
    bool m_hasPrintedText = false;
    bool m_truncated = false;
    CString m_printedText;
};

// A new, empty value of the class for a type code; empty for codes without a class.
CTavVarPtr CreateValueForType(const CTavVarType& type);

}  // namespace TAVLib
