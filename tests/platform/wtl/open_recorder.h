// Puts a recorder in place of the hyperlinks' opening call for a scope: the addresses a link
// would open are kept instead, and the call in place before comes back on exit, however the
// scope ends.
#pragma once

#include "platform/wtl/hyperlink.h"

#include <string>
#include <vector>

class OpenRecorder {
public:
    OpenRecorder() : m_saved(CHyperLink::s_open)
    {
        Clear();
        CHyperLink::s_open = Record;
    }
    ~OpenRecorder() { CHyperLink::s_open = m_saved; }
    OpenRecorder(const OpenRecorder&) = delete;
    OpenRecorder& operator=(const OpenRecorder&) = delete;

    const std::vector<std::string>& Opened() const { return Addresses(); }
    void Clear() { Addresses().clear(); }

private:
    // The opening call is a plain function: the addresses live beside it.
    static std::vector<std::string>& Addresses()
    {
        static std::vector<std::string> addresses;
        return addresses;
    }
    static BOOL Record(LPCSTR address)
    {
        Addresses().push_back(address);
        return TRUE;
    }

    CHyperLink::OpenCall m_saved;
};
