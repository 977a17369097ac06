#include "app/default_columns.h"

#include "metadata/registry/tags_registry_server.h"

void AppendDefaultColumns(std::vector<ColumnDesc>& columns, const TAVLib::CTagsRegistryServer& registry)
{
    static const char* const kPaths[] = {
        "/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ExposureTime",
        "/Exif/Photo/Aperture", "/Exif/Photo/Flash",
    };
    for (const char* path : kPaths)
        columns.push_back({registry.GetTagIdFromPath(path), kDefaultColumnWidth});
}
