#include "metadata/image/tav_image.h"

#include "metadata/image/tav_datum.h"
#include "metadata/image/tav_dependency.h"
#include "metadata/image/tav_prepare.h"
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
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavImage, CTavRefCounted)

namespace {

const char kPathFNumber[] = "/Exif/Photo/FNumber";
const char kPathAperture[] = "/Exif/Photo/Aperture";

const char kNoThumbnail[] = "no EXIF thumbnail";
const char kThumbnailBeyondBounds[] = "thumbnail beyond the bounds";
const char kFileNotOpen[] = "the file is not open";

// The IPTC Core schema and the structure that holds the creator's contact details.
const int kIptcCoreSchema = 14;
const char kCreatorContactInfo[] = "CreatorContactInfo/";

// The prefix the dependency registers for the namespace of schema 16 differs from the table's.
const char kMicrosoftPhotoPrefix[] = "MicrosoftPhoto";
const int kMicrosoftPhotoSchema = 16;

// What the values of one file keep in all; a file beyond it is refused as damaged.
const size_t kMaxKeptValueBytes = 8u << 20;
const char kValuesBeyondBound[] = "values beyond the bound of a file";
const char kDependencyFailed[] = "the metadata dependency failed";
const char kXmpLeftOut[] = "XMP left out: ";
const char kTextLeftOut[] = "PNG text left out: ";
const char kUnread[] = " bytes that no structure of the file points at were not read";

UINT32 TagIdOfPath(const char* path)
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    return server ? server->GetTagIdFromPath(path) : 0;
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
    TAV_ASSERT_LIBRARY_THREAD();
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
    HRESULT read = m_io.ReadPictures();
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
    // A JPEG's picture data, and large files' pictures, were not read with their metadata.
    const char* refused = nullptr;
    HRESULT read = ReadPictureOf(m_io, &refused);
    if (read < 0) {
        m_pictureError = refused ? CString(refused) : GetResultMessage(read);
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

    // A file that needs more memory than one file may take is listed with its file items, as is
    // one whose layout is beyond the bounds of a file.
    if (m_io.IsTooLarge())
        return Refuse(GetResultMessage(META_E_FILE_TOO_LARGE));
    if (m_io.GetRefusal())
        return Refuse(m_io.GetRefusal());
    // What the dependency would read by deep recursion or at a cost far beyond the file's size
    // is refused before it reads anything; what it would take too long over is spared it: long
    // XMP arrays of plain items are cut to one item more than a value keeps (so the value still
    // says there were more), a packet still beyond the bounds is left out, pictures kept as tag
    // values are shortened; the rest of the file reads. The changes are made to the bytes held,
    // which nothing reads again for the tags.
    const CTavPreparation prepared =
        PrepareForDependency(m_io.GetData(), m_io.GetSize(), m_io.GetHeld(), kTavMaxKeptElements + 1);
    if (prepared.refusal)
        return Refuse(prepared.refusal);

    RememberDependencyNamespaces();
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
        ForgetFileXmpNamespaces();
    if (result >= 0 && m_keptBytes > kMaxKeptValueBytes)
        return Refuse(kValuesBeyondBound);
    if (result >= 0) {
        // What was left out of a file that read, and why.
        auto add = [this](const CString& part) { m_readError = m_readError.IsEmpty() ? part : m_readError + "; " + part; };
        if (prepared.xmpLeftOut)
            add(CString(kXmpLeftOut) + prepared.xmpLeftOut);
        if (prepared.textLeftOut)
            add(CString(kTextLeftOut) + prepared.textLeftOut);
        if (m_io.GetUnreadBytes())
            add(CString(std::to_string(m_io.GetUnreadBytes()).c_str()) + kUnread);
    }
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
                int directory = ExifContainerOf(*datum);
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
                // lenses, AF points), which are at hand only now.
                CString printed;
                if (!definition && PrintKeptDatum(*datum, data, *value, printed))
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
    if (bytes.size_ > static_cast<long>(CTavThumbnail::kMaxBytes)) {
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
                bool cut = false;
                CString text = XmpTextForm(datum->value(), cut);
                if (value->FromBytes(reinterpret_cast<const BYTE*>(text.GetString()),
                                     static_cast<size_t>(text.GetLength()), text.GetLength(),
                                     TavLittleEndian)) {
                    if (cut)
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
