/*
 * Maps directory numbers to group names and back through one constant table, scanned from its
 * start. Numbers 48 and 50 each carry two names. Exiv2GroupOfDirectory returns the first of them,
 * "Pentax" or "Sony1", while DirectoryOfExiv2Group gives the number for either name, so a round
 * trip from "Sony2" ends at "Sony1". No row uses 0, so a null result from the first function or 0
 * from the second means not found.
 */
#include "metadata/registry/defs/exif_directories.h"

#include <cstring>

namespace TAVLib {
namespace {

// One table row. Rows that share a number give alternative names for one directory.
struct ExifDirectory {
    // Runs from 1 to 106; only 48 and 50 appear twice.
    int number;
    // Must not be null, because DirectoryOfExiv2Group passes each one to strcmp.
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
    // The installed release's directories that the numbering above lacks. Their numbers are
    // kept for good: tag ids made from them are stored in the user's settings.
    {51, "Image3"},
    {52, "MpfInfo"},
    {53, "SubImage5"},
    {54, "SubImage6"},
    {55, "SubImage7"},
    {56, "SubImage8"},
    {57, "SubImage9"},
    {58, "SubThumb1"},
    {59, "CanonTi"},
    {60, "CanonFi"},
    {61, "CanonPr"},
    {62, "Casio"},
    {63, "Casio2"},
    {64, "NikonVr"},
    {65, "NikonPc"},
    {66, "NikonWt"},
    {67, "NikonIi"},
    {68, "NikonAf"},
    {69, "NikonAf2"},
    {70, "NikonAf22"},
    {71, "NikonAFT"},
    {72, "NikonFi"},
    {73, "NikonMe"},
    {74, "NikonFl1"},
    {75, "NikonFl2"},
    {76, "NikonFl3"},
    {77, "NikonSiD80"},
    {78, "NikonSiD40"},
    {79, "NikonSiD300a"},
    {80, "NikonSiD300b"},
    {81, "NikonSi02xx"},
    {82, "NikonSi01xx"},
    {83, "NikonCb1"},
    {84, "NikonCb2"},
    {85, "NikonCb2a"},
    {86, "NikonCb2b"},
    {87, "NikonCb3"},
    {88, "NikonCb4"},
    {89, "NikonLd1"},
    {90, "NikonLd2"},
    {91, "NikonLd3"},
    {92, "NikonLd4"},
    {93, "Samsung2"},
    {94, "SamsungPreview"},
    {95, "SamsungPictureWizard"},
    {96, "SonyMinolta"},
    {97, "Sony1Cs"},
    {98, "Sony1Cs2"},
    {99, "Sony1MltCs7D"},
    {100, "Sony1MltCsOld"},
    {101, "Sony1MltCsNew"},
    {102, "Sony1MltCsA100"},
    {103, "Sony2Cs"},
    {104, "Sony2Cs2"},
    {105, "Sony2Fp"},
    {106, "Sony2010e"},
};

}  // namespace

// Returns the first row whose number matches. For example, 50 yields "Sony1", while 0 or 107
// yields nullptr. The returned text is one of the table's string literals, so it lives as long as
// the program.
const char* Exiv2GroupOfDirectory(int number)
{
    for (const ExifDirectory& d : kExifDirectories)
        if (d.number == number)
            return d.groupName;
    return nullptr;
}

// Compares names exactly and case-sensitively: "PentaxDng" gives 48, and "pentax" gives 0.
int DirectoryOfExiv2Group(const char* groupName)
{
    // This guard comes first because strcmp must not receive a null pointer.
    if (!groupName)
        return 0;
    for (const ExifDirectory& d : kExifDirectories)
        if (std::strcmp(d.groupName, groupName) == 0)
            return d.number;
    return 0;
}

}  // namespace TAVLib
