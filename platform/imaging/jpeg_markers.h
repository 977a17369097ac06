// The JPEG markers by name: the second byte of each FF xx pair, as the decoder, the metadata
// checks and the test fixtures read and write them. Free of windows.h and of libjpeg's header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jpeg_marker {

// Every marker begins with it; more of it before a marker is fill.
constexpr uint8_t kPrefix = 0xFF;
// After kPrefix inside entropy-coded data: the FF was a data byte.
constexpr uint8_t kStuffed = 0x00;
constexpr uint8_t kTem = 0x01;

// Frame headers (SOFn): those the encoders here write, and the last of the range.
constexpr uint8_t kSof0 = 0xC0;   // baseline
constexpr uint8_t kSof2 = 0xC2;   // progressive, Huffman
constexpr uint8_t kSof9 = 0xC9;   // sequential, arithmetic
constexpr uint8_t kSof10 = 0xCA;  // progressive, arithmetic
constexpr uint8_t kSof15 = 0xCF;  // the last of the range
// Within the SOFn range, but no frames.
constexpr uint8_t kDht = 0xC4;
constexpr uint8_t kJpg = 0xC8;
constexpr uint8_t kDac = 0xCC;

constexpr uint8_t kRst0 = 0xD0;
constexpr uint8_t kRst7 = 0xD7;
constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kDqt = 0xDB;
// EXIF and XMP.
constexpr uint8_t kApp1 = 0xE1;

// What a JPEG file begins with: the start of image, then the next marker's prefix.
inline bool HasJpegSignature(const uint8_t* bytes, size_t size)
{
    return size >= 3 && bytes[0] == kPrefix && bytes[1] == kSoi && bytes[2] == kPrefix;
}

}  // namespace jpeg_marker
