#include "metadata/image/tav_image.h"

#include "metadata/image/tav_file_checks.h"
#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/exiv2_dictionary.h"
#include "metadata/registry/tav_library.h"
#include "metadata/registry/tag_value_factory.h"
#include "metadata/registry/tags_registry_server.h"
#include "metadata/registry/xmp_schema_maps.h"
#include "metadata/values/tav_values.h"
#include "platform/imaging/xmemfile.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavImage, CTavRefCounted)

namespace {

const char kPathFNumber[] = "/Exif/Photo/FNumber";
const char kPathAperture[] = "/Exif/Photo/Aperture";

// Bounds of what is taken for a thumbnail (with CTavThumbnail::kMaxSide); anything bigger is a
// picture of its own.
const long kMaxThumbnailBytes = 4 << 20;
const char kNoThumbnail[] = "no EXIF thumbnail";
const char kThumbnailBeyondBounds[] = "thumbnail beyond the bounds";
const char kFileNotOpen[] = "the file is not open";

// Element counts come from files; widened to 4 bytes each they must still fit an int.
const long kMaxDatumCount = 0x7FFFFFFF / 4;

// The IPTC Core schema and the structure that holds the creator's contact details.
const int kIptcCoreSchema = 14;
const char kCreatorContactInfo[] = "CreatorContactInfo/";

// The envelope's dataset that names the character set of the texts.
const uint16_t kIptcCodedCharacterSet = 90;

// The prefix the dependency registers for the namespace of schema 16 differs from the table's.
const char kMicrosoftPhotoPrefix[] = "MicrosoftPhoto";
const int kMicrosoftPhotoSchema = 16;

// What the values of one file keep in all; a file beyond it is refused as damaged.
const size_t kMaxKeptValueBytes = 8u << 20;
const char kValuesBeyondBound[] = "values beyond the bound of a file";
const char kDependencyFailed[] = "the metadata dependency failed";

// The dependency writes warnings about damaged files to the console unless told otherwise.
void MuteDependencyLog()
{
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
}

// The XMP namespaces registered before any file was read: the dependency's and the program's.
const Exiv2::Dictionary& NamespacesBeforeAnyFile()
{
    static const Exiv2::Dictionary s_namespaces = [] {
        Exiv2::Dictionary namespaces;
        try {
            Exiv2::XmpProperties::registeredNamespaces(namespaces);
        } catch (...) {
        }
        return namespaces;
    }();
    return s_namespaces;
}

// Every namespace a file's XMP declares stays registered with the dependency's XMP toolkit for
// the rest of the process, and its parses slow as they gather; the toolkit has no way to drop
// one. So after a file with XMP it starts afresh, and what it held before any file that the fresh
// start lacks is registered again (found once, at the first fresh start).
void ReleaseXmpNamespaces()
{
    static bool s_known = false;
    static std::vector<std::pair<std::string, std::string>> s_again;  // namespace, prefix
    try {
        Exiv2::XmpParser::terminate();
        Exiv2::XmpParser::initialize();
        if (!s_known) {
            for (const auto& entry : NamespacesBeforeAnyFile())
                if (Exiv2::XmpProperties::prefix(entry.second).empty())
                    s_again.emplace_back(entry.second, entry.first);
            s_known = true;
        }
        for (const auto& entry : s_again)
            Exiv2::XmpProperties::registerNs(entry.first, entry.second);
    } catch (...) {
    }
}

UINT32 TagIdOfPath(const char* path)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    return server ? server->GetTagIdFromPath(path) : 0;
}

// The Exif container number of one of the dependency's directories, by its internal number;
// 0 for a directory the map does not know. The internal numbers are fixed for the process,
// so each is resolved by name only once.
int ExifDirectoryOf(const Exiv2::Exifdatum& datum)
{
    static std::array<int, 256> s_numbers = [] {
        std::array<int, 256> numbers;
        numbers.fill(-1);
        return numbers;
    }();
    int ifd = datum.ifdId();
    if (ifd < 0 || ifd >= static_cast<int>(s_numbers.size()))
        return DirectoryOfExiv2Group(datum.groupName().c_str());
    int& number = s_numbers[static_cast<size_t>(ifd)];
    if (number < 0)
        number = DirectoryOfExiv2Group(datum.groupName().c_str());
    return number;
}

