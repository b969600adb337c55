// Ids of the Select Scheme / Favorite Schemes dialog: its template, controls,
// texts and the cursor shown while a scheme is dragged into the favourites.
#pragma once

#define IDD_SELECT_SCHEME 120

#define IDC_SCHEME_TREE 100
#define IDC_SCHEME_SET_DEFAULT 101
#define IDC_SCHEME_AUTO_SELECT 102
#define IDC_SCHEME_GRIP 103

#define IDS_FAVORITE_SCHEMES 62005

#define IDC_DRAG_SCHEME_CURSOR 100
