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

std::vector<BYTE> JpegWithExifThumbnail(const std::vector<BYTE>& thumbnail,
                                        const std::function<void(Exiv2::Image&)>& more)
{
    return JpegWithMetadata([&](Exiv2::Image& image) {
        image.exifData()["Exif.Image.Make"] = "Korvi";
        if (more)
            more(image);
        Exiv2::ExifThumb(image.exifData()).setJpegThumbnail(thumbnail.data(), static_cast<long>(thumbnail.size()));
    });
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