// Containers of the directories above the old numbering are made when a file first has one:
// empty, named after the dependency's group, so the front object shows their tags with the
// dependency's names and printer.
void EnsureExtraExifContainer(int number)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    if (!server || server->FindNodeById(MakeContainerId(kExifGroup, number)))
        return;
    CTagsRegNode* group = server->FindNodeById(kExifGroup);
    const char* name = Exiv2GroupOfDirectory(number);
    if (!group || !name || !group->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return;
    CTagsRegNodeContainer* exif = static_cast<CTagsRegNodeContainer*>(group);
    exif->AddChild(new CTagsRegNodeContainer(exif, number, name, nullptr));
}

CTavVarPtr FileDate(const FILETIME& utc)
{
    COleDateTime date;
    FILETIME local;
    SYSTEMTIME fields;
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &fields))
        date = COleDateTime(fields);
    else
        date.SetStatus(COleDateTime::invalid);
    return CTavVarPtr(new CTavVarSysDateTime(date));
}

// A datum's value as raw data of a type code that has a value class: its own type where that
// has one; signed bytes and shorts widened to signed longs and IFD offsets read as longs, so
// that their numbers are kept; floating-point numbers as the dependency's text of them;
// strings as ascii; anything else as undefined bytes. Little-endian throughout.
struct DatumData {
    WORD code = 0;
    int count = 0;
    std::vector<BYTE> bytes;
};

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

// definedCode: the type code of the tag's definition, 0 for none.
template <class Datum>
bool GetDatumData(const Datum& datum, WORD definedCode, DatumData& data)
{
    long size = datum.size();
    long count = datum.count();
    if (size <= 0 || count < 0 || count > kMaxDatumCount)
        return false;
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
        std::string text = datum.toString();
        if (text.size() > static_cast<size_t>(kTavMaxKeptTextLength) + 1)
            text.resize(static_cast<size_t>(kTavMaxKeptTextLength) + 1);
        data.code = tavAscii;
        data.count = static_cast<int>(text.size());
        data.bytes.assign(text.begin(), text.end());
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
    data.bytes.resize(static_cast<size_t>(size));
    long copied = datum.copy(data.bytes.data(), Exiv2::littleEndian);
    if (copied <= 0 || copied > size)
        return false;
    data.bytes.resize(static_cast<size_t>(copied));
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
    if (!value->FromBytes(data.bytes.data(), data.bytes.size(), std::min(data.count, bound), TavLittleEndian))
        return CTavVarPtr();
    if (data.count > bound)
        value->SetTruncated();
    return value;
}

// Texts of a datum: as the file has them, or converted to the active code page where they are
// UTF-8 (Utf8TextToAnsi).
enum class DatumTexts { AsTheyAre, Utf8 };

const CTagsRegNodeTag* FindDefinition(UINT32 tagId)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    return server ? server->FindTagById(tagId) : nullptr;
}

// A new value of the datum: of the class the registry gives for the tag (definition, may be
// null) and the datum's type, else (a tag without a definition, when anyTag is set, or data
// that class rejects) of the datum type's plain class. Null for an empty datum, and for a
// date-time that is no valid date (EXIF's placeholder of zeros or blanks means "unknown").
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

// Whether the envelope's coded character set says the texts are UTF-8 (ESC % G).
bool IsUtf8Iptc(const Exiv2::IptcData& data)
{
    Exiv2::IptcData::const_iterator charset = data.findId(kIptcCodedCharacterSet, Exiv2::IptcDataSets::envelope);
    if (charset == data.end())
        return false;
    std::string value = charset->toString();
    return value.compare(0, 3, "\x1b%G") == 0;
}

