// Tag ids: group << 24 | sub << 16 | number for a tag, group << 8 | sub for a container, the
// group number alone for a group; 0 names nothing.
#pragma once

#include <windows.h>

namespace TAVLib {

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
