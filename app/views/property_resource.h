// Resource and control ids of the property view; usable from the resource scripts.
#pragma once

// A strip of four 16 x 16 pictures, magenta transparent; the third is the picture of the
// "Display selected tags only" button.
#define IDB_PROPERTY_BUTTONS 205

// Controls of the property-list dialog (10008, the button, is ID_PROPERTIES_CUSTOM).
#define IDC_PROPERTY_TABS 10001
#define IDC_PROPERTY_DESCRIPTION_FRAME 10003
#define IDC_PROPERTY_TAG_NAME 10004
#define IDC_PROPERTY_TAG_DESCRIPTION 10005
#define IDC_PROPERTY_LIST 10006
