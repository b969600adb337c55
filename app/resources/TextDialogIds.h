// Numbers shared by the Modify Lines, Enclose Selection and Insert Tag
// dialogs' templates and their code.
#pragma once

#define IDD_MODIFY_LINES 111
#define IDD_ENCLOSE_SELECTION 113
#define IDD_INSERT_TAG 114

#define IDC_TEXT_FIRST 100
#define IDC_TEXT_SECOND 101
#define IDC_SKIP_EMPTY_LINES 104
#define IDC_TEXT_GRIP 105
#define IDC_LINK_LINE 200
#define IDC_LINK_ZERO_LINE 201
#define IDC_LINK_NUMBER 202
#define IDC_LINK_ZERO_NUMBER 203
#define IDC_LINK_INDEX 204
#define IDC_LINK_ZERO_INDEX 205
#define IDC_LABEL_LINE 206
#define IDC_LABEL_NUMBER 207
#define IDC_LABEL_INDEX 208
