/*
 * Turns result codes into one-line texts. The library's own codes are looked up in a fixed table
 * first. Any other code goes to the system's message table, with trailing line breaks, spaces and
 * periods trimmed, and falls back to its value in hex when the system gives no text.
 */
#include "metadata/image/tav_result.h"

namespace TAVLib {

namespace {

struct ResultText {
    HRESULT code;
    const char* text;
};

const ResultText kResultTexts[] = {
    {META_E_NOT_OPEN, "The image's file is not open, or not in a format the metadata library reads"},
    {META_E_ALREADY_OPEN, "The I/O object is already open"},
    {META_E_NO_BUFFER, "Memory I/O over no data"},
    {META_E_FILE_TOO_LARGE, "The file is larger than the library reads"},
    {META_E_FILE_CHANGED, "The file changed while it was read"},
    {META_E_UNKNOWN_FORMAT, "The image format is not recognised"},
    {META_E_READ_FAILED, "The image's metadata could not be read"},
    {META_E_BUFFER, "The in-memory file reports an error"},
    {META_E_DECODE_FAILED, "The image could not be decoded"},
};

}  // namespace

CString GetResultMessage(HRESULT code)
{
    for (const ResultText& entry : kResultTexts) {
        if (entry.code == code)
            return entry.text;
    }

    // A code of the Win32 facility is looked up by its plain error number, so 0x80070005 asks for
    // message 5; other failures pass their whole value.
    DWORD messageId = 0;
    if (code == S_OK)
        messageId = ERROR_SUCCESS;
    else if (HRESULT_FACILITY(code) == FACILITY_WIN32)
        messageId = HRESULT_CODE(code);
    else
        messageId = static_cast<DWORD>(code);

    char buffer[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, messageId, 0, buffer, sizeof(buffer), nullptr);
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                          buffer[length - 1] == ' ' || buffer[length - 1] == '.'))
        --length;
    // A length of 0 means FormatMessageA found no text for the id, or the trim left nothing.
    if (length > 0)
        return CString(buffer, static_cast<int>(length));

    CString text;
    text.Format("Unknown error: %08x", static_cast<unsigned>(code));
    return text;
}

HRESULT HResultFromLastError()
{
    DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace TAVLib
