/*
 * Converts text between the active ANSI code page, UTF-16 and UTF-8 through the system's
 * MultiByteToWideChar and WideCharToMultiByte. The two-step ANSI and UTF-8 conversions pass
 * through UTF-16. DecodeUtf8 checks one sequence. Utf8TextToAnsi uses it to convert only text that
 * is well-formed UTF-8 and not plain ASCII.
 */
#include "metadata/values/tav_helpers.h"

#include <cstring>
#include <utility>

namespace TAVLib {

int ReverseFindOneOf(const char* text, const char* set)
{
    if (!text || !set)
        return -1;
    // Scans backward from the last character; the terminating zero is never tested, so it cannot
    // match the zero ending set.
    for (int i = static_cast<int>(strlen(text)) - 1; i >= 0; --i)
        if (strchr(set, text[i]))
            return i;
    return -1;
}

namespace {

// The system's two-call pattern: ask for the size, then convert into exactly that much.
// The UTF-16 result ends at its first zero unit.
BOOL MultiByteToUtf16(UINT codePage, const char* data, int count, std::u16string& wide)
{
    wide.clear();
    // A count of -1 means a zero-terminated input; 0 and any other negative leave nothing to
    // convert.
    if (!data || count == 0 || count < -1)
        return FALSE;
    int size = MultiByteToWideChar(codePage, 0, data, count, nullptr, 0);
    if (size <= 0)
        return FALSE;
    std::u16string buffer(static_cast<size_t>(size), u'\0');
    if (MultiByteToWideChar(codePage, 0, data, count, &buffer[0], size) <= 0)
        return FALSE;
    // The buffer holds the terminating zero when the input counted one. Copying up to the first
    // zero unit drops it, along with anything after an embedded zero.
    wide.assign(buffer.c_str());
    return TRUE;
}

// The whole zero-terminated text, its zero included in the result.
BOOL Utf16ToMultiByte(UINT codePage, const WCHAR* wide, std::string& bytes)
{
    bytes.clear();
    if (!wide)
        return FALSE;
    int size = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return FALSE;
    std::string buffer(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, wide, -1, &buffer[0], size, nullptr, nullptr) <= 0)
        return FALSE;
    bytes.swap(buffer);
    return TRUE;
}

}  // namespace

BOOL AnsiToWide(const char* text, std::u16string& wide)
{
    return MultiByteToUtf16(CP_ACP, text, -1, wide);
}

BOOL WideToAnsi(const WCHAR* wide, CString& text)
{
    std::string bytes;
    BOOL ok = Utf16ToMultiByte(CP_ACP, wide, bytes);
    // On failure bytes is empty, so text becomes empty too.
    text = bytes.c_str();
    return ok;
}

BOOL Utf8ToWide(const BYTE* data, int count, std::u16string& wide)
{
    // Negative counts, -1 included, are rejected here, so a UTF-8 input always needs its exact
    // byte count.
    if (count < 0) {
        wide.clear();
        return FALSE;
    }
    return MultiByteToUtf16(CP_UTF8, reinterpret_cast<const char*>(data), count, wide);
}

BOOL WideToUtf8(const WCHAR* wide, CTavUtf8Bytes& bytes)
{
    std::string converted;
    BOOL ok = Utf16ToMultiByte(CP_UTF8, wide, converted);
    bytes.assign(converted.begin(), converted.end());
    return ok;
}

BOOL AnsiToUtf8(const char* text, CTavUtf8Bytes& bytes)
{
    std::u16string wide;
    if (!AnsiToWide(text, wide)) {
        bytes.clear();
        return FALSE;
    }
    return WideToUtf8(wide.c_str(), bytes);
}

BOOL Utf8ToAnsi(const BYTE* data, int count, CString& text)
{
    std::u16string wide;
    if (!Utf8ToWide(data, count, wide)) {
        text.Empty();
        return FALSE;
    }
    return WideToAnsi(wide.c_str(), text);
}

size_t DecodeUtf8(const BYTE* p, const BYTE* end, UINT32& ch)
{
    if (p >= end)
        return 0;
    BYTE lead = p[0];
    size_t length;
    UINT32 minimum;
    if (lead < 0x80) {
        ch = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, ch = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, ch = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, ch = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A lead byte that promises more bytes than remain before end is rejected rather than read
    // past end.
    if (static_cast<size_t>(end - p) < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        ch = ch << 6 | (p[i] & 0x3F);
    }
    // Overlong forms fail the minimum: C0 80 decodes to 0, below 0x80. C3 BC passes: 3 << 6 | 0x3C
    // = 0xFC.
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return length;
}

CString Utf8TextToAnsi(const std::string& text)
{
    // The system's conversion would take stray bytes for replacement characters: a text of
    // another code page ("Z\xfcrich" in 1252) is no UTF-8 and keeps its bytes.
    const BYTE* p = reinterpret_cast<const BYTE*>(text.data());
    const BYTE* end = p + text.size();
    bool beyondAscii = false;
    while (p < end) {
        UINT32 ch = 0;
        size_t length = DecodeUtf8(p, end, ch);
        // One malformed sequence anywhere returns the original bytes untouched.
        if (length == 0)
            return CString(text);
        beyondAscii |= length > 1;
        p += length;
    }
    CString converted;
    // size + 1 includes the zero that c_str guarantees, since Utf8ToWide counts the terminating
    // zero. Pure ASCII is returned as it is without calling the system.
    if (beyondAscii && Utf8ToAnsi(reinterpret_cast<const BYTE*>(text.c_str()), static_cast<int>(text.size()) + 1, converted))
        return converted;
    return CString(text);
}

}  // namespace TAVLib
