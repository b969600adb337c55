// Ids of the Select Scheme / Favorite Schemes dialog: its template and
// controls (its text and cursor are shared with the other scheme dialog).
#pragma once

#include "SchemeDialogsIds.h"

#define IDD_SELECT_SCHEME 120

#define IDC_SCHEME_TREE 100
#define IDC_SCHEME_SET_DEFAULT 101
#define IDC_SCHEME_AUTO_SELECT 102
#define IDC_SCHEME_GRIP 103
