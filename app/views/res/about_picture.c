/* Draws the About box's picture and writes it as a JPEG: a pale sky, the program's name in a
 * small pixel font and a camera aperture on the right. Built and run on the build host. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

/* Renders a 500 x 350 picture and writes it as an RGB JPEG to the single path given on the command
   line. Each pixel is the average of a 3 x 3 grid of points. Sample decides each point's colour in
   a fixed order: title text first, then the rule under it, then the aperture, and otherwise a
   vertical sky gradient. TitleCovers tests points against the glyph table, and Mix blends two
   colours linearly. */
enum { kWidth = 500, kHeight = 350, kSamples = 3 };

typedef struct {
    double r, g, b;
} Color;

static Color Mix(Color a, Color b, double t)
{
    Color c = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    return c;
}

/* 5 x 7 glyphs of the letters of the title, one row a byte, the leftmost pixel in bit 4. */
static const struct {
    char letter;
    unsigned char rows[7];
} kGlyphs[] = {
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

static const char kTitle[] = "EXIF KORVI RORO";
enum { kTitleX = 24, kTitleY = 24, kScale = 4, kAdvance = 24, kSpace = 16 };

/* Walks the title letter by letter, advancing kAdvance per letter and kSpace per space, and maps
   the point into that letter's 5 x 7 cell grid at kScale pixels per cell; x = 30 gives column (30
   - 24) / 4 = 1 of the first letter. A letter missing from kGlyphs draws nothing. */
static int TitleCovers(double x, double y)
{
    double left = kTitleX;
    for (const char* p = kTitle; *p; ++p) {
        if (*p == ' ') {
            left += kSpace;
            continue;
        }
        int col = (int)floor((x - left) / kScale);
        int row = (int)floor((y - kTitleY) / kScale);
        if (col >= 0 && col < 5 && row >= 0 && row < 7) {
            for (size_t i = 0; i < sizeof kGlyphs / sizeof kGlyphs[0]; ++i) {
                if (kGlyphs[i].letter == *p)
                    return (kGlyphs[i].rows[row] >> (4 - col)) & 1;
            }
        }
        left += kAdvance;
    }
    return 0;
}

/* The colour of one point of the picture. */
static Color Sample(double x, double y)
{
    const Color skyTop = {214, 228, 242}, skyBottom = {246, 242, 232};
    const Color ink = {30, 60, 110}, rule = {120, 150, 190};
    const Color ring = {60, 70, 85}, bladeDark = {88, 98, 114}, bladeLight = {146, 156, 172};
    const Color opening = {236, 241, 248};
    const double pi = 3.14159265358979323846;

    Color c = Mix(skyTop, skyBottom, y / kHeight);
    if (TitleCovers(x, y))
        return ink;
    if (y >= 62 && y < 64 && x >= kTitleX && x < 368)
        return rule;

    /* The aperture: a ring, six curved blades, a hexagonal opening. */
    const double cx = 405, cy = 170, outer = 72, inner = 62, apothem = 20;
    double dx = x - cx, dy = y - cy;
    double r = sqrt(dx * dx + dy * dy);
    if (r > outer)
        return c;
    if (r > inner)
        return ring;
    /* open is the largest distance from three lines through the centre at 30, 90 and 150 degrees,
       so open <= apothem holds exactly inside a regular hexagon of that apothem. */
    double open = 0;
    for (int k = 0; k < 3; ++k) {
        double phi = pi / 6 + k * pi / 3;
        double d = fabs(dx * cos(phi) + dy * sin(phi));
        if (d > open)
            open = d;
    }
    if (open <= apothem)
        return Mix(opening, skyTop, r / apothem * 0.5);
    /* Adding 0.9 radian times r / inner bends the blade edges. Adding 4 pi keeps fmod's input
       positive after atan2. sector runs 0 to 1 across each of the six 60-degree blades, and its
       first 5 % is drawn as a ring-coloured seam. */
    double angle = atan2(dy, dx) + 0.9 * (r / inner);
    double sector = fmod(angle + 4 * pi, pi / 3) / (pi / 3);
    if (sector < 0.05)
        return ring;
    return Mix(bladeLight, bladeDark, sector);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s output.jpg\n", argv[0]);
        return 2;
    }
    unsigned char* pixels = malloc((size_t)kWidth * kHeight * 3);
    if (!pixels)
        return 1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Color sum = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Color c = Sample(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            unsigned char* p = pixels + ((size_t)y * kWidth + x) * 3;
            /* Averages the nine samples and rounds to nearest. Every sample mixes in-range colours
               with a weight from 0 to 1, so each byte stays within 0..255. */
            p[0] = (unsigned char)(sum.r / (kSamples * kSamples) + 0.5);
            p[1] = (unsigned char)(sum.g / (kSamples * kSamples) + 0.5);
            p[2] = (unsigned char)(sum.b / (kSamples * kSamples) + 0.5);
        }
    }

    FILE* out = fopen(argv[1], "wb");
    if (!out) {
        perror(argv[1]);
        return 1;
    }
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    /* next_scanline advances with each written row, so rows go to the encoder top to bottom. */
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = pixels + (size_t)info.next_scanline * kWidth * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    free(pixels);
    return fclose(out) == 0 ? 0 : 1;
}
