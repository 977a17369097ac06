#include "metadata/image/tav_datum.h"

#include "metadata/registry/exiv2_dictionary.h"
#include "metadata/registry/tag_value_factory.h"
#include "metadata/registry/tags_registry_server.h"
#include "metadata/values/tav_values.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace TAVLib {

namespace {

// Element counts come from files; widened to 4 bytes each they must still fit an int.
const long kMaxDatumCount = 0x7FFFFFFF / 4;

// The envelope's dataset that names the character set of the texts.
const uint16_t kIptcCodedCharacterSet = 90;


// Element width in bytes (of each half for rationals) and signedness of the integer and
// rational types.
struct NumberType {
    int width;
    bool isSigned;
    bool rational;
};

bool NumberTypeOf(UINT32 typeId, NumberType& type)
{
    switch (typeId) {
    case Exiv2::unsignedByte: type = {1, false, false}; return true;
    case Exiv2::signedByte: type = {1, true, false}; return true;
    case Exiv2::unsignedShort: type = {2, false, false}; return true;
    case Exiv2::signedShort: type = {2, true, false}; return true;
    case Exiv2::unsignedLong: type = {4, false, false}; return true;
    case Exiv2::signedLong: type = {4, true, false}; return true;
    case Exiv2::unsignedRational: type = {4, false, true}; return true;
    case Exiv2::signedRational: type = {4, true, true}; return true;
    default: return false;
    }
}

// The data of a datum whose type differs from its definition's only in signedness, in the
// definition's type, so that the tag's converter takes it. Unsigned numbers of a signed tag are
// its numbers in two's complement, as the writer meant them (4294967295/3 is -1/3); signed
// numbers of an unsigned tag only when every sign bit is clear, as they then read the same
// either way. False otherwise.
template <class Datum>
bool GetDataInDefinedType(const Datum& datum, WORD definedCode, DatumData& data)
{
    UINT32 definedTypeId = 0;
    NumberType file;
    NumberType defined;
    if (!CTavVarType::ToExiv2Type(definedCode, definedTypeId) || !NumberTypeOf(datum.typeId(), file) ||
        !NumberTypeOf(definedTypeId, defined) || file.width != defined.width ||
        file.rational != defined.rational || file.isSigned == defined.isSigned)
        return false;
    long size = datum.size();
    long count = datum.count();
    size_t numbers = static_cast<size_t>(count) * (file.rational ? 2 : 1);
    if (numbers * static_cast<size_t>(file.width) != static_cast<size_t>(size))
        return false;
    data.bytes.resize(static_cast<size_t>(size));
    if (datum.copy(data.bytes.data(), Exiv2::littleEndian) != size)
        return false;
    if (file.isSigned)
        for (size_t i = 0; i < numbers; ++i)
            if (data.bytes[(i + 1) * static_cast<size_t>(file.width) - 1] & 0x80)
                return false;
    data.code = definedCode;
    data.count = static_cast<int>(count);
    return true;
}

// A copy of the datum's value with only its first count elements, each of the size its value
// gives them (a byte for undefined data).
template <class Datum>
std::unique_ptr<Exiv2::Value> FirstElements(const Datum& datum, long count)
{
    long size = datum.size();
    long all = datum.count();
    std::unique_ptr<Exiv2::Value> value(datum.getValue().release());
    if (!value || size <= 0 || all <= 0 || size % all != 0)
        return std::unique_ptr<Exiv2::Value>();
    std::vector<Exiv2::byte> bytes(static_cast<size_t>(size));
    if (datum.copy(bytes.data(), Exiv2::littleEndian) != size)
        return std::unique_ptr<Exiv2::Value>();
    value->read(bytes.data(), size / all * std::min(count, all), Exiv2::littleEndian);
    return value;
}

// definedCode: the type code of the tag's definition, 0 for none.
template <class Datum>
bool GetDatumData(const Datum& datum, WORD definedCode, DatumData& data)
{
    long size = datum.size();
    long count = datum.count();
    if (size <= 0 || count < 0 || count > kMaxDatumCount)
        return false;
    data.cut = false;
    data.order = TavLittleEndian;
    if (definedCode && GetDataInDefinedType(datum, definedCode, data))
        return true;
    Exiv2::TypeId typeId = datum.typeId();
    switch (typeId) {
    case Exiv2::signedByte:
    case Exiv2::signedShort:
        // Only what a value keeps: the count says whether the file held more.
        data.code = tavSLong;
        data.count = static_cast<int>(count);
        count = std::min<long>(count, kTavMaxKeptElements);
        data.bytes.resize(static_cast<size_t>(count) * 4);
        for (long i = 0; i < count; ++i)
            WriteULong(&data.bytes[static_cast<size_t>(i) * 4], static_cast<DWORD>(datum.toLong(i)), TavLittleEndian);
        return true;
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble: {
        std::unique_ptr<Exiv2::Value> kept = FirstElements(datum, kTavMaxKeptElements);
        if (!kept)
            return false;
        std::string text = kept->toString();
        data.code = tavAscii;
        data.count = static_cast<int>(std::min<size_t>(text.size(), kTavMaxKeptTextLength));
        data.cut = count > kTavMaxKeptElements;
        data.bytes.assign(text.begin(), text.begin() + data.count);
        return true;
    }
    default:
        break;
    }

    WORD code = 0;
    if (typeId == Exiv2::tiffIfd)
        code = tavULong;
    else if (typeId == Exiv2::string || typeId == Exiv2::asciiString)
        code = tavAscii;
    else if (!CTavVarType::FromExiv2Type(static_cast<UINT32>(typeId), code) || !CTavVarType::IsValidCode(code))
        code = tavUndefined;
    // The dependency would turn a comment's UTF-16 into the order asked for: asked for the
    // order it was read in, it gives the bytes as the file has them.
    Exiv2::ByteOrder order = Exiv2::littleEndian;
    if (const Exiv2::CommentValue* comment = dynamic_cast<const Exiv2::CommentValue*>(&datum.value()))
        if (comment->byteOrder_ == Exiv2::bigEndian)
            order = Exiv2::bigEndian;
    data.bytes.resize(static_cast<size_t>(size));
    long copied = datum.copy(data.bytes.data(), order);
    if (copied <= 0 || copied > size)
        return false;
    data.bytes.resize(static_cast<size_t>(copied));
    data.order = order == Exiv2::bigEndian ? TavBigEndian : TavLittleEndian;
    data.code = code;
    // A count of other units than the code's (undefined data of another type) is taken in
    // the code's own elements.
    UINT elementSize = CTavVarType::GetCodeSize(code);
    data.count = code == tavUndefined || elementSize == 0 ? static_cast<int>(copied) : static_cast<int>(count);
    return true;
}

bool IsTextValue(const CTavVar& value)
{
    return value.IsKindOf(TAV_RUNTIME_CLASS(CTavVarAscii)) || value.IsKindOf(TAV_RUNTIME_CLASS(CTavVarXmpText)) ||
           value.IsKindOf(TAV_RUNTIME_CLASS(CTavVarExifComment));
}

// The value loaded with what it keeps of the data: at most kTavMaxKeptElements elements, or
// kTavMaxKeptTextLength characters of a text, truncated when the data holds more.
CTavVarPtr LoadValue(CTavVarPtr value, const DatumData& data)
{
    if (!value)
        return CTavVarPtr();
    int bound = IsTextValue(*value) ? kTavMaxKeptTextLength : kTavMaxKeptElements;
    if (!value->FromBytes(data.bytes.data(), data.bytes.size(), std::min(data.count, bound), data.order))
        return CTavVarPtr();
    if (data.count > bound || data.cut)
        value->SetTruncated();
    return value;
}

}  // namespace

