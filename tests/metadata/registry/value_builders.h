// Small makers of filled values for the registry's tests.
#pragma once

#include "metadata/values/tav_values.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace TAVLib {

// A value of class T read from little-endian bytes.
template <class T>
CTavVarPtr ValueFromBytes(const std::vector<BYTE>& bytes, int count)
{
    CTavVarPtr value(new T());
    value->FromBytes(bytes.data(), bytes.size(), count, TavLittleEndian);
    return value;
}

template <class T>
CTavVarPtr Bytes(std::initializer_list<BYTE> bytes)
{
    return ValueFromBytes<T>(std::vector<BYTE>(bytes), static_cast<int>(bytes.size()));
}

inline void PutULong(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// Rationals of class T (signed or unsigned, or a GPS coordinate) from numerator/denominator
// pairs.
template <class T>
CTavVarPtr Rationals(std::initializer_list<std::pair<long long, long long>> elements)
{
    std::vector<BYTE> bytes;
    for (const auto& e : elements) {
        PutULong(bytes, static_cast<DWORD>(e.first));
        PutULong(bytes, static_cast<DWORD>(e.second));
    }
    return ValueFromBytes<T>(bytes, static_cast<int>(elements.size()));
}

inline CTavVarPtr Shorts(std::initializer_list<WORD> elements)
{
    std::vector<BYTE> bytes;
    for (WORD e : elements) {
        bytes.push_back(static_cast<BYTE>(e));
        bytes.push_back(static_cast<BYTE>(e >> 8));
    }
    return ValueFromBytes<CTavVarShort>(bytes, static_cast<int>(elements.size()));
}

}  // namespace TAVLib