// The schema of a datum's namespace prefix: the built-in prefixes, and for schema 16 also the
// prefix the dependency itself registers for that namespace.
int XmpSchemaOfGroup(const char* prefix)
{
    int schema = XmpSchemaOfPrefix(prefix);
    if (schema == 0 && prefix && std::strcmp(prefix, kMicrosoftPhotoPrefix) == 0)
        schema = kMicrosoftPhotoSchema;
    return schema;
}

}  // namespace

CTavImage::CTavImage() = default;

CTavImage::~CTavImage()
{
    Close();
}

HRESULT CTavImage::Open(const char* path)
{
    MuteDependencyLog();
    m_io.SetPath(path ? path : "");
    HRESULT result = m_io.Open(TavIoRead);
    if (result < 0)
        return result;
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(m_io.GetData(), static_cast<long>(m_io.GetSize()));
        m_image.reset(image.release());
    } catch (...) {
        return META_E_NOT_OPEN;
    }
    return m_image ? S_OK : META_E_UNKNOWN_FORMAT;
}

void CTavImage::Close()
{
    // The dependency and the memory file read the bytes held in place: both go before them.
    m_image.reset();
    m_memFile.reset();
    m_io.Close();
}

HRESULT CTavImage::DecodeImage(CxImage& target)
{
    if (!m_io.IsOpen())
        return META_E_NOT_OPEN;
    // A JPEG's picture data was not read with its metadata.
    HRESULT read = m_io.ReadWhole();
    if (read < 0)
        return read;
    return target.Decode(m_io.GetData(), m_io.GetSize(), CXIMAGE_FORMAT_UNKNOWN) ? S_OK
                                                                                 : META_E_DECODE_FAILED;
}

CTavThumbnailPtr CTavImage::MakePictureThumbnail(const char** error)
{
    if (!m_io.IsOpen()) {
        if (error)
            *error = kFileNotOpen;
        return CTavThumbnailPtr();
    }
    // A JPEG's picture data was not read with its metadata.
    HRESULT read = m_io.ReadWhole();
    if (read < 0) {
        m_pictureError = GetResultMessage(read);
        if (error)
            *error = m_pictureError;
        return CTavThumbnailPtr();
    }
    return MakeThumbnailFromPicture(m_io.GetData(), m_io.GetSize(), error);
}

HRESULT CTavImage::ReadMetadata()
{
    if (!m_io.IsOpen() || !m_image)
        return META_E_NOT_OPEN;
    m_metadata.Release();
    m_readError.Empty();
    m_keptBytes = 0;
    m_memFile.reset(new CxMemFile(m_io.GetData(), m_io.GetSize()));
    if (m_memFile->Error())
        return META_E_BUFFER;
    m_metadata.CreateInstance();

    AddFileItems();

    // What the dependency would read by deep recursion or at a cost far beyond the file's size
    // is refused before it reads anything.
    const char* damage = m_image->imageType() == Exiv2::ImageType::crw ? CheckCiffHeaps(m_io.GetData(), m_io.GetSize())
                                                                        : nullptr;
    if (!damage)
        damage = CheckTiffValues(m_io.GetData(), m_io.GetSize());
    if (!damage)
        damage = CheckXmpPackets(m_io.GetData(), m_io.GetSize());
    if (damage)
        return Refuse(damage);

    NamespacesBeforeAnyFile();
    MuteDependencyLog();
    HRESULT result = S_OK;
    try {
        m_image->readMetadata();
    } catch (const std::exception& error) {
        m_readError = error.what();
        result = META_E_READ_FAILED;
    } catch (...) {
        m_readError = kDependencyFailed;
        result = META_E_READ_FAILED;
    }

    if (result >= 0) {
        bool hasExif = false;
        try {
            hasExif = !m_image->exifData().empty();
        } catch (...) {
        }
        if (hasExif) {
            ReadExif();
            ReadThumbnail();
            AddDerivedAperture();
        }
        ReadIptc();
        ReadXmp();
    }
    bool hadXmp = false;
    try {
        hadXmp = !m_image->xmpPacket().empty();
    } catch (...) {
    }
    if (hadXmp)
        ReleaseXmpNamespaces();
    if (result >= 0 && m_keptBytes > kMaxKeptValueBytes)
        return Refuse(kValuesBeyondBound);
    return result;
}

