// The file-list columns of a first start, before any are stored.
#pragma once

#include "app/settings_types.h"

#include <vector>

namespace TAVLib {
class CTagsRegistryServer;
}

// New columns start this wide.
const INT32 kDefaultColumnWidth = 100;

// The tag ids of file name, focal length, exposure time, aperture and flash, in this order; 0 for a
// path the registry does not know.
std::vector<UINT32> DefaultColumnTagIds(const TAVLib::CTagsRegistryServer& registry);

// Appends file name, focal length, exposure time, aperture and flash, each kDefaultColumnWidth
// wide; a path the registry does not know gives tag id 0 (and later no column).
void AppendDefaultColumns(std::vector<ColumnDesc>& columns, const TAVLib::CTagsRegistryServer& registry);
