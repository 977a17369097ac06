#include "metadata/registry/tav_library.h"

#include "metadata/registry/exiv2_dictionary.h"
#include "metadata/registry/registry_builders.h"

namespace TAVLib {
namespace {

const char kUndefinedText[] = "<undefined>";

CString UnknownTagText(UINT32 id)
{
    CString text;
    text.Format("Unknown tag [%08x]", id);
    return text;
}

// What the dependency says about an id the registry does not hold: EXIF and IPTC tag ids get
// exif(number, directory) or iptc(number, record); any XMP id gets xmpText. The dependency is asked
// only about tag ids: a container or group id has no number for it.
CString DependencyText(UINT32 id, CString (*exif)(int, int), CString (*iptc)(int, int), const char* xmpText)
{
    switch (PropertyGroupOfId(id)) {
    case kExifGroup:
        return IsTagId(id) ? exif(PropertyNumberOfId(id), PropertySubOfId(id)) : CString();
    case kIptcGroup:
        return IsTagId(id) ? iptc(PropertyNumberOfId(id), PropertySubOfId(id)) : CString();
    case kXmpGroup:
        return CString(xmpText);
    default:
        return CString();
    }
}

}  // namespace

CTavLibrary* CTavLibrary::s_instance = nullptr;

CTavLibrary::CTavLibrary()
    : CTavLibrary({RegisterFileTags, RegisterExifTags, RegisterIptcTags, RegisterXmpTags})
{
}

CTavLibrary::CTavLibrary(std::initializer_list<TavRegistryBuilder> builders)
{
    s_instance = this;
    SetLibraryThread(GetCurrentThreadId());
    try {
        for (TavRegistryBuilder builder : builders)
            builder();
    } catch (...) {
        // The server member is destroyed on the way out and clears its own accessor.
        s_instance = nullptr;
        SetLibraryThread(0);
        throw;
    }
}

CTavLibrary::~CTavLibrary()
{
    if (s_instance == this) {
        s_instance = nullptr;
        SetLibraryThread(0);
    }
}

CTagsRegNode* CTavLibrary::FindNodeById(UINT32 id) const
{
    return m_server.FindNodeById(id);
}

BOOL CTavLibrary::IsKnownTag(UINT32 id) const
{
    if (FindNodeById(id))
        return TRUE;
    CString text = DependencyText(id, Exiv2ExifTitle, Exiv2IptcName, "xmp unknown tag");
    return !text.IsEmpty() && !(text.GetLength() >= 2 && text.Left(2).CompareNoCase("0x") == 0);
}

CString CTavLibrary::GetTagName(UINT32 id) const
{
    if (CTagsRegNode* node = FindNodeById(id))
        return CString(node->GetName());
    CString text = DependencyText(id, Exiv2ExifTitle, Exiv2IptcName, "");
    return text.IsEmpty() ? UnknownTagText(id) : text;
}

CString CTavLibrary::GetTagTitle(UINT32 id) const
{
    if (CTagsRegNode* node = FindNodeById(id))
        return node->GetTitle().IsEmpty() ? CString(node->GetName()) : node->GetTitle();
    CString text = DependencyText(id, Exiv2ExifTitle, Exiv2IptcTitle, kUnknownXmpTagTitle);
    return text.IsEmpty() ? UnknownTagText(id) : text;
}

CString CTavLibrary::GetTagDescription(UINT32 id) const
{
    if (CTagsRegNode* node = FindNodeById(id))
        return node->GetDescription();
    return DependencyText(id, Exiv2ExifDescription, Exiv2IptcDescription, "");
}

int CTavLibrary::GetTagType(UINT32 id) const
{
    const CTagsRegNodeTag* tag = m_server.FindTagById(id);
    return tag ? tag->GetType() : 0;
}

int CTavLibrary::GetTagFlags(UINT32 id) const
{
    const CTagsRegNodeTag* tag = m_server.FindTagById(id);
    return tag ? tag->GetFlags() : 0;
}

CString CTavLibrary::FormatTagValue(UINT32 id, CTavVarPtr value) const
{
    if (!value.IsNotNull())
        return CString(kUndefinedText);

    CString text;
    if (const CTagsRegNodeTag* tag = m_server.FindTagById(id)) {
        if (!tag->FormatDisplayValue(value, text))
            text = kUndefinedText;
        return text;
    }

    if (IsTagId(id) && PropertyGroupOfId(id) == kExifGroup) {
        // Printed while the file was read, with its other tags; else printed alone now.
        if (value->GetPrintedText(text))
            return text;
        if (Exiv2PrintExifValue(PropertyNumberOfId(id), PropertySubOfId(id), *value, text) && !text.IsEmpty())
            return text;
    }

    text.Empty();
    value->ToString(text, 0);
    return text;
}

}  // namespace TAVLib
