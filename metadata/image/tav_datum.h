// A datum the metadata dependency read, as the library's typed value of its tag.
#pragma once

#include "metadata/registry/tags_reg_node.h"
#include "metadata/values/tav_var.h"

#include <vector>

namespace Exiv2 {
class Exifdatum;
class ExifData;
class Iptcdatum;
class IptcData;
}

namespace TAVLib {

// A datum's value as raw data of a type code that has a value class: its own type where that
// has one; signed bytes and shorts widened to signed longs and IFD offsets read as longs, so
// that their numbers are kept; floating-point numbers as the dependency's text of the first
// kTavMaxKeptElements; strings as ascii; anything else as undefined bytes. Numbers are little
// endian; a comment's UTF-16 stays in the order the file has it (order). count: the datum's
// elements, of which bytes may hold only those a value keeps; cut: the datum held more than
// count says (floating-point numbers beyond those kept).
struct DatumData {
    WORD code = 0;
    int count = 0;
    bool cut = false;
    TavByteOrder order = TavLittleEndian;
    std::vector<BYTE> bytes;
};

// Texts of a datum: as the file has them, or converted to the active code page where they are
// UTF-8 (Utf8TextToAnsi).
enum class DatumTexts { AsTheyAre, Utf8 };

// The registry's definition of a tag id, or null.
const CTagsRegNodeTag* FindDefinition(UINT32 tagId);

// A new value of the datum: of the class the registry gives for the tag (definition, may be
// null) and the datum's type, else (a tag without a definition, when anyTag is set, or data
// that class rejects) of the datum type's plain class. Null for an empty datum, and for a
// date-time that is no valid date (EXIF's placeholder of zeros or blanks means "unknown").
// data: a buffer the caller may keep from one datum to the next.
template <class Datum>
CTavVarPtr LoadDatum(const Datum& datum, UINT32 tagId, const CTagsRegNodeTag* definition, bool anyTag,
                     DatumTexts texts, DatumData& data);

extern template CTavVarPtr LoadDatum(const Exiv2::Exifdatum&, UINT32, const CTagsRegNodeTag*, bool, DatumTexts,
                                     DatumData&);
extern template CTavVarPtr LoadDatum(const Exiv2::Iptcdatum&, UINT32, const CTagsRegNodeTag*, bool, DatumTexts,
                                     DatumData&);

// The dependency's text of an EXIF datum as its value (LoadDatum) keeps it, its printer
// consulting the file's other tags (context): of the whole datum, or, when the value keeps part
// of it, of the elements it keeps and then kTavCutMark. FALSE when the printer fails, and for a
// part of a string, which its value shows as it is.
BOOL PrintKeptDatum(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& context, const CTavVar& value,
                    CString& text);

// Whether the envelope's coded character set says the texts are UTF-8 (ESC % G).
bool IsUtf8Iptc(const Exiv2::IptcData& data);

}  // namespace TAVLib
