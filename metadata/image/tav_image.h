// One opened image file: the file read into memory, the metadata dependency's image over it,
// the list of tag items read from it and its EXIF thumbnail.
#pragma once

#include "metadata/image/tav_io.h"
#include "metadata/image/tav_metadata.h"
#include "metadata/image/tav_result.h"
#include "metadata/image/tav_thumbnail.h"

#include <memory>
#include <vector>

namespace Exiv2 {
class Image;
}
class CxMemFile;

namespace TAVLib {

// Used in this order: Open, ReadMetadata, GetMetadata and GetThumbnail, DecodeImage or
// MakePictureThumbnail if wanted, then Close (or the last release). The list and the thumbnail
// outlive Close. On the library's thread only (tav_object.h): reading changes the dependency's
// process-wide state.
class CTavImage : public CTavRefCounted {
    TAV_DECLARE_RUNTIME_CLASS(CTavImage)
public:
    // A tag number no XMP property has: the number of a property its schema does not define.
    static constexpr WORD UnknownXmpProperty = 0xFFFF;

    CTavImage();
    ~CTavImage() override;

    CTavImage(const CTavImage&) = delete;
    CTavImage& operator=(const CTavImage&) = delete;

    // Reads the file (CTavMemFileIo) and lets the dependency recognise it. System failures come
    // back as HRESULT_FROM_WIN32 values; bytes the dependency rejects give META_E_NOT_OPEN.
    HRESULT Open(const char* path);
    // Builds a new list: 8 file items, the EXIF items, the derived Aperture, IPTC, XMP; and
    // takes the EXIF thumbnail. Every datum the dependency reads is listed, empty ones and
    // IPTC datasets the registry does not define aside: signed bytes and shorts as signed
    // longs, floating-point numbers as text, and data a tag's own class rejects in the plain
    // class of its type. Numbers whose type differs from the definition's only in signedness
    // take the definition's type when they read the same in it. EXIF tags the registry does
    // not define keep the dependency's printed text (CTavVar::GetPrintedText); IPTC texts are
    // converted from UTF-8 when the envelope says so. XMP items of a schema the library does
    // not know have tag id 0. META_E_READ_FAILED when the dependency cannot parse the file, or
    // the file is refused as damaged before or after it does (GetReadError says why): the list
    // then holds the file items only. Refused are files that need more memory than the library
    // gives one file, CRW heaps beyond the bounds of real files and TIFF values far larger than
    // the file (tav_file_checks.h), and values that keep more than 8 MiB in all. XMP the
    // dependency would take too long over is spared it (CheckXmpPackets): arrays of plain items
    // cut, or a packet left out while the rest of the file reads (GetReadError then says so).
    // Each value keeps at most kTavMaxKeptElements elements or kTavMaxKeptTextLength characters
    // (it is truncated when the file held more); a printed text is that of the elements it keeps
    // (PrintKeptDatum). XMP keeps whole items.
    // Namespaces the file's XMP declared are no longer registered with the dependency after it.
    HRESULT ReadMetadata();
    // What the last ReadMetadata could not read and why: the refusal or the dependency's own error
    // when it failed, the XMP left out when it did not; "" when it read everything.
    const CString& GetReadError() const { return m_readError; }
    // Decodes the whole picture into the target; only while the file is open. Reads the rest of
    // the file first (CTavMemFileIo::ReadPictures), whose failure it passes on.
    HRESULT DecodeImage(CxImage& target);
    // The thumbnail made from the file's picture (MakeThumbnailFromPicture); only while the file
    // is open. Reads the rest of the file first, as DecodeImage does. Null when there is none;
    // error (when not null) then gets why, valid until the next call.
    CTavThumbnailPtr MakePictureThumbnail(const char** error = nullptr);
    // Releases the dependency's image, then closes the file and frees its bytes.
    void Close();
    BOOL IsOpen() const { return m_io.IsOpen(); }

    CTavMetadataPtr GetMetadata() const { return m_metadata; }
    // The EXIF thumbnail, null when there is none or it does not decode. It is decoded when
    // first asked for, not while the metadata is read: a list of files needs none of them.
    CTavThumbnailPtr GetThumbnail() const;
    // Replaces the thumbnail, and one read but not decoded yet.
    void SetThumbnail(CTavThumbnailPtr thumbnail);
    // Why the last read took no thumbnail ("no EXIF thumbnail", "thumbnail beyond the bounds")
    // or, once GetThumbnail has tried, why the one it took did not decode (the kit's reason);
    // "" otherwise.
    const char* GetThumbnailError() const;

    // MakeTagId(kXmpGroup, schema, the property's number in its schema); UnknownXmpProperty as the
    // number of a name the schema does not define. A field of the IPTC Core creator's contact
    // details ("CreatorContactInfo/Iptc4xmpCore:CiAdrCity") is the schema's property of the
    // field's name. The schema's name map is not changed.
    static DWORD GetXmpTagId(BYTE schema, const CString& name);

private:
    void AddFileItems();
    HRESULT Refuse(const CString& why);
    void ReadExif();
    void ReadThumbnail();
    void AddDerivedAperture();
    void ReadIptc();
    void ReadXmp();
    // Appends an item and counts what its value keeps against the file's bound.
    void AddValue(UINT32 tagId, CTavVarPtr value, const CString* key = nullptr);

    CTavMemFileIo m_io;
    CTavMetadataPtr m_metadata;
    CString m_readError;
    // Why the last MakePictureThumbnail could not read the file.
    CString m_pictureError;
    size_t m_keptBytes = 0;
    mutable CTavThumbnailPtr m_thumbnail;
    // Read by ReadMetadata, decoded by GetThumbnail: an empty thumbnail of the right kind and
    // a copy of its bytes, which outlive the file.
    mutable CTavThumbnailPtr m_pendingThumbnail;
    mutable std::vector<BYTE> m_thumbnailBytes;
    mutable const char* m_thumbnailError = nullptr;  // null: none read
    std::unique_ptr<Exiv2::Image> m_image;
    std::unique_ptr<CxMemFile> m_memFile;
};

typedef CTavPtr<CTavImage> CTavImagePtr;

}  // namespace TAVLib