const CTagsRegNodeTag* FindDefinition(UINT32 tagId)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    return server ? server->FindTagById(tagId) : nullptr;
}

template <class Datum>
CTavVarPtr LoadDatum(const Datum& datum, UINT32 tagId, const CTagsRegNodeTag* definition, bool anyTag,
                     DatumTexts texts, DatumData& data)
{
    if (!definition && !anyTag)
        return CTavVarPtr();
    if (!GetDatumData(datum, definition ? static_cast<WORD>(definition->GetType()) : 0, data))
        return CTavVarPtr();
    if (texts == DatumTexts::Utf8 && data.code == tavAscii) {
        std::string text(data.bytes.begin(), data.bytes.end());
        text.resize(std::min(text.find('\0'), text.size()));
        CString converted = Utf8TextToAnsi(text);
        if (converted.str() != text) {
            data.bytes.assign(converted.str().begin(), converted.str().end());
            data.count = static_cast<int>(data.bytes.size());
        }
    }
    CTavVarType type(data.code);
    CTavVarPtr defined = CreateValueForTag(tagId, type);
    if (!defined && !anyTag)
        return CTavVarPtr();
    if (CTavVarPtr value = LoadValue(defined, data))
        return value;
    if (defined && defined->IsKindOf(TAV_RUNTIME_CLASS(CTavVarExifDateTime)))
        return CTavVarPtr();
    return LoadValue(CreateValueForType(type), data);
}

BOOL PrintKeptDatum(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& context, const CTavVar& value,
                    CString& text)
{
    if (!value.IsTruncated())
        return Exiv2PrintExifDatum(datum, context, text);
    if (datum.typeId() == Exiv2::asciiString || datum.typeId() == Exiv2::string)
        return FALSE;
    try {
        std::unique_ptr<Exiv2::Value> kept = FirstElements(datum, kTavMaxKeptElements);
        if (!kept)
            return FALSE;
        Exiv2::Exifdatum part(datum);
        part.setValue(kept.get());
        if (!Exiv2PrintExifDatum(part, context, text))
            return FALSE;
    } catch (...) {
        return FALSE;
    }
    text += kTavCutMark;
    return TRUE;
}

bool IsUtf8Iptc(const Exiv2::IptcData& data)
{
    Exiv2::IptcData::const_iterator charset = data.findId(kIptcCodedCharacterSet, Exiv2::IptcDataSets::envelope);
    if (charset == data.end())
        return false;
    std::string value = charset->toString();
    return value.compare(0, 3, "\x1b%G") == 0;
}

template CTavVarPtr LoadDatum(const Exiv2::Exifdatum&, UINT32, const CTagsRegNodeTag*, bool, DatumTexts, DatumData&);
template CTavVarPtr LoadDatum(const Exiv2::Iptcdatum&, UINT32, const CTagsRegNodeTag*, bool, DatumTexts, DatumData&);

}  // namespace TAVLib
