// Ids of the System Integration and File Type Associations dialogs and their controls.
#pragma once

#define IDD_SYSTEM_INTEGRATION 105
#define IDD_FILE_ASSOCIATIONS 134

// System Integration
#define IDC_INTEGRATION_GROUP 100
#define IDC_INTEGRATION_CONTEXT_MENU 101
#define IDC_INTEGRATION_MENU_TEXT 102
#define IDC_INTEGRATION_JUMP_LIST 103
#define IDC_INTEGRATION_APP_NAME 104
#define IDC_INTEGRATION_NOTEPAD 105

// File Type Associations: one check box per extension, in the order of the
// program's extension table.
#define IDC_ASSOCIATION_FIRST 3210
#define IDC_ASSOCIATION_LAST 3233
#define IDC_ASSOCIATION_SELECT_ALL 3240
#define IDC_ASSOCIATION_CLEAR_ALL 3241
