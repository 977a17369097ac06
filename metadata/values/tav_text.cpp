#include "metadata/values/tav_text.h"

#include "metadata/values/tav_helpers.h"

#include <exiv2/value.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <string>

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarAscii, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarXmpText, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarExifComment, CTavVar)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavVarXmpArray, CTavVar)

int CTavVarTextBase::Compare(const CTavVar& other) const
{
    if (int order = CompareClass(other))
        return order;
    int order = m_text.str().compare(static_cast<const CTavVarTextBase&>(other).m_text.str());
    return ThreeWay(order, 0);
}

BOOL CTavVarTextBase::GetElement(int& value, int index) const
{
    if (index < 0 || index >= m_text.GetLength())
        return FALSE;
    value = static_cast<signed char>(m_text[index]);
    return TRUE;
}

BOOL CTavVarTextBase::ToString(CString& text, int maxCount) const
{
    text = maxCount > 0 ? m_text.Left(maxCount) : m_text;
    if (IsTruncated() && (maxCount <= 0 || maxCount > m_text.GetLength()))
        text += " ...";
    return TRUE;
}

void CTavVarTextBase::SetText(const BYTE* data, size_t length)
{
    const void* zero = memchr(data, 0, length);
    size_t used = zero ? static_cast<size_t>(static_cast<const BYTE*>(zero) - data) : length;
    m_text = CString(std::string(reinterpret_cast<const char*>(data), used));
}

CTavVarAscii::CTavVarAscii(const char* text, int length) : CTavVarTextBase(tavAscii)
{
    if (text)
        SetText(reinterpret_cast<const BYTE*>(text), length > 0 ? static_cast<size_t>(length) : strlen(text));
}

BOOL CTavVarAscii::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    if (!CanRead(data, length, count, 1))
        return FALSE;
    SetText(data, static_cast<size_t>(count));
    return TRUE;
}

BOOL CTavVarAscii::ToBytes(BYTE* buffer, size_t length, TavByteOrder order) const
{
    if (!buffer || length < static_cast<size_t>(GetByteSize()) || IsTruncated())
        return FALSE;
    memcpy(buffer, m_text.GetString(), static_cast<size_t>(GetByteSize()));
    return TRUE;
}

BOOL CTavVarXmpText::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    if (!data || count < 0)
        return FALSE;
    SetText(data, length);
    return TRUE;
}

BOOL CTavVarExifComment::FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order)
{
    if (!CanRead(data, length, count, 1) || count < PrefixSize)
        return FALSE;
    const BYTE* text = data + PrefixSize;
    size_t textLength = static_cast<size_t>(count - PrefixSize);
    if (memcmp(data, "ASCII", 5) == 0) {
        SetText(text, textLength);
        return TRUE;
    }
    if (memcmp(data, "JIS\0\0\0\0\0", PrefixSize) == 0) {
        m_text = "Unsupported JIS string";
        return TRUE;
    }
    if (memcmp(data, "UNICODE\0", PrefixSize) != 0 && memcmp(data, "Unicode\0", PrefixSize) != 0) {
        // An undefined (zero) or unknown character code: the bytes without the zeros and
        // blanks that pad a comment field, converted where they are UTF-8 as many writers
        // make them. All zeros is no comment at all.
        const void* zero = memchr(text, 0, textLength);
        size_t used = zero ? static_cast<size_t>(static_cast<const BYTE*>(zero) - text) : textLength;
        while (used > 0 && text[used - 1] == ' ')
            --used;
        m_text = Utf8TextToAnsi(std::string(reinterpret_cast<const char*>(text), used));
        return TRUE;
    }
    // Little-endian UTF-16 whatever the file's byte order; an odd last byte is ignored.
    std::u16string wide;
    for (size_t i = 0; i + 1 < textLength; i += 2) {
        char16_t unit = static_cast<char16_t>(text[i] | text[i + 1] << 8);
        if (unit == 0)
            break;
        wide += unit;
    }
    CString converted;
    if (!WideToAnsi(wide.c_str(), converted))
        return FALSE;
    m_text = converted;
    return TRUE;
}

namespace {

// One language's text; the default language's text stands alone, any other is named as in
// the dependency's own text form: lang="de-DE" Hallo.
CString LanguageText(const std::string& language, const std::string& text)
{
    static const char kDefault[] = "x-default";
    bool isDefault = language.size() == sizeof kDefault - 1 &&
                     std::equal(language.begin(), language.end(), kDefault,
                                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    if (isDefault)
        return Utf8TextToAnsi(text);
    return Utf8TextToAnsi("lang=\"" + language + "\" " + text);
}

}  // namespace

BOOL CTavVarXmpArray::FromXmpValue(const Exiv2::Value& value)
{
    m_items.clear();
    int room = kTavMaxKeptTextLength;
    auto add = [this, &room](CString item) {
        if (m_items.size() >= static_cast<size_t>(kTavMaxKeptElements) || room <= 0) {
            SetTruncated();
            return false;
        }
        if (item.GetLength() > room) {
            item.Truncate(room);
            SetTruncated();
        }
        room -= item.GetLength();
        m_items.push_back(item);
        return true;
    };
    try {
        // A simple text counts its bytes, and each of its "components" is the whole text.
        if (value.typeId() == Exiv2::xmpText) {
            add(Utf8TextToAnsi(value.toString()));
            return TRUE;
        }
        // The dependency answers toString(i) of a language alternative with its default
        // text whatever i is: each language's text is read from the value's own map.
        if (const Exiv2::LangAltValue* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
            for (const auto& language : alternatives->value_)
                if (!add(LanguageText(language.first, language.second)))
                    break;
            return TRUE;
        }
        long count = value.count();
        for (long i = 0; i < count; ++i)
            if (!add(Utf8TextToAnsi(value.toString(i))))
                break;
    } catch (const std::exception&) {
        m_items.clear();
        return FALSE;
    }
    return TRUE;
}

int CTavVarXmpArray::Compare(const CTavVar& other) const
{
    if (int order = CompareClass(other))
        return order;
    const std::vector<CString>& theirs = static_cast<const CTavVarXmpArray&>(other).m_items;
    for (size_t i = 0; i < m_items.size() && i < theirs.size(); ++i)
        if (int order = m_items[i].str().compare(theirs[i].str()))
            return ThreeWay(order, 0);
    return ThreeWay(m_items.size(), theirs.size());
}

BOOL CTavVarXmpArray::ToString(CString& text, int maxCount) const
{
    text.Empty();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            text += "; ";
        text += m_items[i];
    }
    if (IsTruncated())
        text += m_items.empty() ? "..." : "; ...";
    return TRUE;
}

}  // namespace TAVLib
