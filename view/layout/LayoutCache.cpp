/*
 * Lends out shared layouts by line. Retrieve fits the slots to the window and document, lowers
 * what is held when the style clock has moved, then picks a slot by caching level and fills it
 * from what it held, from a painted row, or with a reset or new layout. It compares line and
 * capacity but not validity, so a layout it returns may still need laying out. Edits come in
 * through NoteTextChange and LinesInsertedOrRemoved, and painting through KeepPainted.
 */
#include "view/layout/LayoutCache.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Tessera::Internal {

namespace {

// The line of a layout whose line was removed: no line asks for it.
constexpr Line removedLine = -1;

} // namespace

bool LayoutCacheQuery::KeepsLine(Line line) const noexcept {
    switch (cachingLevel) {
    case cacheNone:
    case cacheCaret:
        return line == caretLine;
    case cachePage:
        return std::abs(line - caretLine) < linesOnScreen || std::abs(line - topLine) < linesOnScreen;
    default:
        return true;
    }
}

void LayoutCache::SetCachingLevel(int level_) {
    if (level_ == level)
        return;
    level = level_;
    ReleaseAll();
}

// Whoever still holds a layout keeps it alive; the cache just lets go of its share.
void LayoutCache::ReleaseAll() {
    validityCeiling = validityInvalid;
    caretSlot = -1;
    slots.clear();
    painted.clear();
    longLines.clear();
}

void LayoutCache::Invalidate(int validity) {
    // A call that asks for no lower validity than an earlier one skips the walk, until Retrieve or
    // Resize lifts the ceiling.
    if (validity >= validityCeiling)
        return;
    validityCeiling = validity;
    for (const SharedLayout &layout : slots)
        if (layout)
            layout->LowerValidity(validity);
    for (const SharedLayout &layout : painted)
        if (layout)
            layout->LowerValidity(validity);
    // Entries here are not null, unlike slots and rows: RetrieveLong adds only layouts it found or
    // made.
    for (const SharedLayout &layout : longLines)
        layout->LowerValidity(validity);
}

void LayoutCache::Resize(Line linesOnScreen, Line linesInDocument) {
    std::size_t size = 2;
    // Room for four windows, rounded up to a multiple of 64, plus slot 0 for the caret line: 40
    // lines give 160, then 192, then 193 slots.
    if (level == cachePage)
        size = static_cast<std::size_t>(((4 * linesOnScreen + 63) / 64) * 64 + 1);
    else if (level == cacheDocument)
        size = static_cast<std::size_t>(((linesInDocument + 63) / 64) * 64);
    // A window that shrank keeps no layouts for the rows it lost.
    if (painted.size() > static_cast<std::size_t>(std::max<Line>(linesOnScreen, 0)))
        painted.resize(static_cast<std::size_t>(std::max<Line>(linesOnScreen, 0)));
    if (size != slots.size()) {
        validityCeiling = validityLines;
        slots.resize(size);
        if (caretSlot >= static_cast<int>(size))
            caretSlot = -1;
    }
}

SharedLayout LayoutCache::Retrieve(Line line, Line caretLine, int maxCharacters, int styleClock_, Line linesOnScreen,
                                   Line linesInDocument, Line topLine, Position windowedFrom) {
    Resize(linesOnScreen, linesInDocument);
    if (styleClock_ != styleClock) {
        Invalidate(validityCheckTextAndStyles);
        styleClock = styleClock_;
    }
    // Raised after the style check: the caller may bring the layout it gets up to date, so a later
    // Invalidate has to walk the layouts again.
    validityCeiling = validityLines;
    if (maxCharacters > windowedFrom)
        return RetrieveLong(line);
    // A line that was long and is not any more.
    if (!longLines.empty())
        DropLong(line);
    std::size_t slot = 0;
    if (level == cacheDocument) {
        slot = static_cast<std::size_t>(line);
        if (slot >= slots.size())
            slots.resize(slot + 1);
    } else if (level == cachePage) {
        const Line h = static_cast<Line>(slots.size() / 2);
        // No line on screen leaves one slot, which every line shares.
        slot = h > 0 ? static_cast<std::size_t>(1 + line % h + (std::abs(line - topLine) >= h ? h : 0)) : 0;
        if (line == caretLine) {
            if (caretSlot == 0 && slots[0] && slots[0]->line == line)
                slot = 0;
            else
                caretSlot = static_cast<int>(slot);
        } else if (static_cast<int>(slot) == caretSlot) {
            caretSlot = 0;
            std::swap(slots[0], slots[slot]);
        }
    } else {
        slot = line == caretLine ? 0 : 1;
    }
    SharedLayout &held = slots[slot];
    if (held && held->line == line && held->Capacity() >= maxCharacters)
        return held;
    // The slot then shares its layout with the painted row, so LinesInsertedOrRemoved has to weed
    // out doubles.
    if (SharedLayout *const drawn = FindPainted(line, maxCharacters)) {
        held = *drawn;
        return held;
    }
    if (held && held.use_count() == 1) {
        // Nobody else holds the old layout: it can serve the new line in place.
        held->ResetForLine(line, maxCharacters);
        held->subLineCount = 1;
        held->wrapWidth = noWrapWidth;
        return held;
    }
    // Either the slot was empty or something else still holds its old layout, which is left
    // untouched.
    held = std::make_shared<LaidOutLine>(line, maxCharacters);
    return held;
}

