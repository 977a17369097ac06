// The metadata library's front object: builds the tag registry and answers everything the user
// interface shows about a tag id of any level, with the installed metadata dependency's
// dictionaries and printer as the fallback for ids the registry does not define.
#pragma once

#include "metadata/registry/tags_registry_server.h"

#include <initializer_list>

namespace TAVLib {

class CTavImage;

// The title GetTagTitle gives an XMP id the registry does not define, spelled as the program
// always has; the property view shows the item's own key in its place.
inline constexpr char kUnknownXmpTagTitle[] = "XMP_UNKOWN_TAG";

// A group builder (registry_builders.h).
typedef void (*TavRegistryBuilder)();

class CTavLibrary {
public:
    // Builds the registry: File, Exif, Iptc, Xmp.
    CTavLibrary();
    // Builds the registry with the given builders, in order. When one raises, what was built
    // is freed, neither accessor answers this object or its registry, and the exception
    // leaves the constructor.
    explicit CTavLibrary(std::initializer_list<TavRegistryBuilder> builders);
    ~CTavLibrary();

    CTavLibrary(const CTavLibrary&) = delete;
    CTavLibrary& operator=(const CTavLibrary&) = delete;

    // The front object most recently constructed, until it is destroyed; null otherwise.
    static CTavLibrary* GetInstance() { return s_instance; }

    CTagsRegistryServer& GetRegistry() { return m_server; }
    const CTagsRegistryServer& GetRegistry() const { return m_server; }

    // The node of a tag, container or group id, or null.
    CTagsRegNode* FindNodeById(UINT32 id) const;

    // Defined here, or: an Exif tag the dependency has a title for, an IPTC dataset it names,
    // any XMP id.
    BOOL IsKnownTag(UINT32 id) const;
    // The node's name; else the dependency's Exif title or IPTC dataset name; else
    // "Unknown tag [%08x]".
    CString GetTagName(UINT32 id) const;
    // The node's title, or its name while it has none; else the dependency's Exif or IPTC
    // title, kUnknownXmpTagTitle for XMP; else "Unknown tag [%08x]".
    CString GetTagTitle(UINT32 id) const;
    // The node's description; else the dependency's Exif or IPTC description; may be empty.
    CString GetTagDescription(UINT32 id) const;
    // Of a defined tag id; 0 for anything else.
    int GetTagType(UINT32 id) const;
    int GetTagFlags(UINT32 id) const;

    // The text shown for a value of a tag: "<undefined>" for a null value and when a defined
    // tag cannot show it; for an Exif id without a node the dependency's printed form (the
    // text printed while the file was read, when the value has one); else the value's own text.
    CString FormatTagValue(UINT32 id, CTavVarPtr value) const;

    // An opened image file, not read yet (CTavImage::ReadMetadata), or null when the file does
    // not exist or cannot be opened (CTavImage::Open gives the reason). Defined with the image
    // object (korvi_image, metadata/image/tav_image.h), which callers of it link.
    CTavPtr<CTavImage> OpenImage(const char* path);
    // An image file opened and read, as the program shows files: the image whether or not its
    // metadata could be read (a list of its file items only when not), null when the file cannot
    // be opened. The results of CTavImage::Open and ReadMetadata go where asked (a file that does
    // not open is not read: S_OK there).
    CTavPtr<CTavImage> ReadImage(const char* path, HRESULT* opened = nullptr, HRESULT* read = nullptr);

private:
    static CTavLibrary* s_instance;

    CTagsRegistryServer m_server;
};

}  // namespace TAVLib
