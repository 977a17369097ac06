/*
 * Writes test values under HKEY_CURRENT_USER, creating the key when missing. It reports a key or
 * value that cannot be written as a fatal assertion failure of the calling test.
 */
#include "support/registry_values.h"

#include "support/gtest.h"

namespace korvi_test {

void WriteValue(const std::string& key, const char* name, DWORD type, const void* data, size_t size)
{
    HKEY target = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                               &target, nullptr));
    // A null data pointer is replaced by this one byte so that RegSetValueExA always gets a real
    // pointer; size still comes from the caller.
    static const BYTE nothing = 0;
    LONG result = ::RegSetValueExA(target, name, 0, type, data ? static_cast<const BYTE*>(data) : &nothing,
                                   static_cast<DWORD>(size));
    ::RegCloseKey(target);
    // The key is closed before the assertion because a failing ASSERT returns from the function,
    // which would otherwise leave the handle open.
    ASSERT_EQ(ERROR_SUCCESS, result);
}

void WriteDword(const std::string& key, const char* name, DWORD value)
{
    WriteValue(key, name, REG_DWORD, &value, sizeof(value));
}

}  // namespace korvi_test
