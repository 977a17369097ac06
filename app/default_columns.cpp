/*
 * Looks up five fixed tag paths in the registry, keeping their order, and appends one column per
 * resulting id at the default width.
 */
#include "app/default_columns.h"

#include "metadata/registry/tags_registry_server.h"

std::vector<UINT32> DefaultColumnTagIds(const TAVLib::CTagsRegistryServer& registry)
{
    static const char* const kPaths[] = {
        "/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ExposureTime",
        "/Exif/Photo/Aperture", "/Exif/Photo/Flash",
    };
    std::vector<UINT32> ids;
    for (const char* path : kPaths)
        ids.push_back(registry.GetTagIdFromPath(path));
    return ids;
}

void AppendDefaultColumns(std::vector<ColumnDesc>& columns, const TAVLib::CTagsRegistryServer& registry)
{
    // No id is filtered or deduplicated here, so every call appends exactly five columns in kPaths
    // order.
    for (UINT32 id : DefaultColumnTagIds(registry))
        columns.push_back({id, kDefaultColumnWidth});
}
