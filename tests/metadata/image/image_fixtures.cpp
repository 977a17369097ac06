#include "image_fixtures.h"

#include "platform/imaging/fixtures.h"

#include <exiv2/exiv2.hpp>

#include <stdexcept>

namespace image_test {

std::vector<BYTE> PlainJpeg(unsigned width, unsigned height)
{
    return imaging_test::EncodeJpeg(width, height, [](uint32_t x, uint32_t y) {
        return imaging_test::Rgb{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 90};
    });
}

std::vector<BYTE> JpegWithMetadata(const std::function<void(Exiv2::Image&)>& fill)
{
    std::vector<BYTE> plain = PlainJpeg();
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(plain.data(), static_cast<long>(plain.size()));
    fill(*image);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    if (io.open() != 0)
        throw std::runtime_error("cannot reopen the written image");
    Exiv2::DataBuf written = io.read(io.size());
    io.close();
    return std::vector<BYTE>(written.pData_, written.pData_ + written.size_);
}

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int s_serial = 0;
    for (;;) {
        char name[MAX_PATH];
        wsprintfA(name, "%skorvi-image-%lu-%d\\", temp, GetCurrentProcessId(), ++s_serial);
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot make a scratch folder");
    }
}

ScratchFolder::~ScratchFolder()
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((m_path + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((m_path + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(m_path.c_str());
}

std::string ScratchFolder::Write(const std::string& name, const std::vector<BYTE>& bytes) const
{
    std::string path = m_path + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    BOOL ok = bytes.empty() ||
              WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != bytes.size())
        throw std::runtime_error("cannot write " + path);
    return path;
}

bool IsFileFree(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace image_test
