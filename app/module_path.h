// Names of the files that live beside the executable: "<program>.tags", "<program>.chm".
#pragma once

#include "platform/atl/cstring.h"

// The executable's full path with its extension replaced by the given one (".tags"); empty when
// the path cannot be had.
CString ModulePathWithExtension(LPCSTR extension);
// The same for a given executable path.
CString ReplaceExtension(LPCSTR path, LPCSTR extension);
