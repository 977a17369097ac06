// Resource and command ids of the program; usable from the resource scripts.
#pragma once

#include "platform/wtl/resource_ids.h"

// Title string, menu, accelerators, toolbar and its bitmap of the main frame.
#define IDR_MAINFRAME 128

#define ID_PROPERTIES_CUSTOM 10008
#define ID_VIEW_FOLDERS 32772
#define ID_VIEW_PROPERTIES 32773
#define ID_EXIF_LOAD_XML 32778
#define ID_EXIF_SAVE_XML 32779
#define ID_EXIF_CLEAR 32781
#define ID_VIEW_DEFAULT_LAYOUT 32782
#define ID_VIEW_THUMBNAIL 32783
#define ID_HELP_CONTENTS 32784
#define ID_TOOLS_OPTIONS 32785
#define ID_HELP_INFO 32787
