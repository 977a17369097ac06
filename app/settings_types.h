// The records of the user's settings, kept by the main frame and stored in the registry exactly
// as they lie in memory.
#pragma once

#include "metadata/registry/tag_id.h"

#include <windows.h>

// The settings key below HKEY_CURRENT_USER: the program's values and the window layout.
const char kSettingsKey[] = "SOFTWARE\\QuarnelWorks\\ExifKorviRoro";

// One file-list column.
struct ColumnDesc {
    UINT32 tagId;  // 0 when its default path was unknown to the registry
    INT32 width;   // in pixels; 100 for a new column
};
static_assert(sizeof(ColumnDesc) == 8, "stored as 8 bytes");

struct AppOptions {
    INT32 bMoveToRecycleBin;
    INT32 bFitThumbnail;
    INT32 bShowNonExifThumbnail;
    INT32 bCreateExifThumbnail;
    INT32 bShowSystemTags;
    INT32 bSelectedTagsOnly;
    INT32 nLastGroup;
};
static_assert(sizeof(AppOptions) == 28, "stored as 28 bytes");

// The options of a first start: originals to the Recycle Bin, thumbnails not stretched, a thumbnail
// made from the picture when the file has none, EXIF thumbnails created, system tags hidden, all
// tags shown, the File group last.
const AppOptions kDefaultOptions = {1, 0, 1, 1, 0, 0, TAVLib::kFileGroup};

// Whether one property-list category (by container id) is collapsed.
struct CategoryState {
    UINT32 categoryId;
    INT32 collapsed;
};
static_assert(sizeof(CategoryState) == 8, "stored as 8 bytes");
