/*
 * Builds a small tag registry through the server's builder calls. Each group block starts from the
 * root, pushes a group container and then child containers, adds tags to the container on top, and
 * pops back out. Every name passes through one scratch buffer that the next call overwrites, so
 * the registry has to copy each name it is given. Tag numbers repeat across containers: for
 * example, 0x0002 appears in both Gps and Nikon3.
 */
#include "registry_fixture.h"

#include <cstdio>

namespace TAVLib {

namespace {

// Hands out names from one buffer, like a builder that formats names on the fly.
class ScratchName {
public:
    // Copies the name into m_buffer and returns that buffer. snprintf cuts the text to 63
    // characters plus the terminator, and each call overwrites the text the previous call
    // returned. The longest name used here, "Contact Info-State/Province", has 27 characters.
    const char* operator()(const char* name)
    {
        snprintf(m_buffer, sizeof(m_buffer), "%s", name);
        return m_buffer;
    }

private:
    // Zero-initialised, so the buffer already holds an empty string before the first call.
    char m_buffer[64] = {};
};

}  // namespace

void BuildFixtureRegistry(CTagsRegistryServer& server)
{
    ScratchName n;

    // Each group starts from the root. That way the group container lands directly under the root,
    // whatever container the previous block left current.
    server.ResetCurrent(server.FindNodeByPath("/"));
    // The new container is pushed so that the following AddContainer and AddTag calls go inside
    // it. The optional last argument is a description.
    server.PushContainer(server.AddContainer(1, n("File"), "File information"));
    server.PushContainer(server.AddContainer(1, n("Main")));
    // For FileName, FNumber and Keywords, the third and fourth numbers equal what the library test
    // reads back through GetTagType and GetTagFlags for the same tags (2 and 4 here).
    server.AddTag(1, n("FileName"), 2, 4, 0, 0, "Name of the file");
    server.AddTag(2, n("FileSize"), 4, 4, 1, 1);
    server.AddTag(7, n("FileDateTime"), 13, 4, 0, 0);
    server.PopContainer();
    server.PopContainer();

    server.ResetCurrent(server.FindNodeByPath("/"));
    server.PushContainer(server.AddContainer(2, n("Exif")));
    server.PushContainer(server.AddContainer(1, n("Image"), "IFD0"));
    server.AddTag(0x00FE, n("NewSubfileType"), 3, 0, 0, 1);
    server.AddTag(0x0100, n("ImageWidth"), 3, 0, 0, 1);
    server.AddTag(0x010F, n("Make"), 2, 0, 0, 0, "The manufacturer");
    // AddEnumTag returns the enumeration node so that labels can be attached to it. Values that
    // are not added, such as 2, get no label.
    CTagsRegNodeEnum* orientation = server.AddEnumTag(0x0112, n("Orientation"), 3, 0, 0, 1);
    orientation->AddValue(1, "top, left");
    orientation->AddValue(3, "bottom, right");
    orientation->AddValue(6, "right, top");
    server.AddTag(0x0116, n("RowsPerStrip"), 4, 0, 8, 8);
    server.AddTag(0x0132, n("DateTime"), 2, 0, 0, 20);
    server.PopContainer();

    // Image was popped just before this push, so Photo becomes a sibling under Exif rather than a
    // child of Image.
    server.PushContainer(server.AddContainer(2, n("Photo")));
    server.AddTag(0x829A, n("ExposureTime"), 5, 0, 0, 1);
    server.AddTag(0x829D, n("FNumber"), 5, 0, 0, 1, "The F number.");
    server.AddTag(0x9000, n("ExifVersion"), 7, 0, 4, 4);
    server.AddTag(0x9003, n("DateTimeOriginal"), 2, 0, 0, 20);
    server.AddTag(0x9004, n("DateTimeDigitized"), 2, 0, 0, 20);
    server.AddTag(0x9201, n("ShutterSpeed"), 10, 0, 0, 1);
    server.AddTag(0x9286, n("UserComment"), 7, 0, 0, 0);
    server.AddTag(0xA002, n("PixelXDimension"), 3, 0, 0, 1);
    server.PopContainer();

    server.PushContainer(server.AddContainer(3, n("Gps")));
    server.AddTag(0x0000, n("VersionID"), 1, 0, 4, 4);
    server.AddTag(0x0002, n("Latitude"), 5, 0, 0, 3);
    server.AddTag(0x0004, n("Longitude"), 5, 0, 0, 3);
    server.AddTag(0x0007, n("TimeStamp"), 5, 0, 3, 3);
    server.AddTag(0x0014, n("DestLatitude"), 5, 0, 0, 3);
    server.AddTag(0x0016, n("DestLongitude"), 5, 0, 0, 3);
    server.PopContainer();

    // Iop stays empty, so the registry holds one container with no tags.
    server.PushContainer(server.AddContainer(4, n("Iop")));
    server.PopContainer();

    // Maker-note tags named by their hexadecimal numbers, and one the file may store signed.
    server.PushContainer(server.AddContainer(26, n("Nikon3")));
    server.AddTag(0x0002, n("0x0002"), 3, 0, 0, 0);
    server.AddTag(0x000A, n("0x000a"), 5, 0, 0, 0);
    server.AddTag(0x0018, n("FlashExposureComp"), 4, 0, 0, 0);
    server.AddTag(0x2000, n("0x2000"), 7, 0, 0, 0);
    server.PopContainer();
    // The second pop closes the Exif group after its last container.
    server.PopContainer();

    server.ResetCurrent(server.FindNodeByPath("/"));
    server.PushContainer(server.AddContainer(3, n("Iptc")));
    server.PushContainer(server.AddContainer(2, n("Application")));
    server.AddTag(25, n("Keywords"), 2, 2, 0, 64);
    server.AddTag(55, n("DateCreated"), 11, 0, 8, 8);
    server.AddTag(60, n("TimeCreated"), 12, 0, 11, 11);
    server.PopContainer();
    server.PopContainer();

    server.ResetCurrent(server.FindNodeByPath("/"));
    server.PushContainer(server.AddContainer(4, n("Xmp")));
    server.PushContainer(server.AddContainer(1, n("Dublin Core Schema")));
    server.AddTag(0, n("Contributor"), 16, 0, 0, 0);
    server.AddTag(1, n("Coverage"), 15, 0, 0, 0);
    server.PopContainer();
    // The container shares the name "Iptc" with a group, but its path is /Xmp/Iptc and not /Iptc.
    server.PushContainer(server.AddContainer(14, n("Iptc")));
    server.AddTag(3, n("Contact Info-Postal Code"), 15, 0, 0, 0);
    // The name holds a "/", so a path lookup does not reach it; the library test finds such a node
    // by id instead.
    server.AddTag(4, n("Contact Info-State/Province"), 15, 0, 0, 0);
    server.PopContainer();
    server.PopContainer();
}

}  // namespace TAVLib
