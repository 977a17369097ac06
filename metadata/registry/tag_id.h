// Tag ids: group << 24 | sub << 16 | number for a tag, group << 8 | sub for a container, the
// group number alone for a group; 0 names nothing.
#pragma once

#include <windows.h>

namespace TAVLib {

// The groups below the registry's root, in registration order.
constexpr int kFileGroup = 1;
constexpr int kExifGroup = 2;
constexpr int kIptcGroup = 3;
constexpr int kXmpGroup = 4;

// Containers that code names by number: the File group's one container, the Exif directories
// whose tags the library treats apart, and the IPTC records.
constexpr int kFileMainContainer = 1;
constexpr int kExifImageDirectory = 1;
constexpr int kExifPhotoDirectory = 2;
constexpr int kExifGpsDirectory = 3;
constexpr int kIptcEnvelopeRecord = 1;
constexpr int kIptcApplicationRecord = 2;

// Each field keeps only the bits its place has, as GetNodeTagId composes a node's id.
constexpr UINT32 MakeTagId(int group, int sub, int number)
{
    return (static_cast<UINT32>(group) & 0xFF) << 24 | (static_cast<UINT32>(sub) & 0xFF) << 16 |
           (static_cast<UINT32>(number) & 0xFFFF);
}

constexpr UINT32 MakeContainerId(int group, int sub)
{
    return (static_cast<UINT32>(group) & 0xFF) << 8 | (static_cast<UINT32>(sub) & 0xFF);
}

inline BOOL IsTagId(UINT32 id)
{
    return id > 0xFFFF;
}

inline BOOL IsContainerId(UINT32 id)
{
    return id < 0x10000 && (id & 0xFF00) != 0;
}

inline BOOL IsGroupId(UINT32 id)
{
    return id < 0x100;
}

inline int PropertyGroupOfId(UINT32 id)
{
    if (IsTagId(id))
        return static_cast<int>(id >> 24);
    if (IsContainerId(id))
        return static_cast<int>((id >> 8) & 0xFF);
    return static_cast<int>(id & 0xFF);
}

// -1 for a group id.
inline int PropertySubOfId(UINT32 id)
{
    if (IsTagId(id))
        return static_cast<int>((id >> 16) & 0xFF);
    if (IsContainerId(id))
        return static_cast<int>(id & 0xFF);
    return -1;
}

// -1 unless a tag id.
inline int PropertyNumberOfId(UINT32 id)
{
    return IsTagId(id) ? static_cast<int>(id & 0xFFFF) : -1;
}

}  // namespace TAVLib