HRESULT CTavImage::Refuse(const CString& why)
{
    m_readError = why;
    m_metadata.Release();
    m_metadata.CreateInstance();
    AddFileItems();
    m_pendingThumbnail.Release();
    std::vector<BYTE>().swap(m_thumbnailBytes);
    m_thumbnailError = nullptr;
    return META_E_READ_FAILED;
}

void CTavImage::AddValue(UINT32 tagId, CTavVarPtr value, const CString* key)
{
    CString printed;
    m_keptBytes += static_cast<size_t>(std::max(value->GetByteSize(), value->GetCount()));
    if (value->GetPrintedText(printed))
        m_keptBytes += static_cast<size_t>(printed.GetLength());
    CTavMetadataItem& item = m_metadata->AddItem(tagId, value);
    if (key)
        item.SetKey(*key);
}

void CTavImage::AddFileItems()
{
    static const char* const kPaths[] = {
        "/File/Main/FilePath",     "/File/Main/FileName",     "/File/Main/FileLocation",
        "/File/Main/FileExtension", "/File/Main/FileSize",    "/File/Main/DateCreation",
        "/File/Main/DateLastAccess", "/File/Main/DateLastWrite",
    };
    CString texts[] = {m_io.GetPath(), m_io.GetName(), m_io.GetLocation(), m_io.GetExtension()};
    for (int i = 0; i < 4; ++i) {
        CTavVarAscii text(texts[i].GetString(), texts[i].GetLength());
        m_metadata->AddItemCopy(TagIdOfPath(kPaths[i]), &text);
    }
    CTavVarLong size(1, m_io.GetFileSize());
    m_metadata->AddItemCopy(TagIdOfPath(kPaths[4]), &size);
    FILETIME times[3];
    m_io.GetTimes(times[0], times[1], times[2]);
    for (int i = 0; i < 3; ++i)
        m_metadata->AddItem(TagIdOfPath(kPaths[5 + i]), FileDate(times[i]));
}

