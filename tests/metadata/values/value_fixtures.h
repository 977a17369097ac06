// Raw data as a file would hold it, and values of every class, for the value tests.
#pragma once

#include "metadata/values/tav_values.h"

#include <exiv2/value.hpp>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace korvi_test {

typedef std::vector<BYTE> Bytes;

// The characters of a literal, embedded zeros included (give the size of the literal less 1).
inline Bytes TextBytes(const char* text, size_t length)
{
    return Bytes(text, text + length);
}

template <size_t N>
Bytes TextBytes(const char (&text)[N])
{
    return TextBytes(text, N - 1);
}

// Unsigned rationals, numerator then denominator, little endian.
inline Bytes RationalBytes(std::initializer_list<std::pair<DWORD, DWORD>> rationals)
{
    Bytes bytes(rationals.size() * 8);
    size_t at = 0;
    for (const auto& r : rationals) {
        TAVLib::WriteULong(&bytes[at], r.first, TAVLib::TavLittleEndian);
        TAVLib::WriteULong(&bytes[at + 4], r.second, TAVLib::TavLittleEndian);
        at += 8;
    }
    return bytes;
}

// Loads a value of class T from bytes, little endian, count given or the byte count.
template <class T>
TAVLib::CTavPtr<T> Load(const Bytes& bytes, int count)
{
    TAVLib::CTavPtr<T> value;
    value.CreateInstance();
    if (!value->FromBytes(bytes.data(), bytes.size(), count, TAVLib::TavLittleEndian))
        value.Release();
    return value;
}

inline std::string Text(const TAVLib::CTavVar& value, int maxCount = 0)
{
    CString text("<unchanged>");
    if (!value.ToString(text, maxCount))
        return "<FALSE>";
    return text.str();
}

inline std::string DisplayText(const TAVLib::CTavVar& value)
{
    CString text("<unchanged>");
    if (!value.ToDisplayString(text))
        return "<FALSE>";
    return text.str();
}

inline int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// An XMP bag of these texts, loaded from the dependency's value object.
inline TAVLib::CTavPtr<TAVLib::CTavVarXmpArray> XmpArray(std::initializer_list<const char*> items)
{
    Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
    for (const char* item : items)
        bag.read(item);
    TAVLib::CTavPtr<TAVLib::CTavVarXmpArray> array;
    array.CreateInstance();
    array->FromXmpValue(bag);
    return array;
}

struct ClassSample {
    const char* name;
    const TAVLib::CTavRuntimeClass* record;
    TAVLib::CTavVarPtr value;
};

// One value of each of the sixteen classes, each holding content.
inline std::vector<ClassSample> OneOfEachClass()
{
    using namespace TAVLib;
    std::vector<ClassSample> samples = {
        {"CTavVarByte", TAV_RUNTIME_CLASS(CTavVarByte), new CTavVarByte(2, 7)},
        {"CTavVarAscii", TAV_RUNTIME_CLASS(CTavVarAscii), new CTavVarAscii("Canon", 0)},
        {"CTavVarShort", TAV_RUNTIME_CLASS(CTavVarShort), new CTavVarShort(1, 300)},
        {"CTavVarLong", TAV_RUNTIME_CLASS(CTavVarLong), new CTavVarLong(1, 70000)},
        {"CTavVarRational", TAV_RUNTIME_CLASS(CTavVarRational), new CTavVarRational(1, CTavRational(28, 10))},
        {"CTavVarUndefined", TAV_RUNTIME_CLASS(CTavVarUndefined), new CTavVarUndefined(4, 0x30)},
        {"CTavVarSLong", TAV_RUNTIME_CLASS(CTavVarSLong), new CTavVarSLong(1, -5)},
        {"CTavVarSRational", TAV_RUNTIME_CLASS(CTavVarSRational), new CTavVarSRational(1, CTavSRational(-2, 3))},
        {"CTavVarIptcDate", TAV_RUNTIME_CLASS(CTavVarIptcDate), Load<CTavVarIptcDate>(TextBytes("20091231"), 8)},
        {"CTavVarIptcTime", TAV_RUNTIME_CLASS(CTavVarIptcTime), Load<CTavVarIptcTime>(TextBytes("143000+0200"), 11)},
        {"CTavVarSysDateTime", TAV_RUNTIME_CLASS(CTavVarSysDateTime),
         new CTavVarSysDateTime(COleDateTime(2009, 3, 7, 14, 5, 9))},
        {"CTavVarXmpText", TAV_RUNTIME_CLASS(CTavVarXmpText), Load<CTavVarXmpText>(TextBytes("Sunset"), 1)},
        {"CTavVarXmpArray", TAV_RUNTIME_CLASS(CTavVarXmpArray), XmpArray({"a", "b"})},
        {"CTavVarExifComment", TAV_RUNTIME_CLASS(CTavVarExifComment),
         Load<CTavVarExifComment>(TextBytes("ASCII\0\0\0Hello"), 13)},
        {"CTavVarExifGpsCoord", TAV_RUNTIME_CLASS(CTavVarExifGpsCoord),
         Load<CTavVarExifGpsCoord>(RationalBytes({{40, 1}, {26, 1}, {463, 10}}), 3)},
        {"CTavVarExifDateTime", TAV_RUNTIME_CLASS(CTavVarExifDateTime),
         Load<CTavVarExifDateTime>(TextBytes("2009:07:04 18:05:09"), 19)},
    };
    return samples;
}

}  // namespace korvi_test
