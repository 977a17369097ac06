// Reading tag paths in the active code page: elements split at "/" and numbers in elements.
#pragma once

#include <windows.h>

namespace TAVLib {

// The longest path resolved; longer text is cut to this many bytes.
const size_t kMaxTagPathLength = 259;

// Takes the next element of a writable zero-terminated text, like the multibyte tokenizer:
// separators before, between and after elements yield nothing, and a lead byte of the code
// page carries the byte after it, so a trail byte is never taken for a separator. The element
// is terminated in place and the cursor moves past it; null when no element is left.
char* NextPathElement(char*& cursor, UINT codePage = CP_ACP);

// The number of characters of a text in the code page (a lead byte and its trail byte are one).
size_t CountPathChars(const char* text, UINT codePage = CP_ACP);

// Reads the number an element starting with a digit names: hexadecimal when the element is
// longer than two characters and its second byte is 'x', otherwise decimal, octal after a
// leading "0" or hexadecimal after "0x"/"0X". Digits end at the first character that cannot
// continue the number. FALSE when there is no digit or the number does not fit 32 bits.
BOOL ReadPathNumber(const char* element, int& number, UINT codePage = CP_ACP);

}  // namespace TAVLib