void CTavImage::ReadExif()
{
    DatumData buffer;
    bool made[kLastExtraExifDirectory + 1] = {};
    try {
        const Exiv2::ExifData& data = m_image->exifData();
        for (Exiv2::ExifData::const_iterator datum = data.begin(); datum != data.end(); ++datum) {
            // A datum that cannot be read is dropped alone; the read goes on.
            try {
                int directory = ExifDirectoryOf(*datum);
                if (directory <= 0 || directory > 0xFF)
                    continue;
                UINT32 tagId = MakeTagId(kExifGroup, directory, datum->tag());
                if (directory > kLastExifDirectory && directory <= kLastExtraExifDirectory && !made[directory]) {
                    EnsureExtraExifContainer(directory);
                    made[directory] = true;
                }
                const CTagsRegNodeTag* definition = FindDefinition(tagId);
                // EXIF declares no character set; many writers put UTF-8 into its strings.
                CTavVarPtr value = LoadDatum(*datum, tagId, definition, true, DatumTexts::Utf8, buffer);
                if (!value)
                    continue;
                // The dependency's printer shows the tags the registry does not define. Some of
                // its printers choose by the file's other tags (lens ids shared by several
                // lenses, AF points), which are at hand only now. It prints every element: a
                // value the file held more of than it keeps shows its own text.
                CString printed;
                if (!definition && !value->IsTruncated() && Exiv2PrintExifDatum(*datum, data, printed))
                    value->SetPrintedText(printed);
                AddValue(tagId, value);
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

void CTavImage::ReadThumbnail()
{
    m_thumbnailError = kNoThumbnail;
    CTavThumbnailPtr thumbnail;
    Exiv2::DataBuf bytes;
    try {
        const Exiv2::ExifData& exif = m_image->exifData();
        Exiv2::ExifThumbC source(exif);
        const char* extension = source.extension();
        if (!extension)
            return;
        if (std::strcmp(extension, ".jpg") == 0) {
            thumbnail = new CTavThumbnailCompressed();
        } else if (std::strcmp(extension, ".tif") == 0) {
            // The thumbnail directory of a multi-page TIFF may hold a whole page: decoding that
            // for every file listed would cost a large picture each time.
            const long maxSide = static_cast<long>(CTavThumbnail::kMaxSide);
            Exiv2::ExifData::const_iterator width = exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.ImageWidth"));
            Exiv2::ExifData::const_iterator height = exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.ImageLength"));
            if (width == exif.end() || height == exif.end() || width->toLong() <= 0 ||
                height->toLong() <= 0 || width->toLong() > maxSide || height->toLong() > maxSide) {
                m_thumbnailError = kThumbnailBeyondBounds;
                return;
            }
            thumbnail = new CTavThumbnailUncompressed();
        } else {
            return;
        }
        bytes = source.copy();
    } catch (...) {
        return;
    }
    if (!bytes.pData_ || bytes.size_ <= 0)
        return;
    if (bytes.size_ > kMaxThumbnailBytes) {
        m_thumbnailError = kThumbnailBeyondBounds;
        return;
    }
    m_thumbnailBytes.assign(bytes.pData_, bytes.pData_ + bytes.size_);
    m_pendingThumbnail = thumbnail;
    m_thumbnailError = "";
}

CTavThumbnailPtr CTavImage::GetThumbnail() const
{
    if (m_pendingThumbnail) {
        // A thumbnail that does not decode is dropped; an earlier one stays. The declared size
        // is bounded before anything is decoded.
        if (m_pendingThumbnail->Decode(m_thumbnailBytes.data(), static_cast<DWORD>(m_thumbnailBytes.size())))
            m_thumbnail = m_pendingThumbnail;
        else
            m_thumbnailError = m_pendingThumbnail->GetLastError();
        m_pendingThumbnail.Release();
        std::vector<BYTE>().swap(m_thumbnailBytes);
    }
    return m_thumbnail;
}

const char* CTavImage::GetThumbnailError() const
{
    return m_thumbnailError ? m_thumbnailError : kNoThumbnail;
}

void CTavImage::SetThumbnail(CTavThumbnailPtr thumbnail)
{
    m_thumbnail = thumbnail;
    m_pendingThumbnail.Release();
    std::vector<BYTE>().swap(m_thumbnailBytes);
    m_thumbnailError = thumbnail ? "" : kNoThumbnail;
}

void CTavImage::AddDerivedAperture()
{
    UINT32 apertureId = TagIdOfPath(kPathAperture);
    UINT32 fNumberId = TagIdOfPath(kPathFNumber);
    if (!apertureId || !fNumberId || m_metadata->FindItem(apertureId))
        return;
    POSITION position = m_metadata->FindItem(fNumberId);
    if (!position)
        return;
    const CTavMetadataItem& item = m_metadata->GetAt(position);
    if (!item.HasValue() || !item.GetValue()->IsExactClass(TAV_RUNTIME_CLASS(CTavVarRational)))
        return;
    CTavRational fNumber = static_cast<const CTavVarRational*>(item.GetValue().Get())->GetRational(0);

    CTavRational aperture(0, 10);
    if (fNumber.m_numerator != 0 && fNumber.m_denominator != 0) {
        double f = fNumber.ToDouble();
        // An aperture below f/1 would be negative, which the unsigned rational cannot hold.
        if (f < 1.0)
            return;
        aperture = DoubleToRational(2.0 * LogBase(2.0, f), 1);
    }
    CTavVarRational value(1, aperture);
    m_metadata->AddItemCopy(apertureId, &value);
}

void CTavImage::ReadIptc()
{
    DatumData buffer;
    try {
        const Exiv2::IptcData& data = m_image->iptcData();
        DatumTexts texts = IsUtf8Iptc(data) ? DatumTexts::Utf8 : DatumTexts::AsTheyAre;
        for (Exiv2::IptcData::const_iterator datum = data.begin(); datum != data.end(); ++datum) {
            try {
                UINT32 tagId = MakeTagId(kIptcGroup, datum->record(), datum->tag());
                CTavVarPtr value = LoadDatum(*datum, tagId, FindDefinition(tagId), false, texts, buffer);
                if (value)
                    AddValue(tagId, value);
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

void CTavImage::ReadXmp()
{
    try {
        const Exiv2::XmpData& data = m_image->xmpData();
        for (Exiv2::XmpData::const_iterator datum = data.begin(); datum != data.end(); ++datum) {
            try {
                CString key(datum->tagName());
                int schema = XmpSchemaOfGroup(datum->groupName().c_str());
                UINT32 tagId = schema ? GetXmpTagId(static_cast<BYTE>(schema), key) : 0;
                CTavVarPtr value = CreateValueForTag(tagId);
                if (!value)
                    value = new CTavVarXmpText();
                if (value->GetType().GetCode() == tavXmpArray) {
                    static_cast<CTavVarXmpArray*>(value.Get())->FromXmpValue(datum->value());
                    AddValue(tagId, value, &key);
                    continue;
                }
                // The whole text form: a language alternative or an array counts fewer elements
                // than its text has bytes.
                CString text = Utf8TextToAnsi(datum->toString());
                bool truncated = text.GetLength() > kTavMaxKeptTextLength;
                text.Truncate(kTavMaxKeptTextLength);
                if (value->FromBytes(reinterpret_cast<const BYTE*>(text.GetString()),
                                     static_cast<size_t>(text.GetLength()), text.GetLength(),
                                     TavLittleEndian)) {
                    if (truncated)
                        value->SetTruncated();
                    AddValue(tagId, value, &key);
                }
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

DWORD CTavImage::GetXmpTagId(BYTE schema, const CString& name)
{
    WORD number = UnknownXmpProperty;
    if (!FindXmpPropertyNumber(schema, name.GetString(), number)) {
        // The creator's contact details are fields of a structure
        // ("CreatorContactInfo/Iptc4xmpCore:CiAdrCity"); the schema lists each field by name.
        const std::string& path = name.str();
        if (schema == kIptcCoreSchema && path.compare(0, sizeof kCreatorContactInfo - 1, kCreatorContactInfo) == 0) {
            std::string field = path.substr(sizeof kCreatorContactInfo - 1);
            field = field.substr(field.find(':') + 1);
            if (field.find_first_of("/[") != std::string::npos ||
                !FindXmpPropertyNumber(schema, field.c_str(), number))
                number = UnknownXmpProperty;
        }
    }
    return MakeTagId(kXmpGroup, schema, number);
}

CTavImagePtr CTavLibrary::OpenImage(const char* path)
{
    // No question about the file before it is opened: under Wine each is a round trip of its
    // own, and the open answers it anyway.
    if (!path)
        return CTavImagePtr();
    CTavImagePtr image;
    image.CreateInstance();
    if (image->Open(path) < 0)
        return CTavImagePtr();
    return image;
}

CTavImagePtr CTavLibrary::ReadImage(const char* path, HRESULT* opened, HRESULT* read)
{
    if (read)
        *read = S_OK;
    CTavImagePtr image;
    image.CreateInstance();
    HRESULT result = path ? image->Open(path) : E_POINTER;
    if (opened)
        *opened = result;
    if (result < 0)
        return CTavImagePtr();
    result = image->ReadMetadata();
    if (read)
        *read = result;
    return image;
}

}  // namespace TAVLib
