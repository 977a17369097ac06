// CRegKey: one open registry key, closed when it goes; typed reads that fail on the wrong type.
#pragma once

#include <windows.h>

class CRegKey {
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    operator HKEY() const { return m_hKey; }

    LONG Open(HKEY parent, LPCSTR name, REGSAM access = KEY_READ | KEY_WRITE)
    {
        Close();
        return ::RegOpenKeyExA(parent, name, 0, access, &m_hKey);
    }
    // Opens the key, creating it (non-volatile) when it does not exist.
    LONG Create(HKEY parent, LPCSTR name, REGSAM access = KEY_READ | KEY_WRITE)
    {
        Close();
        return ::RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &m_hKey, nullptr);
    }
    LONG Close()
    {
        LONG result = ERROR_SUCCESS;
        if (m_hKey)
            result = ::RegCloseKey(m_hKey);
        m_hKey = nullptr;
        return result;
    }

    // With data null: the type and size only.
    LONG QueryValue(LPCSTR name, DWORD* type, void* data, ULONG* bytes) const
    {
        return ::RegQueryValueExA(m_hKey, name, nullptr, type, static_cast<BYTE*>(data), bytes);
    }
    LONG QueryDWORDValue(LPCSTR name, DWORD& value) const
    {
        DWORD type = 0;
        ULONG bytes = sizeof(value);
        LONG result = QueryValue(name, &type, &value, &bytes);
        if (result == ERROR_SUCCESS && (type != REG_DWORD || bytes != sizeof(value)))
            return ERROR_INVALID_DATA;
        return result;
    }
    // bytes: in, the room at data; out, the size of the value.
    LONG QueryBinaryValue(LPCSTR name, void* data, ULONG* bytes) const
    {
        DWORD type = 0;
        LONG result = QueryValue(name, &type, data, bytes);
        if (result == ERROR_SUCCESS && type != REG_BINARY)
            return ERROR_INVALID_DATA;
        return result;
    }

    LONG SetDWORDValue(LPCSTR name, DWORD value)
    {
        return ::RegSetValueExA(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    }
    LONG SetBinaryValue(LPCSTR name, const void* data, ULONG bytes)
    {
        static const BYTE kNothing = 0;
        return ::RegSetValueExA(m_hKey, name, 0, REG_BINARY, data ? static_cast<const BYTE*>(data) : &kNothing,
                                bytes);
    }
    // The text with its terminating zero.
    LONG SetStringValue(LPCSTR name, LPCSTR value)
    {
        return ::RegSetValueExA(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                static_cast<DWORD>(lstrlenA(value) + 1));
    }

private:
    HKEY m_hKey = nullptr;
};
