// Numbers shared by the CSV Options dialog's template and its code.
#pragma once

#define IDD_CSV_OPTIONS 133

// The delimiter's radio buttons in the choices' order, and the Other character's edit.
#define IDC_CSV_COMMA 100
#define IDC_CSV_SEMICOLON 101
#define IDC_CSV_TAB 102
#define IDC_CSV_SPACE 103
#define IDC_CSV_PIPE 104
#define IDC_CSV_OTHER 105
#define IDC_CSV_OTHER_TEXT 107
#define IDC_CSV_MERGE_DELIMITERS 108
#define IDC_CSV_BACKSLASH_ESCAPE 109
// The qualifier's radio buttons in the choices' order.
#define IDC_CSV_DOUBLE_QUOTE 110
#define IDC_CSV_SINGLE_QUOTE 111
#define IDC_CSV_NO_QUALIFIER 112
