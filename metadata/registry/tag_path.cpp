/*
 * Splits tag paths into elements and reads numbers from them. Each scan steps over a lead byte of
 * the code page together with its trail byte, so a trail byte is never taken for '/' or for the
 * end of the element.
 */
#include "metadata/registry/tag_path.h"

#include <cstdint>

namespace TAVLib {

namespace {

bool IsLeadByte(char ch, UINT codePage)
{
    return IsDBCSLeadByteEx(codePage, static_cast<BYTE>(ch)) != FALSE;
}

int DigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    // 99 is above every base used, so any character that is not a digit ends the digit loops.
    return 99;
}

// Digits of the base from text on; FALSE when there is none or the value leaves 32 bits.
BOOL ReadDigits(const char* text, unsigned base, uint32_t& value)
{
    uint64_t total = 0;
    const char* p = text;
    // A digit valid only in a larger base also ends the loop; in base 8, '8' gives 8, which is not
    // below the base.
    for (; static_cast<unsigned>(DigitValue(*p)) < base; ++p) {
        total = total * base + static_cast<unsigned>(DigitValue(*p));
        // The total is checked in 64 bits after every digit, so "1FFFFFFFF" fails at its ninth
        // digit.
        if (total > UINT32_MAX)
            return FALSE;
    }
    if (p == text)
        return FALSE;
    value = static_cast<uint32_t>(total);
    return TRUE;
}

bool HasHexPrefix(const char* text)
{
    // A hex digit must follow the x, so "0x" alone is not taken as a prefix.
    return text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && DigitValue(text[2]) < 16;
}

}  // namespace

char* NextPathElement(char*& cursor, UINT codePage)
{
    char* p = cursor;
    while (*p == '/')
        ++p;
    if (*p == '\0') {
        cursor = p;
        return nullptr;
    }
    char* element = p;
    while (*p != '\0' && *p != '/')
        p += (IsLeadByte(*p, codePage) && p[1] != '\0') ? 2 : 1;
    // Only a '/' is overwritten; at the end the cursor stays on the zero, and the next call
    // returns null.
    if (*p != '\0')
        *p++ = '\0';
    cursor = p;
    return element;
}

size_t CountPathChars(const char* text, UINT codePage)
{
    size_t count = 0;
    for (const char* p = text; *p != '\0'; ++count)
        p += (IsLeadByte(*p, codePage) && p[1] != '\0') ? 2 : 1;
    return count;
}

BOOL ReadPathNumber(const char* element, int& number, UINT codePage)
{
    if (!element || element[0] < '0' || element[0] > '9')
        return FALSE;
    uint32_t value = 0;
    BOOL read;
    // For example, "0x1A" reads 26. "1x5" reads hexadecimal from the start and stops at 'x',
    // giving 1. "5x" has only two characters, so it is read as decimal 5.
    if (CountPathChars(element, codePage) > 2 && element[1] == 'x')
        read = ReadDigits(HasHexPrefix(element) ? element + 2 : element, 16, value);
    else if (HasHexPrefix(element))
        read = ReadDigits(element + 2, 16, value);
    else if (element[0] == '0')
        read = ReadDigits(element, 8, value);
    else
        read = ReadDigits(element, 10, value);
    if (!read)
        return FALSE;
    number = static_cast<int>(value);
    return TRUE;
}

}  // namespace TAVLib
