// Image files made in code: a small JPEG into which the metadata dependency writes what a test
// asks for, and a scratch folder in the temporary folder to put files in.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace Exiv2 {
class Image;
}

namespace image_test {

// A 64 x 48 JPEG with the metadata the callback sets on the dependency's image (its EXIF,
// IPTC and XMP containers), written by the dependency.
std::vector<BYTE> JpegWithMetadata(const std::function<void(Exiv2::Image&)>& fill);

// The plain picture, no metadata.
std::vector<BYTE> PlainJpeg(unsigned width = 64, unsigned height = 48);

// A fresh folder under the temporary folder; it and its files go when the object does.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // DOS path with a trailing backslash.
    const std::string& Path() const { return m_path; }
    // Writes the bytes as a new file and answers its full path.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const;

private:
    std::string m_path;
};

// True when nobody holds the file: it opens for writing without sharing.
bool IsFileFree(const std::string& path);

}  // namespace image_test
