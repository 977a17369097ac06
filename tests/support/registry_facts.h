// What the built-in tag registry holds, stated once for the tests that count or name it, and not
// read from the code under test.
#pragma once

#include <cstddef>

namespace korvi_test {

// Groups, containers and tags: the ".tags" file has one entry for each.
const size_t kRegistryNodes = 1366;
// Tags alone: the Options dialog can choose each of them once as a column.
const size_t kRegistryTags = 1293;

// The file-list columns of a first start, by registry path, in their order: file name, focal
// length, exposure time, aperture and flash.
const char* const kDefaultColumnPaths[] = {"/File/Main/FileName", "/Exif/Photo/FocalLength",
                                           "/Exif/Photo/ExposureTime", "/Exif/Photo/Aperture", "/Exif/Photo/Flash"};

}  // namespace korvi_test
