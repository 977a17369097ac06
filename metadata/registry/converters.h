// Display converters of the telling EXIF tags: a value turned into a readable text such as
// "1/250 sec" or "f/2.8". Each answers FALSE, leaving the text as it was, for a null value, a
// value of another class (derived classes included) or a value it cannot show.
#pragma once

#include "metadata/registry/defs/tag_defs.h"
#include "metadata/registry/tags_reg_node.h"

namespace TAVLib {

BOOL FormatExposureTime(CTavVarPtr value, CString& text);
BOOL FormatFNumber(CTavVarPtr value, CString& text);
BOOL FormatVersionText(CTavVarPtr value, CString& text);
BOOL FormatComponentsConfiguration(CTavVarPtr value, CString& text);
BOOL FormatShutterSpeedApex(CTavVarPtr value, CString& text);
BOOL FormatApertureApex(CTavVarPtr value, CString& text);
BOOL FormatExposureBias(CTavVarPtr value, CString& text);
BOOL FormatFocalLength(CTavVarPtr value, CString& text);
BOOL FormatGpsVersion(CTavVarPtr value, CString& text);
BOOL FormatGpsAltitude(CTavVarPtr value, CString& text);
BOOL FormatGpsTimeStamp(CTavVarPtr value, CString& text);

// The function a definition table names; null for TagConverter::None.
TavVarToTextFunc GetTagConverter(TagConverter converter);

}  // namespace TAVLib
