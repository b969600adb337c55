// Ids of the recent-file, favourites and Open With dialogs, their controls and texts.
#pragma once

#define IDD_OPEN_WITH 101
#define IDD_RUN 102
#define IDD_FAVORITES 107
#define IDD_ADD_FAVORITE 108
#define IDD_RECENT_FILES 109

// The Run dialog's icon and the browse buttons' image: bitmaps 105 to 109
// hold it for the DPI steps (up to 120, 144, 192, 240 and 288 DPI).
#define IDI_RUN 101
#define IDB_BROWSE_16 105
#define IDB_BROWSE_24 106
#define IDB_BROWSE_32 107
#define IDB_BROWSE_40 108
#define IDB_BROWSE_48 109

// Open Recent File
#define IDC_RECENT_LIST 100
#define IDC_RECENT_REMEMBER 102
#define IDC_RECENT_CLEAR 103
#define IDC_RECENT_MAX_LABEL 104
#define IDC_RECENT_MAX 105
#define IDC_RECENT_GRIP 101

// Favorites and Open With (one procedure)
#define IDC_FOLDER_LIST 100
#define IDC_FOLDER_BROWSE 101
#define IDC_FOLDER_HINT 102
#define IDC_FOLDER_GRIP 103

// Add to Favorites
#define IDC_FAVORITE_NAME 100
#define IDC_FAVORITE_PROMPT 102
#define IDC_FAVORITE_GRIP 101

// Run
#define IDC_RUN_COMMAND 100
#define IDC_RUN_BROWSE 101
#define IDC_RUN_TEXT 102
#define IDC_RUN_GRIP 103

#define IDS_RUN_FILTER 10015
#define IDS_MSG_FAVORITE_CREATED 50029
#define IDS_MSG_FAVORITE_FAILED 50030
