/*
 * Builds, once, the shared table of crafted pictures that the imaging tests decode. Each entry
 * pairs a label with a maker that builds its bytes only when called, and with either the reason a
 * decode refuses it or, for the one fax TIFF that decodes, its declared and reduced sides. JPEG
 * entries come from SmallJpegDeclaring, and TIFF entries from EncodeTiff or the hand-made TIFF
 * writer.
 */
#include "crafted_pictures.h"

#include "fixtures.h"

namespace imaging_test {

namespace {

const Rgb kWhite = {255, 255, 255};

// An 8-bit grey TIFF of these entries besides its layout, then dataBytes of data.
std::function<std::vector<uint8_t>()> GreyTiff(std::vector<TiffEntry> entries, uint32_t dataBytes)
{
    return [=] {
        std::vector<TiffEntry> all = entries;
        all.insert(all.end(), {{258, 3, {8}}, {259, 3, {1}}, {262, 3, {1}}, {277, 3, {1}}});
        return HandMadeTiff(all, dataBytes);
    };
}

std::function<std::vector<uint8_t>()> Declaring(uint16_t width, uint16_t height, JpegKind kind)
{
    return [=] { return SmallJpegDeclaring(width, height, kind, kWhite); };
}

}  // namespace

const std::vector<CraftedPicture>& CraftedPictures()
{
    // This is a function-local static, so it is built on the first call and shared by every later
    // one.
    static const std::vector<CraftedPicture> pictures = {
        {"arithmetic JPEG declaring 46000 x 46000", Declaring(46000, 46000, JpegKind::Arithmetic),
         "picture too large"},
        {"arithmetic JPEG declaring 16384 x 65500", Declaring(16384, 65500, JpegKind::Arithmetic),
         "picture too large"},
        {"arithmetic progressive JPEG declaring 46000 x 46000",
         Declaring(46000, 46000, JpegKind::ArithmeticProgressive), "picture too large"},
        // Huffman data that runs out is reported: the data bounds the work.
        {"baseline JPEG declaring 46000 x 46000", Declaring(46000, 46000, JpegKind::Baseline),
         "JPEG data ended early"},
        // Boxes of 9 x 9 pixels.
        {"fax TIFF at the pixel budget", [] { return EncodeTiff(5792, 5792, Solid(kWhite), TiffKind::Fax); },
         nullptr, 5792, 644},
        {"fax TIFF a pixel a side beyond it", [] { return EncodeTiff(5793, 5793, Solid(kWhite), TiffKind::Fax); },
         "picture too large"},
        {"TIFF of 5000 x 5000 whose strip holds 100 bytes",
         GreyTiff({{256, 4, {5000}}, {257, 4, {5000}}, {273, 4, {0}, true}, {278, 4, {5000}}, {279, 4, {100}}}, 100),
         "TIFF data ended early"},
        {"TIFF whose strip runs past the end of the file",
         GreyTiff({{256, 4, {5000}}, {257, 4, {5000}}, {273, 4, {0}, true}, {278, 4, {5000}}, {279, 4, {25000000}}},
                  100),
         "TIFF data ended early"},
        {"TIFF of 2000 x 3000 with one strip of the 1500 it declares",
         GreyTiff({{256, 4, {2000}}, {257, 4, {3000}}, {273, 4, {0}, true}, {278, 4, {2}}, {279, 4, {4000}}}, 4000),
         "TIFF data ended early"},
        {"DNG whose picture data was stripped", DngWithoutItsData, "TIFF data ended early"},
    };
    return pictures;
}

}  // namespace imaging_test
