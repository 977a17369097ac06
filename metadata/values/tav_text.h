// Text values: EXIF and IPTC strings, XMP texts and arrays, and the EXIF user comment.
#pragma once

#include "metadata/values/tav_var.h"

#include <vector>

namespace Exiv2 {
class Value;
}

namespace TAVLib {

// One single-byte text of the active code page. Texts sort byte by byte as unsigned values,
// a text before every longer text that begins with it.
class CTavVarTextBase : public CTavVar {
public:
    // At least one element under a code with an element size.
    BOOL IsValid() const override { return GetCount() > 0 && GetType().IsValid(); }
    int GetCount() const override { return m_text.GetLength(); }
    int Compare(const CTavVar& other) const override;
    // The character at index as a signed 8-bit number.
    BOOL GetElement(int& value, int index) const override;
    // The first maxCount characters, all of them for 0; no cut marker, but " ..." after all of
    // them when the file held more.
    BOOL ToString(CString& text, int maxCount) const override;
    BOOL ToDisplayString(CString& text) const override { return ToString(text, 0); }

protected:
    explicit CTavVarTextBase(WORD code) : CTavVar(code) {}
    // count copies of fill, zero characters included.
    CTavVarTextBase(WORD code, int count, char fill) : CTavVar(code), m_text(fill, count) {}

    // The first length bytes of data, ending early at a zero byte.
    void SetText(const BYTE* data, size_t length);

    CString m_text;
};

class CTavVarAscii : public CTavVarTextBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarAscii)
public:
    CTavVarAscii() : CTavVarTextBase(tavAscii) {}
    CTavVarAscii(int count, char fill) : CTavVarTextBase(tavAscii, count, fill) {}
    // The first length characters of text (all for 0), ending early at a zero character.
    CTavVarAscii(const char* text, int length);

    CTavVarPtr Clone() const override { return CloneOf(*this); }
    int GetByteSize() const override { return GetCount(); }
    // count bytes of the data, ending early at a zero byte.
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    // The text's bytes without a terminating zero; FALSE when the file held more.
    BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const override;
};

// A simple XMP property. Its element count is not the length of its text (a language
// alternative counts 1), so the text is bounded by the given length only.
class CTavVarXmpText : public CTavVarTextBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarXmpText)
public:
    CTavVarXmpText() : CTavVarTextBase(tavXmpText) {}
    CTavVarXmpText(int count, char fill) : CTavVarTextBase(tavXmpText, count, fill) {}

    CTavVarPtr Clone() const override { return CloneOf(*this); }
    // Code 15 has no element size.
    int GetByteSize() const override { return 0; }
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const override { return FALSE; }
};

// The EXIF user comment: an eight-byte character-code prefix ("ASCII", "JIS", "UNICODE"),
// then the text. The prefix is not kept, but counts in the size. UTF-16 ("UNICODE") is read in
// the byte order given to FromBytes, the order of the file it was written in, unless it starts
// with a byte-order mark (FE FF, FF FE), which then decides and is not kept.
class CTavVarExifComment : public CTavVarTextBase {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarExifComment)
public:
    static const int PrefixSize = 8;

    CTavVarExifComment() : CTavVarTextBase(tavUndefined) {}

    CTavVarPtr Clone() const override { return CloneOf(*this); }
    int GetCount() const override { return m_text.GetLength() + PrefixSize; }
    int GetByteSize() const override { return GetCount(); }
    BOOL GetElement(int& value, int index) const override { return FALSE; }
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const override { return FALSE; }
};

// An XMP array property: its texts in order. An XMP value read from a file keeps whole items:
// at most kTavMaxKeptElements of them, with their separators at most kTavMaxKeptTextLength
// characters; only a first item longer than that is cut, at that length. Its text then ends in
// one kTavCutMark.
class CTavVarXmpArray : public CTavVar {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarXmpArray)
public:
    CTavVarXmpArray() : CTavVar(tavXmpArray) {}

    // Replaces the texts with the components of the dependency's value, whatever the length of
    // its text form: the items of an array, each language of an alternative (the default
    // language's text alone, any other named), or one simple text; as many as a value keeps
    // (above). FALSE, and no texts, when the dependency throws.
    BOOL FromXmpValue(const Exiv2::Value& value);

    // Code 16 has no element size.
    BOOL IsValid() const override { return FALSE; }
    CTavVarPtr Clone() const override { return CloneOf(*this); }
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    int GetByteSize() const override { return 4 * GetCount(); }
    // Item by item as texts, then the shorter array first.
    int Compare(const CTavVar& other) const override;
    BOOL GetElement(int& value, int index) const override { return FALSE; }
    // Arrays are loaded from the dependency's value object (FromXmpValue), never from bytes.
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override { return FALSE; }
    BOOL ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const override { return FALSE; }
    // All texts joined with "; ", then " ..." when the file held more; the maximum plays no part.
    BOOL ToString(CString& text, int maxCount) const override;
    BOOL ToDisplayString(CString& text) const override { return ToString(text, 0); }

private:
    std::vector<CString> m_items;
};

// The dependency's text form of an XMP value, as its toString gives it (the items of an array
// joined with ", ", the languages of an alternative each named, the default first), in the
// active code page, with as many items as a value keeps (CTavVarXmpArray). cut: whether the
// value held more. Throws what the dependency throws.
CString XmpTextForm(const Exiv2::Value& value, bool& cut);

}  // namespace TAVLib
