/*
 * Reads and writes 16- and 32-bit numbers at any byte address by copying them through a local
 * variable. The bytes are swapped only for big-endian order, since the host is little endian.
 */
#include "metadata/values/tav_byte_order.h"

#include <cstring>
#include <utility>

namespace TAVLib {

void SwapBytes16(void* data)
{
    BYTE* bytes = static_cast<BYTE*>(data);
    std::swap(bytes[0], bytes[1]);
}

void SwapBytes32(void* data)
{
    BYTE* bytes = static_cast<BYTE*>(data);
    std::swap(bytes[0], bytes[3]);
    std::swap(bytes[1], bytes[2]);
}

namespace {

template <class T>
void SwapNumber(T& value)
{
    // Only WORD and DWORD reach this, so any size other than 2 gets the 32-bit swap.
    if constexpr (sizeof(T) == 2)
        SwapBytes16(&value);
    else
        SwapBytes32(&value);
}

// A 16-bit or 32-bit number stored at data in the given order.
template <class T>
T ReadNumber(const BYTE* data, TavByteOrder order)
{
    T value;
    // memcpy instead of a pointer cast reads unaligned data without a misaligned access. Bytes 12
    // 34 in big-endian order copy to 0x3412 and swap to 0x1234.
    memcpy(&value, data, sizeof(value));
    if (order == TavBigEndian)
        SwapNumber(value);
    return value;
}

template <class T>
void WriteNumber(BYTE* data, T value, TavByteOrder order)
{
    if (order == TavBigEndian)
        SwapNumber(value);
    memcpy(data, &value, sizeof(value));
}

}  // namespace

WORD ReadUShort(const BYTE* data, TavByteOrder order)
{
    return ReadNumber<WORD>(data, order);
}

DWORD ReadULong(const BYTE* data, TavByteOrder order)
{
    return ReadNumber<DWORD>(data, order);
}

void WriteUShort(BYTE* data, WORD value, TavByteOrder order)
{
    WriteNumber(data, value, order);
}

void WriteULong(BYTE* data, DWORD value, TavByteOrder order)
{
    WriteNumber(data, value, order);
}

}  // namespace TAVLib
