// CxMemFile: a read-only file over a block of memory the caller owns.
#pragma once

#include <windows.h>

#include <cstddef>

class CxMemFile {
public:
    // The bytes are read in place and must outlive the file; they are never freed by it.
    CxMemFile(const BYTE* buffer = nullptr, DWORD size = 0);
    virtual ~CxMemFile() = default;

    // Copies up to size * count bytes; answers the number of whole items read.
    size_t Read(void* buffer, size_t size, size_t count);
    // origin is SEEK_SET, SEEK_CUR or SEEK_END; false (position unchanged) outside 0..Size().
    bool Seek(long offset, int origin);
    long Tell() const { return static_cast<long>(m_position); }
    long Size() const { return static_cast<long>(m_size); }
    bool Eof() const { return m_position >= m_size; }
    // Non-zero only when the file has no buffer.
    long Error() const { return m_buffer == nullptr; }
    const BYTE* GetBuffer() const { return m_buffer; }

private:
    const BYTE* m_buffer;
    DWORD m_size;
    DWORD m_position = 0;
};
