// Ids of the encoding and line-ending dialogs: templates, their controls, the
// tree's images and the texts the dialogs show.
#pragma once

#define IDD_ENCODING_DEFAULTS 103
#define IDD_SELECT_ENCODING 104
#define IDD_LINE_ENDING_DEFAULTS 106
#define IDD_INCONSISTENT_LINE_ENDINGS 129

// Select Encoding.
#define IDC_SELECT_ENCODING_LABEL 100
#define IDC_SELECT_ENCODING_GRIP 101
#define IDC_SELECT_ENCODING_TREE 102

// Encoding (the detection defaults).
#define IDC_DEFAULT_ENCODING_NAME 100
#define IDC_DEFAULT_ENCODING_LINK 101
#define IDC_SKIP_UNICODE_DETECTION 102
#define IDC_LOAD_ANSI_AS_UTF8 103
#define IDC_LOAD_NFO_AS_OEM 104
#define IDC_NO_ENCODING_TAGS 105
#define IDC_LOAD_ASCII_AS_UTF8 106

// Line Endings (the defaults) and Inconsistent Line Endings.
#define IDC_EOL_MODE 100
#define IDC_WARN_LINE_ENDINGS 101
#define IDC_FIX_LINE_ENDINGS 102
#define IDC_FIX_TRAILING_BLANKS 103
#define IDC_ALWAYS_WARN_LINE_ENDINGS 101
#define IDC_CRLF_COUNT 102
#define IDC_CR_COUNT 103
#define IDC_LF_COUNT 104

// The tree's images: two square images (available, unavailable) per strip, by DPI.
#define IDB_ENCODING_TREE_16 121
#define IDB_ENCODING_TREE_24 122
#define IDB_ENCODING_TREE_32 123
#define IDB_ENCODING_TREE_40 124
#define IDB_ENCODING_TREE_48 125

#define IDS_MSG_CODE_PAGE_MISSING 50014
#define IDS_SELECT_DEFAULT_ENCODING 61202
#define IDS_ENCODING_GROUP_FIRST 61203
#define IDS_EOL_CRLF 62000
#define IDS_EOL_CR 62001
#define IDS_EOL_LF 62002
