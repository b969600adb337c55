// Ids both scheme dialogs use: the favourites folder's text and the cursor
// shown while a scheme or a style is dragged in their trees.
#pragma once

#define IDS_FAVORITE_SCHEMES 62005

#define IDR_SCHEME_DRAG_CURSOR 100
