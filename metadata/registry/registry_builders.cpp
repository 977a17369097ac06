/*
 * Builds the File, Exif, Iptc and Xmp groups of the registry from the built-in tables through the
 * server's container stack. StartGroup places each group under the root. RegisterGroup pushes each
 * of the group's containers in turn, hands its tags to AddTagDef and pops it again. AddTagDef
 * fills a missing description from the dependency's Exif or Iptc dictionary, then adds either an
 * enumerated node with its labels or a plain tag with its converters. RegisterXmpTags takes each
 * property's number from the schema name maps, which it fills first, and looks up missing
 * descriptions in the XMP dictionary.
 */
#include "metadata/registry/registry_builders.h"

#include "metadata/registry/converters.h"
#include "metadata/registry/defs/tag_defs.h"
#include "metadata/registry/exiv2_dictionary.h"
#include "metadata/registry/tags_registry_server.h"
#include "metadata/registry/xmp_schema_maps.h"

#include <cstring>

namespace TAVLib {
namespace {

// Descriptions the tables leave to the dependency are looked up by group; the dependency's
// texts are held by the registry as its own from then on.
enum class DescriptionSource { None, Exif, Iptc };

// Every builder goes through this, so none of them works on a missing registry; each raises E_FAIL
// instead.
CTagsRegistryServer& Server()
{
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    if (!server)
        TavThrow(E_FAIL);
    return *server;
}

// Null and "" both mean no description for the node.
const char* OwnText(const char* text)
{
    return text && *text ? text : nullptr;
}

void StartGroup(CTagsRegistryServer& server, int number, const char* name,
                const char* description)
{
    // Resetting to the root first makes the new group a child of the root, whatever container the
    // stack held before.
    server.ResetCurrent(server.FindNodeByPath("/"));
    server.PushContainer(server.AddContainer(number, name, OwnText(description)));
}

void AddTagDef(CTagsRegistryServer& server, const TagDef& def, int container,
               DescriptionSource source)
{
    // looked keeps the dictionary's text alive while description points into it; an empty lookup
    // later turns into null through OwnText.
    CString looked;
    const char* description = def.description;
    if (!description) {
        // With DescriptionSource::None, as for the File group, a missing description stays null.
        if (source == DescriptionSource::Exif)
            looked = Exiv2ExifDescription(def.number, container);
        else if (source == DescriptionSource::Iptc)
            looked = Exiv2IptcDescription(def.number, container);
        description = looked;
    }

    // A tag with labels becomes an enumerated node, and its converter setting is not applied.
    if (def.labels) {
        CTagsRegNodeEnum* node = server.AddEnumTag(def.number, def.name, def.type, def.flags,
                                                   static_cast<int>(def.minCount),
                                                   static_cast<int>(def.maxCount),
                                                   OwnText(description));
        for (uint16_t i = 0; i < def.labelCount; ++i)
            node->AddValue(def.labels[i].value, def.labels[i].label);
        return;
    }

    CTagsRegNodeTag* node = server.AddTag(def.number, def.name, def.type, def.flags,
                                          static_cast<int>(def.minCount),
                                          static_cast<int>(def.maxCount), OwnText(description));
    if (def.converter != TagConverter::None) {
        TavVarToTextFunc converter = GetTagConverter(def.converter);
        // The same converter always goes to the third slot, and to the first only when
        // converterAsValueToText is set; the second slot stays null.
        node->SetConverters(def.converterAsValueToText ? converter : nullptr, nullptr, converter);
    }
}

void RegisterGroup(const GroupDef& group, DescriptionSource source)
{
    CTagsRegistryServer& server = Server();
    StartGroup(server, group.number, group.name, group.description);
    for (size_t c = 0; c < group.containerCount; ++c) {
        const ContainerDef& container = group.containers[c];
        server.PushContainer(
            server.AddContainer(container.number, container.name, OwnText(container.description)));
        for (size_t t = 0; t < container.tagCount; ++t)
            AddTagDef(server, container.tags[t], container.number, source);
        server.PopContainer();
    }
    server.PopContainer();
}

// The dependency registers the Microsoft Photo namespace under a prefix of its own.
const char* DictionaryPrefixOf(const XmpSchemaDef& schema)
{
    // Only the exact prefix "MicrosoftPhoto_1_" is renamed; every other prefix is passed through
    // unchanged.
    return std::strcmp(schema.prefix, "MicrosoftPhoto_1_") == 0 ? "MicrosoftPhoto" : schema.prefix;
}

}  // namespace

void RegisterFileTags()
{
    RegisterGroup(kFileGroupDef, DescriptionSource::None);
}

void RegisterExifTags()
{
    RegisterGroup(kExifGroupDef, DescriptionSource::Exif);
}

void RegisterIptcTags()
{
    RegisterGroup(kIptcGroupDef, DescriptionSource::Iptc);
}

void RegisterXmpTags()
{
    // The maps must be filled before the lookups below, which read one map per schema number.
    FillXmpSchemaMaps();

    CTagsRegistryServer& server = Server();
    StartGroup(server, kXmpGroup, "Xmp", nullptr);
    for (const XmpSchemaDef& schema : kXmpSchemaDefs) {
        const CXmpSchemaNameMap* map = GetXmpSchemaNameMap(schema.number);
        server.PushContainer(server.AddContainer(schema.number, schema.containerName));
        for (size_t i = 0; i < schema.propertyCount; ++i) {
            const XmpPropertyDef& property = schema.properties[i];
            // Properties without a node name get no registry node.
            if (!property.nodeName)
                continue;
            // The number always comes from the map, so that the image reader's ids and the
            // definitions agree.
            auto found = map->find(property.xmpName);
            // A property missing from its schema's map stops the whole Xmp build with E_FAIL.
            if (found == map->end())
                TavThrow(E_FAIL);
            CString looked;
            const char* description = property.description;
            if (!description) {
                looked = Exiv2XmpDescription(DictionaryPrefixOf(schema), property.xmpName);
                description = looked;
            }
            // XMP tags are added with no flags and with zero minimum and maximum counts.
            server.AddTag(found->second, property.nodeName, property.type, 0, 0, 0,
                          OwnText(description));
        }
        server.PopContainer();
    }
    server.PopContainer();
}

}  // namespace TAVLib
