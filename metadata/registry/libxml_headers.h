// libxml2's headers seen through winelib: they, and the ICU headers they pull in, must take
// their Unix branch, or ICU redefines the fixed-width integer types and libxml2 asks for DLL
// imports.
#pragma once
#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("_WIN64")
#pragma push_macro("WIN64")
#undef _WIN32
#undef WIN32
#undef _WIN64
#undef WIN64
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#pragma pop_macro("WIN64")
#pragma pop_macro("_WIN64")
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")
