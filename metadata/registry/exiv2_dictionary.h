// The installed metadata dependency's dictionaries and value printer, reached by the Exif
// group's own directory numbers. Every call is guarded: the dependency throws for groups it
// does not know, and its printers may throw; any failure gives an empty text or FALSE.
// Texts come back in the active code page.
#pragma once

#include "metadata/values/tav_var.h"

namespace Exiv2 {
class Exifdatum;
class ExifData;
}  // namespace Exiv2

namespace TAVLib {

// Title and description of an EXIF tag number in a directory (container number of the Exif
// group); empty when the dependency has none.
CString Exiv2ExifTitle(int number, int directory);
CString Exiv2ExifDescription(int number, int directory);

// The dependency's text for a value of an EXIF tag, as its own printer writes it. FALSE when
// the directory has no group of the dependency, the value's type or bytes cannot be handed
// over, or the printer fails; the text is then unchanged.
BOOL Exiv2PrintExifValue(int number, int directory, const CTavVar& value, CString& text);

// The dependency's text for one of its datums, its printer consulting the other tags of
// context (the datum's file). FALSE when the printer fails; the text is then unchanged.
BOOL Exiv2PrintExifDatum(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& context, CString& text);

// Name, title and description of an IPTC dataset in a record. For a pair the dependency does
// not define, the name is "0x" and the dataset number in four lower-case hexadecimal digits
// and title and description are its placeholder; empty only when the call fails.
CString Exiv2IptcName(int number, int record);
CString Exiv2IptcTitle(int number, int record);
CString Exiv2IptcDescription(int number, int record);

// Description of an XMP property under one of the dependency's namespace prefixes; empty when
// it has none.
CString Exiv2XmpDescription(const char* prefix, const char* property);

}  // namespace TAVLib
