// New, empty values of the class a tag's definition asks for.
#pragma once

#include "metadata/values/tav_var.h"

namespace TAVLib {

// A value of the class of the tag's type code, starting with the definition's minimum count
// of zero elements; the EXIF date-times, GPS coordinates and user comment get their own
// classes. Empty for an id that is not a tag id, a tag the registry does not define, a type
// code without a class, and when no registry exists.
CTavVarPtr CreateValueForTag(UINT32 id);

// The same for a datum whose own type code is known. When it differs from the definition's,
// the value follows the datum's type (its plain class, with the definition's minimum count),
// so that what the file holds is kept: a SHORT width, a LONG where the definition says SHORT,
// a signed number. A datum type without a class of its own falls back to the definition's.
// Empty whenever the first form is.
CTavVarPtr CreateValueForTag(UINT32 id, const CTavVarType& fileType);

}  // namespace TAVLib
