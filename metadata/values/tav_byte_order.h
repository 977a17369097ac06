// Numbers in raw data in either byte order. Needs only the basic Win32 integer types, so that the
// file checks that read them can also be built without Windows.
#pragma once

#include <windows.h>

#include <cstdint>

namespace TAVLib {

// Order of multi-byte numbers in raw data: 1 little endian, 2 big endian. Only 2 swaps (the
// host is little endian); any other value reads as little endian.
typedef int32_t TavByteOrder;
const TavByteOrder TavLittleEndian = 1;
const TavByteOrder TavBigEndian = 2;

// Raw memory, not necessarily aligned.
void SwapBytes16(void* data);
void SwapBytes32(void* data);
WORD ReadUShort(const BYTE* data, TavByteOrder order);
DWORD ReadULong(const BYTE* data, TavByteOrder order);
void WriteUShort(BYTE* data, WORD value, TavByteOrder order);
void WriteULong(BYTE* data, DWORD value, TavByteOrder order);

}  // namespace TAVLib
