// The group builders: each fills one group of the registry that CTagsRegistryServer::GetInstance
// answers, from the built-in tables, through the server's builder operations. The front object
// runs them in the order File, Exif, Iptc, Xmp.
#pragma once

namespace TAVLib {

// Each raises CTavException(E_FAIL) when no registry exists; an allocation failure propagates.
void RegisterFileTags();
void RegisterExifTags();
void RegisterIptcTags();
// Fills the XMP schema name maps first (xmp_schema_maps.h).
void RegisterXmpTags();

}  // namespace TAVLib
