#include "metadata/image/tav_dependency.h"

#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/tags_registry_server.h"
#include "metadata/registry/tag_id.h"
#include "metadata/values/tav_object.h"

#include <exiv2/exiv2.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace TAVLib {

namespace {

// The XMP namespaces registered before any file was read: the dependency's and the program's.
const Exiv2::Dictionary& NamespacesBeforeAnyFile()
{
    static const Exiv2::Dictionary s_namespaces = [] {
        Exiv2::Dictionary namespaces;
        try {
            Exiv2::XmpProperties::registeredNamespaces(namespaces);
        } catch (...) {
        }
        return namespaces;
    }();
    return s_namespaces;
}

}  // namespace

void MuteDependencyLog()
{
    TAV_ASSERT_LIBRARY_THREAD();
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
}

void RememberDependencyNamespaces()
{
    TAV_ASSERT_LIBRARY_THREAD();
    NamespacesBeforeAnyFile();
}

void ForgetFileXmpNamespaces()
{
    TAV_ASSERT_LIBRARY_THREAD();
    // What the toolkit held before any file that a fresh start lacks is registered again; found
    // once, at the first fresh start.
    static bool s_known = false;
    static std::vector<std::pair<std::string, std::string>> s_again;  // namespace, prefix
    try {
        Exiv2::XmpParser::terminate();
        Exiv2::XmpParser::initialize();
        if (!s_known) {
            for (const auto& entry : NamespacesBeforeAnyFile())
                if (Exiv2::XmpProperties::prefix(entry.second).empty())
                    s_again.emplace_back(entry.second, entry.first);
            s_known = true;
        }
        for (const auto& entry : s_again)
            Exiv2::XmpProperties::registerNs(entry.first, entry.second);
    } catch (...) {
    }
}

int ExifContainerOf(const Exiv2::Exifdatum& datum)
{
    TAV_ASSERT_LIBRARY_THREAD();
    // The dependency's internal directory numbers are fixed for the process, so each is resolved
    // by name only once.
    static std::array<int, 256> s_numbers = [] {
        std::array<int, 256> numbers;
        numbers.fill(-1);
        return numbers;
    }();
    int ifd = datum.ifdId();
    if (ifd < 0 || ifd >= static_cast<int>(s_numbers.size()))
        return DirectoryOfExiv2Group(datum.groupName().c_str());
    int& number = s_numbers[static_cast<size_t>(ifd)];
    if (number < 0)
        number = DirectoryOfExiv2Group(datum.groupName().c_str());
    return number;
}

void EnsureExtraExifContainer(int number)
{
    TAV_ASSERT_LIBRARY_THREAD();
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    if (!server || server->FindNodeById(MakeContainerId(kExifGroup, number)))
        return;
    CTagsRegNode* group = server->FindNodeById(kExifGroup);
    const char* name = Exiv2GroupOfDirectory(number);
    if (!group || !name || !group->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return;
    CTagsRegNodeContainer* exif = static_cast<CTagsRegNodeContainer*>(group);
    exif->AddChild(new CTagsRegNodeContainer(exif, number, name, nullptr));
}

}  // namespace TAVLib
