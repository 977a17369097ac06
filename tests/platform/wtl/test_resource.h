// Ids of the window-layer tests' resources.
#pragma once

#define IDR_TESTFRAME 128
#define IDD_TESTDIALOG 100
#define IDC_NAME 1001
#define IDC_OPTION 1002
#define IDS_CODE_PAGE_TEXT 200
#define ID_VIEW_FOLDERS 32772
#define ID_VIEW_PROPERTIES 32773
#define ID_HELP_INFO 32787
