// What reading a packet of XMP would cost the metadata dependency's toolkit, found in one pass over
// its text, and the changes to the bytes that spare it that cost.
#pragma once

#include "metadata/image/tav_layout.h"

#include <windows.h>

#include <vector>

namespace TAVLib {

// What the toolkit may be asked to build, where its time for that starts to be felt (about
// 100 ms). It looks a property up among its siblings one by one for every node below them, so a
// parent with n children and s nodes in all below it costs about n x s (kMaxXmpSiblingCost: 4,000
// plain properties of one namespace, or 1,000 arrays of three items); and it takes some 2
// microseconds a node (kMaxXmpNodes: an edit history of 8,000 events). The largest XMP parent
// among the samples has about 360 properties and the largest packet about 3,500 nodes. Items of
// an array of plain items beyond those a value keeps are not read at all.
const unsigned long long kMaxXmpSiblingCost = 16000000;
const int kMaxXmpNodes = 50000;
// Namespaces declared and elements nested beyond these are more than the scan counts: a packet
// with more is left out. The toolkit registers every namespace a packet declares, in a time that
// grows with the square of their number (1,000: some 50 ms, 4,000: a second); real files declare
// a few dozen.
const size_t kMaxXmpNamespaces = 1024;
const size_t kMaxXmpDepth = 1000;

// A change to the bytes held, before the dependency reads them (in memory only, never in the
// file): count characters written from offset on, each one byte, or two in UTF-16 (in big-endian
// order when bigEndian is set).
struct CTavByteEdit {
    DWORD offset;
    DWORD count;
    char character;
    BYTE unitSize;
    bool bigEndian;
};
// Makes the change, when it lies within the size bytes of data.
void ApplyByteEdit(BYTE* data, DWORD size, const CTavByteEdit& edit);

// What the packets found cost and how the dependency is spared it: the arrays of plain items
// longer than keepItems are cut to keepItems items, the default language of an alternative kept
// (edits that blank the rest); a packet whose cost is still beyond the bounds, or that the scan
// could not count, is left out (edits that make its RDF namespace another, so that the toolkit
// finds no RDF in it), and leftOut says why (for the first such packet).
struct CTavXmpCheck {
    const char* leftOut = nullptr;
    std::vector<CTavByteEdit> edits;
    std::vector<CTavSpan> cuts;  // the bytes of the items cut, in file order
    // The characters the scan looked at, each time it did: a small multiple of the bytes scanned.
    unsigned long long looked = 0;
};

// Checks the packets in the bytes [begin, end) of data, plain and in UTF-16 of either order:
// wherever the RDF namespace is declared, each packet scanned once.
void CheckXmpBytes(const BYTE* data, DWORD begin, DWORD end, DWORD keepItems, CTavXmpCheck& check);

// Why a packet that cannot be changed (inflated or decoded from what the file holds) is beyond
// what the dependency may read whole; null when it is not. looked (when not null) adds what the
// scan looked at.
const char* XmpTextBeyondBounds(const char* text, size_t length, unsigned long long* looked = nullptr);

}  // namespace TAVLib