// A layout that is found moves to the end, so the front one is the least recently used and goes
// when a seventeenth line comes.
SharedLayout LayoutCache::RetrieveLong(Line line) {
    const auto found = std::find_if(longLines.begin(), longLines.end(),
                                    [line](const SharedLayout &layout) { return layout->line == line; });
    SharedLayout layout;
    if (found != longLines.end()) {
        layout = *found;
        longLines.erase(found);
    } else {
        layout = std::make_shared<LaidOutLine>(line, 0);
        layout->MakeWindowed();
        if (longLines.size() >= keptLongLines)
            longLines.erase(longLines.begin());
    }
    longLines.push_back(layout);
    return layout;
}

void LayoutCache::DropLong(Line line) noexcept {
    std::erase_if(longLines, [line](const SharedLayout &layout) { return layout->line == line; });
}

void LayoutCache::NoteTextChange(Line line, int offset, int removed, int inserted, Line linesAdded) {
    if (linesAdded != 0) {
        DropLong(line);
        return;
    }
    for (const SharedLayout &layout : longLines)
        if (layout->line == line)
            layout->NoteEdit(offset, removed, inserted);
}

void LayoutCache::KeepPainted(std::size_t row, const SharedLayout &layout) {
    // Long lines' layouts are kept apart already.
    if (level > cacheCaret || (layout && layout->Windowed()))
        return;
    // Rows skipped over stay null, which the loops over painted check for.
    if (row >= painted.size())
        painted.resize(row + 1);
    painted[row] = layout;
}

void LayoutCache::LinesInsertedOrRemoved(Line line, Line count) {
    if (count == 0)
        return;
    // Long lines' layouts follow their lines at every level.
    std::erase_if(longLines, [&](const SharedLayout &layout) {
        return count < 0 && layout->line >= line && layout->line < line - count;
    });
    for (const SharedLayout &layout : longLines)
        if (layout->line >= line)
            layout->line += count;
    if (level > cacheCaret)
        return;
    // A slot and a painted row may share a layout: each moves once.
    std::vector<LaidOutLine *> held;
    for (const std::vector<SharedLayout> *kept : {&slots, &painted})
        for (const SharedLayout &layout : *kept)
            if (layout && layout->line >= line)
                held.push_back(layout.get());
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    for (LaidOutLine *layout : held) {
        if (count < 0 && layout->line < line - count) {
            // The layout stays in its slot or row, but matches no line until it is reset for
            // another.
            layout->line = removedLine;
            layout->validity = validityInvalid;
        } else {
            layout->line += count;
            layout->LowerValidity(validityCheckTextAndStyles);
        }
    }
}

// The pointer leads into painted and holds only until that changes, so Retrieve copies the layout
// at once. Above cacheCaret painted is empty and nothing is found.
SharedLayout *LayoutCache::FindPainted(Line line, int maxCharacters) noexcept {
    for (SharedLayout &layout : painted)
        if (layout && layout->line == line && layout->Capacity() >= maxCharacters)
            return &layout;
    return nullptr;
}

} // namespace Tessera::Internal
