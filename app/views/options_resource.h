// Resource and control ids of the Options dialog and its two pages; usable from the resource script.
#pragma once

#define IDD_OPTIONS 202
#define IDC_OPTIONS_TAB 1006

// "Customize columns"
#define IDD_CUSTOMIZE_COLUMNS 102
#define IDC_GROUP_COMBO 1009
#define IDC_SELECT_ALL 1012
#define IDC_DESELECT_ALL 1013
#define IDC_MOVE_UP 1014
#define IDC_MOVE_DOWN 1015
#define IDC_AVAILABLE_TAGS 1016
#define IDC_CHOSEN_COLUMNS 1017
#define IDC_DEFAULT_COLUMNS 1018
#define IDC_DELETE_COLUMN 1044

// "Settings" (a separate dialog: 1044 is a check box there)
#define IDD_SETTINGS 104
#define IDC_MOVE_TO_RECYCLE_BIN 1041
#define IDC_FIT_THUMBNAIL 1042
#define IDC_SHOW_NON_EXIF_THUMBNAIL 1043
#define IDC_SHOW_SYSTEM_TAGS 1044
#define IDC_CREATE_EXIF_THUMBNAIL 1050
