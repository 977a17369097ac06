// Byte-order, text and code-page helpers shared by the values, the registry and the image reader.
#pragma once

#include "metadata/values/tav_var.h"

#include <string>
#include <vector>

namespace TAVLib {

// Index of the last character of text that is one of set; -1 when there is none.
int ReverseFindOneOf(const char* text, const char* set);

// UTF-8 bytes; the helpers that make them end the array with one zero byte, counted.
typedef std::vector<BYTE> CTavUtf8Bytes;

// Conversions between the active ANSI code page, UTF-16 and UTF-8. Each answers FALSE when the
// system conversion fails or gives nothing, and the output is then empty.
BOOL AnsiToWide(const char* text, std::u16string& wide);
BOOL WideToAnsi(const WCHAR* wide, CString& text);
// count bytes exactly, including the text's terminating zero; the text ends at its first zero.
BOOL Utf8ToWide(const BYTE* data, int count, std::u16string& wide);
BOOL WideToUtf8(const WCHAR* wide, CTavUtf8Bytes& bytes);
BOOL AnsiToUtf8(const char* text, CTavUtf8Bytes& bytes);
BOOL Utf8ToAnsi(const BYTE* data, int count, CString& text);
// The length of the well-formed UTF-8 sequence at p (before end) and its code point in ch; 0
// when the bytes there are none (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point above 0x10FFFF).
size_t DecodeUtf8(const BYTE* p, const BYTE* end, UINT32& ch);
// A text that may be UTF-8 (the dependency's, or a file's text of no declared character set)
// in the active code page: converted when it is well-formed UTF-8 with at least one character
// beyond ASCII (a character the code page lacks becomes the system's nearest or default one);
// any other bytes as they are.
CString Utf8TextToAnsi(const std::string& text);

}  // namespace TAVLib
