/*
 * Serves a caller's bytes as a read-only file: Read copies whole items from the current position
 * and advances it, and Seek moves that position only within 0 to the size, so Read never passes
 * the end.
 */
#include "platform/imaging/xmemfile.h"

#include <cstdio>
#include <cstring>

CxMemFile::CxMemFile(const BYTE* buffer, DWORD size) : m_buffer(buffer), m_size(buffer ? size : 0) {}

size_t CxMemFile::Read(void* buffer, size_t size, size_t count)
{
    if (!m_buffer || !buffer || size == 0 || m_position >= m_size)
        return 0;
    // With 10 bytes left and size 4 this gives 2 items; 8 bytes are copied and the partial item
    // stays unread.
    size_t items = (m_size - m_position) / size;
    if (items > count)
        items = count;
    memcpy(buffer, m_buffer + m_position, items * size);
    m_position += static_cast<DWORD>(items * size);
    return items;
}

bool CxMemFile::Seek(long offset, int origin)
{
    long long base;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = m_position; break;
    case SEEK_END: base = m_size; break;
    default: return false;
    }
    // Compared before adding: the offset may be anything a long holds, and the sum would overflow.
    if (offset < -base || offset > static_cast<long long>(m_size) - base)
        return false;
    m_position = static_cast<DWORD>(base + offset);
    return true;
}
