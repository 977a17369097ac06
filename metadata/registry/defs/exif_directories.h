// The one map between the Exif group's container numbers (the metadata dependency's directory
// numbers of its 0.18 series, 1-50) and the group names of the installed release, which keeps
// its own numbers internal and answers by name. The release's directories that the 0.18 series
// lacks (CanonFi, NikonLd2, ...) get numbers above 50 here, so that their tags keep their place.
#pragma once

namespace TAVLib {

// The highest container number of the Exif group's own numbering.
constexpr int kLastExifDirectory = 50;
// The numbers above kLastExifDirectory given to the release's further directories; the
// registry defines no tags for them (their containers are made when a file first has one).
constexpr int kFirstExtraExifDirectory = 51;
constexpr int kLastExtraExifDirectory = 106;

// The dependency's group name for a directory number ("Image" for 1, "GPSInfo" for 3), or null
// for a number without one. Where two groups share a number, this is the first of them.
const char* Exiv2GroupOfDirectory(int number);

// The directory number of one of the dependency's group names (case-sensitive), or 0 when the
// group has none.
int DirectoryOfExiv2Group(const char* groupName);

}  // namespace TAVLib
