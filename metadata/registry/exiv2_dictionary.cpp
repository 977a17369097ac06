#include "metadata/registry/exiv2_dictionary.h"

#include "metadata/registry/defs/exif_directories.h"
#include "metadata/values/tav_helpers.h"

#include <exiv2/exiv2.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace TAVLib {
namespace {

// The dependency's texts are UTF-8, but the text it prints of a string is the file's bytes,
// which may be of another code page.
CString FromDependencyText(const char* text)
{
    return text ? Utf8TextToAnsi(text) : CString();
}

CString FromDependencyText(const std::string& text)
{
    return FromDependencyText(text.c_str());
}

bool IsTagNumber(int number)
{
    return number >= 0 && number <= 0xFFFF;
}

// The dependency's key for a tag of one of our directories; null when it has no group for the
// directory. Its constructor throws for a group it does not know. Making a key looks its group
// up by name through the whole group list, and the file list and the property view ask for
// the same tags over and over: each key is made once and kept.
const Exiv2::ExifKey* ExifKeyOf(int number, int directory)
{
    const char* group = Exiv2GroupOfDirectory(directory);
    if (!group || !IsTagNumber(number))
        return nullptr;
    static std::unordered_map<uint32_t, std::unique_ptr<Exiv2::ExifKey>> s_keys;
    std::unique_ptr<Exiv2::ExifKey>& key = s_keys[static_cast<uint32_t>(directory) << 16 | static_cast<uint32_t>(number)];
    if (!key)
        key = std::make_unique<Exiv2::ExifKey>(static_cast<uint16_t>(number), group);
    return key.get();
}

// One text of the dependency's about an EXIF tag (text(key) of its key); empty when the dependency
// has no such tag or throws.
template <class Text>
CString ExifKeyText(int number, int directory, Text text)
{
    try {
        const Exiv2::ExifKey* key = ExifKeyOf(number, directory);
        return key ? FromDependencyText(text(*key)) : CString();
    } catch (...) {
        return CString();
    }
}

// One text of the dependency's about an IPTC dataset (lookup(number, record)); empty for numbers
// out of range or when the dependency throws.
template <class Lookup>
CString IptcDataSetText(int number, int record, Lookup lookup)
{
    if (!IsTagNumber(number) || !IsTagNumber(record))
        return CString();
    try {
        return FromDependencyText(lookup(static_cast<uint16_t>(number), static_cast<uint16_t>(record)));
    } catch (...) {
        return CString();
    }
}

}  // namespace

CString Exiv2ExifTitle(int number, int directory)
{
    return ExifKeyText(number, directory, [](const Exiv2::ExifKey& key) { return key.tagLabel(); });
}

CString Exiv2ExifDescription(int number, int directory)
{
    return ExifKeyText(number, directory, [](const Exiv2::ExifKey& key) { return key.tagDesc(); });
}

BOOL Exiv2PrintExifValue(int number, int directory, const CTavVar& value, CString& text)
{
    try {
        int size = value.GetByteSize();
        UINT32 typeId = 0;
        if (size <= 0 || !CTavVarType::ToExiv2Type(value.GetType().GetCode(), typeId))
            return FALSE;
        std::vector<BYTE> bytes(static_cast<size_t>(size));
        if (!value.ToBytes(bytes.data(), bytes.size(), TavLittleEndian))
            return FALSE;
        const Exiv2::ExifKey* key = ExifKeyOf(number, directory);
        if (!key)
            return FALSE;
        std::unique_ptr<Exiv2::Value> exivValue(
            Exiv2::Value::create(static_cast<Exiv2::TypeId>(typeId)).release());
        if (!exivValue || exivValue->read(bytes.data(), size, Exiv2::littleEndian) != 0)
            return FALSE;
        // No other tags to consult; an empty list rather than none, which not every printer
        // of the dependency checks for.
        Exiv2::ExifData noOtherTags;
        return Exiv2PrintExifDatum(Exiv2::Exifdatum(*key, exivValue.get()), noOtherTags, text);
    } catch (...) {
        return FALSE;
    }
}

BOOL Exiv2PrintExifDatum(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& context, CString& text)
{
    try {
        text = FromDependencyText(datum.print(&context));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

CString Exiv2IptcName(int number, int record)
{
    return IptcDataSetText(number, record, Exiv2::IptcDataSets::dataSetName);
}

CString Exiv2IptcTitle(int number, int record)
{
    return IptcDataSetText(number, record, Exiv2::IptcDataSets::dataSetTitle);
}

CString Exiv2IptcDescription(int number, int record)
{
    return IptcDataSetText(number, record, Exiv2::IptcDataSets::dataSetDesc);
}

CString Exiv2XmpDescription(const char* prefix, const char* property)
{
    if (!prefix || !property)
        return CString();
    try {
        Exiv2::XmpKey key(prefix, property);
        return FromDependencyText(Exiv2::XmpProperties::propertyDesc(key));
    } catch (...) {
        return CString();
    }
}

}  // namespace TAVLib
