// The one map between the Exif group's container numbers (the metadata dependency's directory
// numbers of its 0.18 series, 1-50) and the group names of the installed release, which keeps
// its own numbers internal and answers by name.
#pragma once

namespace TAVLib {

// The highest container number of the Exif group's own numbering.
constexpr int kLastExifDirectory = 50;

// The dependency's group name for a directory number ("Image" for 1, "GPSInfo" for 3), or null
// for a number without one. Where two groups share a number, this is the first of them.
const char* Exiv2GroupOfDirectory(int number);

// The directory number of one of the dependency's group names (case-sensitive), or 0 when the
// group has none.
int DirectoryOfExiv2Group(const char* groupName);

}  // namespace TAVLib
