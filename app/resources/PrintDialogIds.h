// Numbers shared by the page set-up dialog's template and its code, and the
// string ids of printing, the desktop link and the file-browser launch.
#pragma once

#define IDD_PAGE_SETUP 125

// The program's own controls on the page set-up dialog; the system's standard
// controls keep their numbers from <dlgs.h>.
#define IDC_PRINT_ZOOM 30
#define IDC_PRINT_ZOOM_LABEL 31
#define IDC_PRINT_HEADER 32
#define IDC_PRINT_FOOTER 33
#define IDC_PRINT_COLOR_MODE 34
#define IDC_PRINT_HEADER_LABEL 35
#define IDC_PRINT_FOOTER_LABEL 36
#define IDC_PRINT_COLOR_GROUP 1076

// The file browser the program carries, written out when none is installed.
#define IDR_RCDATA_FILE_BROWSER 201

#define IDS_PRINTING_PAGE 10011
#define IDS_EDIT_WITH 10013

#define IDS_MSG_NO_FILE_BROWSER 50002
#define IDS_PRINT_HEADER_CHOICES 50023
#define IDS_PRINT_FOOTER_CHOICES 50024
#define IDS_PRINT_COLOR_MODES 50025
#define IDS_PRINT_PAGE_NUMBER 50026
