#include "metadata/registry/defs/exif_directories.h"

#include <cstring>

namespace TAVLib {
namespace {

struct ExifDirectory {
    int number;
    const char* groupName;
};

// In number order; a number with two groups lists its primary one first.
const ExifDirectory kExifDirectories[] = {
    {1, "Image"},
    {2, "Photo"},
    {3, "GPSInfo"},
    {4, "Iop"},
    {5, "Thumbnail"},
    {6, "Image2"},
    {7, "SubImage1"},
    {8, "SubImage2"},
    {9, "SubImage3"},
    {10, "SubImage4"},
    {11, "MakerNote"},
    {12, "Canon"},
    {13, "CanonCs"},
    {14, "CanonSi"},
    {15, "CanonCf"},
    {16, "CanonPi"},
    {17, "CanonPa"},
    {18, "Fujifilm"},
    {19, "Minolta"},
    {20, "MinoltaCs5D"},
    {21, "MinoltaCs7D"},
    {22, "MinoltaCsOld"},
    {23, "MinoltaCsNew"},
    {24, "Nikon1"},
    {25, "Nikon2"},
    {26, "Nikon3"},
    {27, "NikonPreview"},
    {28, "Olympus"},
    {29, "Olympus2"},
    {30, "OlympusCs"},
    {31, "OlympusEq"},
    {32, "OlympusRd"},
    {33, "OlympusRd2"},
    {34, "OlympusIp"},
    {35, "OlympusFi"},
    {36, "OlympusFe1"},
    {37, "OlympusFe2"},
    {38, "OlympusFe3"},
    {39, "OlympusFe4"},
    {40, "OlympusFe5"},
    {41, "OlympusFe6"},
    {42, "OlympusFe7"},
    {43, "OlympusFe8"},
    {44, "OlympusFe9"},
    {45, "OlympusRi"},
    {46, "Panasonic"},
    {47, "PanasonicRaw"},
    {48, "Pentax"},
    {48, "PentaxDng"},
    {49, "Sigma"},
    {50, "Sony1"},
    {50, "Sony2"},
};

}  // namespace

const char* Exiv2GroupOfDirectory(int number)
{
    for (const ExifDirectory& d : kExifDirectories)
        if (d.number == number)
            return d.groupName;
    return nullptr;
}

int DirectoryOfExiv2Group(const char* groupName)
{
    if (!groupName)
        return 0;
    for (const ExifDirectory& d : kExifDirectories)
        if (std::strcmp(d.groupName, groupName) == 0)
            return d.number;
    return 0;
}

}  // namespace TAVLib
