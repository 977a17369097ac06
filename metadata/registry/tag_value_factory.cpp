/*
 * Creates new, empty values for tags the registry defines. It looks up the definition, then picks
 * a class of its own for a few Exif date-time, GPS and comment ids, or else the plain class of the
 * type code, sized by the definition's minimum count. The second CreateValueForTag lets the
 * datum's type code take over when that code has a plain class.
 */
#include "metadata/registry/tag_value_factory.h"

#include "metadata/registry/tags_registry_server.h"
#include "metadata/values/tav_values.h"

namespace TAVLib {

namespace {

// The tags whose values have a class of their own.
constexpr UINT32 kImageDateTime = MakeTagId(kExifGroup, kExifImageDirectory, 0x0132);
// The ids are built from group, directory and number, for example MakeTagId(2, 1, 0x0132) =
// 0x02010132.
constexpr UINT32 kPhotoDateTimeOriginal = MakeTagId(kExifGroup, kExifPhotoDirectory, 0x9003);
constexpr UINT32 kPhotoDateTimeDigitized = MakeTagId(kExifGroup, kExifPhotoDirectory, 0x9004);
constexpr UINT32 kPhotoUserComment = MakeTagId(kExifGroup, kExifPhotoDirectory, 0x9286);
constexpr UINT32 kGpsLatitude = MakeTagId(kExifGroup, kExifGpsDirectory, 0x0002);
constexpr UINT32 kGpsLongitude = MakeTagId(kExifGroup, kExifGpsDirectory, 0x0004);
constexpr UINT32 kGpsDestLatitude = MakeTagId(kExifGroup, kExifGpsDirectory, 0x0014);
constexpr UINT32 kGpsDestLongitude = MakeTagId(kExifGroup, kExifGpsDirectory, 0x0016);

const CTagsRegNodeTag* FindTagDefinition(UINT32 id)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    // When no registry exists, both public functions return an empty value.
    return server ? server->FindTagById(id) : nullptr;
}

// The plain class of a type code with count zero elements (rationals 0/1) where the class
// holds elements; empty for a code without a class.
CTavVarPtr CreatePlainValue(int code, int count)
{
    switch (code) {
    case tavByte: return CTavVarPtr(new CTavVarByte(count, 0));
    case tavAscii: return CTavVarPtr(new CTavVarAscii(count, '\0'));
    case tavUShort: return CTavVarPtr(new CTavVarShort(count, 0));
    case tavULong: return CTavVarPtr(new CTavVarLong(count, 0));
    case tavURational: return CTavVarPtr(new CTavVarRational(count, CTavRational(0, 1)));
    case tavUndefined: return CTavVarPtr(new CTavVarUndefined(count, 0));
    case tavSLong: return CTavVarPtr(new CTavVarSLong(count, 0));
    case tavSRational: return CTavVarPtr(new CTavVarSRational(count, CTavSRational(0, 1)));
    // These codes ignore the count and come from CreateValueForType.
    case tavIptcDate:
    case tavIptcTime:
    case tavSysDateTime:
    case tavXmpText:
    case tavXmpArray: return CreateValueForType(CTavVarType(static_cast<WORD>(code)));
    // An empty result here tells the second CreateValueForTag to fall back to the definition's
    // type.
    default: return CTavVarPtr();
    }
}

CTavVarPtr CreateDefinedValue(UINT32 id, const CTagsRegNodeTag& tag)
{
    // A special class is chosen only when both the id and the definition's type code match;
    // otherwise the tag gets its plain class.
    switch (tag.GetType()) {
    case tavAscii:
        if (id == kImageDateTime || id == kPhotoDateTimeOriginal || id == kPhotoDateTimeDigitized)
            return CTavVarPtr(new CTavVarExifDateTime());
        break;
    case tavURational:
        if (id == kGpsLatitude || id == kGpsLongitude || id == kGpsDestLatitude || id == kGpsDestLongitude)
            return CTavVarPtr(new CTavVarExifGpsCoord());
        break;
    case tavUndefined:
        if (id == kPhotoUserComment)
            return CTavVarPtr(new CTavVarExifComment());
        break;
    default:
        break;
    }
    return CreatePlainValue(tag.GetType(), tag.GetMinCount());
}

}  // namespace

CTavVarPtr CreateValueForTag(UINT32 id)
{
    const CTagsRegNodeTag* tag = FindTagDefinition(id);
    // Ids the registry holds no tag for give an empty value.
    return tag ? CreateDefinedValue(id, *tag) : CTavVarPtr();
}

CTavVarPtr CreateValueForTag(UINT32 id, const CTavVarType& fileType)
{
    const CTagsRegNodeTag* tag = FindTagDefinition(id);
    if (!tag)
        return CTavVarPtr();
    // For example, a SHORT definition with a LONG datum gives a CTavVarLong with the definition's
    // minimum count; a special class is then never chosen.
    if (fileType.GetCode() != tag->GetType()) {
        CTavVarPtr value = CreatePlainValue(fileType.GetCode(), tag->GetMinCount());
        if (value)
            return value;
    }
    // This is reached when the codes agree, or when the datum's code has no plain class.
    return CreateDefinedValue(id, *tag);
}

}  // namespace TAVLib
