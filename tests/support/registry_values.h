// Values written below HKEY_CURRENT_USER for tests of what the program keeps in the registry.
#pragma once

#include <windows.h>

#include <string>

namespace korvi_test {

// Writes a value under a key of HKEY_CURRENT_USER (made when missing); data may be null for a
// value of no bytes. Fails the test when the key or the value cannot be written.
void WriteValue(const std::string& key, const char* name, DWORD type, const void* data, size_t size);
void WriteDword(const std::string& key, const char* name, DWORD value);

}  // namespace korvi_test
