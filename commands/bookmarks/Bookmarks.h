// Bookmarks are marker 0 on whole lines: toggling one, and turning all of
// them into a multiple selection of their lines.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>

namespace Korvelin::Commands {

inline constexpr int BookmarkMarker = 0;
inline constexpr unsigned BookmarkMarkerMask = 1u << BookmarkMarker;

// What adding a bookmark asks of the scheme engine: marker 0 made to look as
// the settings say before it is first shown.
class BookmarkLook {
public:
    virtual ~BookmarkLook() = default;
    virtual void ApplyBookmarkMarker() = 0;
};

// Toggles the bookmark of the line holding `position` (-1: the caret).
void ToggleBookmark(ComponentCaller &view, BookmarkLook &look, std::intptr_t position);

// Selects every bookmarked line, each as one selection; the main selection is
// the one nearest to the caret's line (the earlier on equal distance). Sets
// `selectionByMarking` first so that the selection change does not start
// marking occurrences. Nothing without bookmarks.
void SelectBookmarkedLines(ComponentCaller &view, bool &selectionByMarking);

} // namespace Korvelin::Commands
