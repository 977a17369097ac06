// Result codes of image metadata access: 0 is success, any negative value a failure. Callers
// test the sign only. System failures arrive as HRESULT_FROM_WIN32 values (0x8007xxxx).
#pragma once

#include "platform/atl/cstring.h"

#include <windows.h>

// The image's file is not open, or the metadata dependency could not open the bytes read.
constexpr HRESULT META_E_NOT_OPEN = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x250);
// The I/O object is already open.
constexpr HRESULT META_E_ALREADY_OPEN = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x251);
// Memory I/O over no data: a null pointer or a size of 0.
constexpr HRESULT META_E_NO_BUFFER = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x252);
// The file is 4 GiB or larger (sizes are 32-bit, and a cut-off read would look like a shorter
// file), or more of it would have to be held in memory than the library reads.
constexpr HRESULT META_E_FILE_TOO_LARGE = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x253);
// The file ended before the size it had when it was opened: something cut it meanwhile.
constexpr HRESULT META_E_FILE_CHANGED = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x254);
// The metadata dependency returned no image object for the bytes.
constexpr HRESULT META_E_UNKNOWN_FORMAT = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x262);
// The metadata dependency failed while parsing the image's metadata.
constexpr HRESULT META_E_READ_FAILED = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x271);
// The imaging kit's in-memory file over the bytes read reports an error.
constexpr HRESULT META_E_BUFFER = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x300);
// The imaging kit could not decode the whole image.
constexpr HRESULT META_E_DECODE_FAILED = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x301);

namespace TAVLib {

// A one-line text for a result code, for tools and logs: the library's own codes have their
// own texts, system codes the system's message, anything else "Unknown error: %08x".
CString GetResultMessage(HRESULT code);

// HRESULT_FROM_WIN32 of the thread's last error; E_FAIL when a failing call left no error, so
// that a failure is never reported as success.
HRESULT HResultFromLastError();

}  // namespace TAVLib
