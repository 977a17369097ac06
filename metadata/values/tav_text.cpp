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
        text += kTavCutMark;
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
    // Writers put UTF-16 in the order of the file's numbers; a byte-order mark overrides it. An
    // odd last byte is ignored.
    size_t start = 0;
    if (textLength >= 2 && ((text[0] == 0xFE && text[1] == 0xFF) || (text[0] == 0xFF && text[1] == 0xFE))) {
        order = text[0] == 0xFE ? TavBigEndian : TavLittleEndian;
        start = 2;
    }
    std::u16string wide;
    for (size_t i = start; i + 1 < textLength; i += 2) {
        char16_t unit = ReadUShort(text + i, order);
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

const char kDefaultLanguage[] = "x-default";

bool IsDefaultLanguage(const std::string& language)
{
    return language.size() == sizeof kDefaultLanguage - 1 &&
           std::equal(language.begin(), language.end(), kDefaultLanguage,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// One language's text as the dependency's text form names it: lang="de-DE" Hallo.
CString NamedLanguageText(const std::string& language, const std::string& text)
{
    return Utf8TextToAnsi("lang=\"" + language + "\" " + text);
}

// What separates the items of an array in its text, and in the dependency's text form.
const char kArraySeparator[] = "; ";
const char kTextFormSeparator[] = ", ";

// The whole items of an XMP value that a value keeps (CTavVarXmpArray), counted with the
// separator that joins them.
class KeptXmpItems {
public:
    explicit KeptXmpItems(const char* separator) : m_separator(separator) {}

    // False when the item is not kept whole, nor any after it.
    bool Add(CString item)
    {
        int needed = item.GetLength() + (m_items.empty() ? 0 : m_separator.GetLength());
        if (m_items.size() >= static_cast<size_t>(kTavMaxKeptElements) || needed > m_room) {
            m_cut = true;
            // A single text cannot be kept whole: what fits of it.
            if (!m_items.empty())
                return false;
            item.Truncate(m_room);
            needed = m_room;
        }
        m_room -= needed;
        m_items.push_back(item);
        return !m_cut;
    }

    const std::vector<CString>& Items() const { return m_items; }
    CString Joined() const { return Join(m_items, m_separator); }
    bool IsCut() const { return m_cut; }

    static CString Join(const std::vector<CString>& items, const CString& separator)
    {
        CString text;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                text += separator;
            text += items[i];
        }
        return text;
    }

private:
    CString m_separator;
    int m_room = kTavMaxKeptTextLength;
    bool m_cut = false;
    std::vector<CString> m_items;
};

// Adds the items of the dependency's XMP value to kept, in the active code page: an array's
// items, the languages of an alternative (textForm: as the dependency's text form has them, the
// default first and every one named; otherwise in the value's order, the default language's
// text alone), or the text of any other value as one item. Stops at the first item not kept.
void KeepXmpItems(const Exiv2::Value& value, bool textForm, KeptXmpItems& kept)
{
    // The dependency answers toString(i) of a language alternative with its default text
    // whatever i is: each language's text is read from the value's own map.
    if (const Exiv2::LangAltValue* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
        const Exiv2::LangAltValue::ValueType& languages = alternatives->value_;
        if (!textForm) {
            for (const auto& language : languages) {
                CString text = IsDefaultLanguage(language.first) ? Utf8TextToAnsi(language.second)
                                                                  : NamedLanguageText(language.first, language.second);
                if (!kept.Add(text))
                    return;
            }
            return;
        }
        auto byDefault = languages.find(kDefaultLanguage);
        if (byDefault != languages.end() && !kept.Add(NamedLanguageText(byDefault->first, byDefault->second)))
            return;
        for (auto language = languages.begin(); language != languages.end(); ++language)
            if (language != byDefault && !kept.Add(NamedLanguageText(language->first, language->second)))
                return;
        return;
    }
    // A simple text counts its bytes, and each of its "components" is the whole text.
    if (!dynamic_cast<const Exiv2::XmpArrayValue*>(&value)) {
        kept.Add(Utf8TextToAnsi(value.toString()));
        return;
    }
    long count = value.count();
    for (long i = 0; i < count; ++i)
        if (!kept.Add(Utf8TextToAnsi(value.toString(i))))
            return;
}

}  // namespace

BOOL CTavVarXmpArray::FromXmpValue(const Exiv2::Value& value)
{
    m_items.clear();
    KeptXmpItems kept(kArraySeparator);
    try {
        KeepXmpItems(value, false, kept);
    } catch (const std::exception&) {
        return FALSE;
    }
    m_items = kept.Items();
    if (kept.IsCut())
        SetTruncated();
    return TRUE;
}

CString XmpTextForm(const Exiv2::Value& value, bool& cut)
{
    KeptXmpItems kept(kTextFormSeparator);
    KeepXmpItems(value, true, kept);
    cut = kept.IsCut();
    return kept.Joined();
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
    text = KeptXmpItems::Join(m_items, kArraySeparator);
    if (IsTruncated())
        text += kTavCutMark;
    return TRUE;
}

}  // namespace TAVLib
