// The few Win32 integer types that the file checks, the imaging kit's memory file and the test
// fixtures use, for the native build; the sizes are winelib's (DWORD is 32-bit, as on Windows).
#pragma once

#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT32;
typedef uint64_t ULONGLONG;

static_assert(sizeof(WORD) == 2 && sizeof(DWORD) == 4 && sizeof(ULONGLONG) == 8, "winelib's sizes");
