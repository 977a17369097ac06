/*
 * Keeps CString's text in a std::string and implements its members on top of it. Indexes are
 * bounds-checked and counts clamped instead of failing, so an out-of-range argument gives -1 or a
 * shorter text. Every formatting entry point goes through AppendV, which tries a 256-byte stack
 * buffer first and only then writes straight into the string.
 */
#include "platform/atl/cstring.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

void AppendV(std::string& out, const char* format, va_list args)
{
    if (!format)
        return;
    char stackBuffer[256];
    va_list copy;
    // vsnprintf consumes a va_list, so the trial pass uses a copy and leaves args intact for the
    // second pass.
    va_copy(copy, args);
    int needed = vsnprintf(stackBuffer, sizeof(stackBuffer), format, copy);
    va_end(copy);
    if (needed < 0)
        return;
    if (static_cast<size_t>(needed) < sizeof(stackBuffer)) {
        out.append(stackBuffer, static_cast<size_t>(needed));
        return;
    }
    // needed excludes the terminating zero. Example: needed 300 does not fit in 256, so the string
    // grows by 301 for vsnprintf's zero and is cut back to 300 afterwards.
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(needed) + 1);
    vsnprintf(&out[start], static_cast<size_t>(needed) + 1, format, args);
    out.resize(start + static_cast<size_t>(needed));
}

}  // namespace

void CString::FormatV(const char* format, va_list args)
{
    // Clearing first means a null format leaves the text empty.
    m_text.clear();
    AppendV(m_text, format, args);
}

void CString::AppendFormatV(const char* format, va_list args)
{
    AppendV(m_text, format, args);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

std::string FormatString(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    AppendV(out, format, args);
    va_end(args);
    return out;
}

BOOL CString::LoadString(UINT id, HINSTANCE module)
{
    if (!module)
        module = GetModuleHandleA(nullptr);
    // A string resource is at most 65535 characters; grow until the text fits.
    std::string buffer(256, '\0');
    for (;;) {
        int length = ::LoadStringA(module, id, &buffer[0], static_cast<int>(buffer.size()));
        if (length <= 0)
            return FALSE;
        // A result of size-1 characters may have been cut, so the buffer doubles (256, 512, ...)
        // until the text is shorter than that or the buffer is past 65536.
        if (static_cast<size_t>(length) < buffer.size() - 1 || buffer.size() > 65536) {
            buffer.resize(static_cast<size_t>(length));
            m_text = buffer;
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int CString::Find(char ch, int start) const
{
    // Unlike the text overload, start equal to the length finds nothing.
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const
{
    // Start may equal the length, so an empty text is found at the end.
    if (!text || start < 0 || start > GetLength())
        return -1;
    size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    // count is already clamped, so the subtraction cannot go below 0.
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    int rest = GetLength() - first;
    // A negative count, the default, takes everything up to the end.
    if (count < 0 || count > rest)
        count = rest;
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString& CString::MakeLower()
{
    // The explicit length means embedded zero characters do not stop the conversion.
    if (!m_text.empty())
        CharLowerBuffA(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::MakeUpper()
{
    if (!m_text.empty())
        CharUpperBuffA(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::Trim()
{
    // Only these four characters count as blank, so "  a b\n" becomes "a b".
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0;
    while (first < m_text.size() && isBlank(m_text[first]))
        ++first;
    size_t last = m_text.size();
    while (last > first && isBlank(m_text[last - 1]))
        --last;
    m_text = m_text.substr(first, last - first);
    return *this;
}

char* CString::GetBuffer(int minLength)
{
    // This only grows the text; a smaller minLength keeps the current text and its length.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
    // Lengths above the current one are capped, so ReleaseBuffer never grows the text.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
