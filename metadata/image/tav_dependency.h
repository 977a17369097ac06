// The metadata dependency's process-wide state, which every image read shares: its log level, the
// namespaces its XMP toolkit holds, and the registry containers made for its directories. All of
// it belongs to the library's thread (tav_object.h): a worker never opens a file for its metadata.
#pragma once

namespace Exiv2 {
class Exifdatum;
}

namespace TAVLib {

// The dependency writes warnings about damaged files to the console unless told otherwise.
void MuteDependencyLog();

// Notes the XMP namespaces registered before any file is read (the dependency's and the
// program's); done once, before the first read.
void RememberDependencyNamespaces();

// Every namespace a file's XMP declares stays registered with the dependency's XMP toolkit for
// the rest of the process, and its parses slow as they gather; the toolkit cannot drop one. So
// after a file with XMP it starts afresh, with the namespaces it held before any file.
void ForgetFileXmpNamespaces();

// The Exif container number of the directory of a datum (the old numbering, and the extra
// directories above it); 0 for a directory the map does not know.
int ExifContainerOf(const Exiv2::Exifdatum& datum);

// Containers of the directories above the old numbering are made when a file first has one:
// empty, named after the dependency's group, so that the front object shows their tags with the
// dependency's names and printer.
void EnsureExtraExifContainer(int number);

}  // namespace TAVLib
