// Numbers shared by the Go To dialog's template and its code.
#pragma once

#define IDD_GOTO 117

#define IDC_GOTO_LINE 100
#define IDC_GOTO_COLUMN 101
#define IDC_GOTO_LINE_LABEL 102
#define IDC_GOTO_COLUMN_LABEL 103
