// Image files made in code: a small JPEG into which the metadata dependency writes what a test
// asks for. Tests put them in a korvi_test::TempFolder.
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

// The JPEG above with a Make in its EXIF and the bytes as its EXIF thumbnail, whatever they
// hold; more, when given, sets further metadata before the thumbnail goes in.
std::vector<BYTE> JpegWithExifThumbnail(const std::vector<BYTE>& thumbnail,
                                        const std::function<void(Exiv2::Image&)>& more = nullptr);

// The plain picture, no metadata.
std::vector<BYTE> PlainJpeg(unsigned width = 64, unsigned height = 48);

// True when nobody holds the file: it opens for writing without sharing.
bool IsFileFree(const std::string& path);

}  // namespace image_test
