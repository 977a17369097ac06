// Byte-order, text and code-page helpers shared by the values, the registry and the image reader.
#pragma once

#include "metadata/values/tav_var.h"

#include <string>
#include <vector>

namespace TAVLib {

// Raw memory, not necessarily aligned.
void SwapBytes16(void* data);
void SwapBytes32(void* data);
WORD ReadUShort(const BYTE* data, TavByteOrder order);
DWORD ReadULong(const BYTE* data, TavByteOrder order);
void WriteUShort(BYTE* data, WORD value, TavByteOrder order);
void WriteULong(BYTE* data, DWORD value, TavByteOrder order);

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
// A UTF-8 text of the dependency in the active code page; the bytes as they are when they
// cannot be converted (plain ASCII is taken over without a conversion).
CString Utf8TextToAnsi(const std::string& text);

}  // namespace TAVLib
