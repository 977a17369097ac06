// Resource ids of the About box; usable from its resource script.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_VERSION 134
#define IDS_COPYRIGHT 135
#define IDR_ABOUT_PICTURE 232

#define IDC_ABOUT_VERSION 1044
#define IDC_ABOUT_COPYRIGHT 1045
#define IDC_ABOUT_SUPPORT_LINK 1046
#define IDC_ABOUT_PRODUCT_LINK 1047
#define IDC_ABOUT_PRO_LINK 1078
