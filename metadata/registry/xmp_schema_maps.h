// The sixteen XMP schema name maps: for each schema of the Xmp group, the property names used in
// files mapped to the number of the property's tag id. The registry builder fills them; the
// image reader turns the XMP properties it reads into tag ids through them.
#pragma once

#include <windows.h>

#include <string_view>
#include <unordered_map>

namespace TAVLib {

// Schema numbers run from 1 to this.
constexpr int kXmpSchemaCount = 16;

// Keys view the built-in tables' texts, which live as long as the program.
typedef std::unordered_map<std::string_view, WORD> CXmpSchemaNameMap;

// Fills every map from the built-in tables, schema 1 to 16; a map filled before is refilled.
void FillXmpSchemaMaps();

// The map of a schema (1-16), or null for another number. Read-only: a lookup never adds.
const CXmpSchemaNameMap* GetXmpSchemaNameMap(int schema);

// The property number of a name (case-sensitive) in a schema's map; FALSE when the schema or
// the name is not there, number unchanged.
BOOL FindXmpPropertyNumber(int schema, const char* name, WORD& number);

// The schema number of a namespace prefix as the built-in tables spell it (case-sensitive),
// 0 for none.
int XmpSchemaOfPrefix(const char* prefix);

}  // namespace TAVLib
