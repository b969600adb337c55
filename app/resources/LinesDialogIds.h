// Numbers shared by the Align Lines, Sort Lines and Column Wrap dialogs' templates and their code.
#pragma once

#define IDD_ALIGN_LINES 112
#define IDD_SORT_LINES 115
#define IDD_COLUMN_WRAP 116

// Align Lines: one radio button per mode, in the modes' order.
#define IDC_ALIGN_LEFT 100
#define IDC_ALIGN_RIGHT 101
#define IDC_ALIGN_CENTRE 102
#define IDC_ALIGN_JUSTIFY 103
#define IDC_ALIGN_JUSTIFY_PARAGRAPHS 104

// Sort Lines: four radio buttons (100-103), then the options.
#define IDC_SORT_DONT_SORT 100
#define IDC_SORT_ASCENDING 101
#define IDC_SORT_DESCENDING 102
#define IDC_SORT_SHUFFLE 103
#define IDC_SORT_MERGE_DUPLICATES 104
#define IDC_SORT_REMOVE_DUPLICATES 105
#define IDC_SORT_REMOVE_UNIQUE 106
#define IDC_SORT_CASE_INSENSITIVE 107
#define IDC_SORT_LOGICAL 108
#define IDC_SORT_COLUMN 109
#define IDC_SORT_GROUP_BY_FILE_TYPE 110

// Column Wrap: the column's edit.
#define IDC_COLUMN_WRAP_BOUNDARY 100
