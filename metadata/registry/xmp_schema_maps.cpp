/*
 * Builds and queries per-schema lookups from XMP property names to property numbers.
 * FillXmpSchemaMaps must run before any lookup; until then every map is empty and
 * FindXmpPropertyNumber answers FALSE. A map sits at index schema number minus one. Its keys are
 * the name texts of the built-in definition tables, and its values are each property's position in
 * its table.
 */
#include "metadata/registry/xmp_schema_maps.h"

#include "metadata/registry/defs/tag_defs.h"

#include <cstring>

namespace TAVLib {
namespace {

// Static objects, constructed empty before start-up.
CXmpSchemaNameMap g_schemaMaps[kXmpSchemaCount];

// Linear search of the definition table by schema number; a schema with no entry leaves its map
// empty.
const XmpSchemaDef* SchemaDef(int schema)
{
    for (const XmpSchemaDef& def : kXmpSchemaDefs)
        if (def.number == schema)
            return &def;
    return nullptr;
}

}  // namespace

void FillXmpSchemaMaps()
{
    for (int schema = 1; schema <= kXmpSchemaCount; ++schema) {
        CXmpSchemaNameMap& map = g_schemaMaps[schema - 1];
        // Cleared even when the schema has no definition, so a refill never keeps names from an
        // earlier fill.
        map.clear();
        const XmpSchemaDef* def = SchemaDef(schema);
        if (!def)
            continue;
        map.reserve(def->propertyCount);
        // emplace keeps the first index when a name repeats within a table.
        for (size_t i = 0; i < def->propertyCount; ++i)
            map.emplace(def->properties[i].xmpName, static_cast<WORD>(i));
    }
}

const CXmpSchemaNameMap* GetXmpSchemaNameMap(int schema)
{
    if (schema < 1 || schema > kXmpSchemaCount)
        return nullptr;
    return &g_schemaMaps[schema - 1];
}

BOOL FindXmpPropertyNumber(int schema, const char* name, WORD& number)
{
    const CXmpSchemaNameMap* map = GetXmpSchemaNameMap(schema);
    if (!map || !name)
        return FALSE;
    auto found = map->find(std::string_view(name));
    if (found == map->end())
        return FALSE;
    number = found->second;
    return TRUE;
}

int XmpSchemaOfPrefix(const char* prefix)
{
    if (!prefix)
        return 0;
    for (const XmpSchemaDef& def : kXmpSchemaDefs)
        if (std::strcmp(def.prefix, prefix) == 0)
            return def.number;
    return 0;
}

}  // namespace TAVLib
