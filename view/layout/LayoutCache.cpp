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

void LayoutCache::ReleaseAll() {
    validityCeiling = validityInvalid;
    caretSlot = -1;
    slots.clear();
    painted.clear();
}

void LayoutCache::Invalidate(int validity) {
    if (validity >= validityCeiling)
        return;
    validityCeiling = validity;
    for (const SharedLayout &layout : slots)
        if (layout)
            layout->LowerValidity(validity);
    for (const SharedLayout &layout : painted)
        if (layout)
            layout->LowerValidity(validity);
}

void LayoutCache::Resize(Line linesOnScreen, Line linesInDocument) {
    std::size_t size = 2;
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
                                   Line linesInDocument, Line topLine) {
    Resize(linesOnScreen, linesInDocument);
    if (styleClock_ != styleClock) {
        Invalidate(validityCheckTextAndStyles);
        styleClock = styleClock_;
    }
    validityCeiling = validityLines;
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
    held = std::make_shared<LaidOutLine>(line, maxCharacters);
    return held;
}

void LayoutCache::KeepPainted(std::size_t row, const SharedLayout &layout) {
    if (level > cacheCaret)
        return;
    if (row >= painted.size())
        painted.resize(row + 1);
    painted[row] = layout;
}

void LayoutCache::LinesInsertedOrRemoved(Line line, Line count) {
    if (count == 0 || level > cacheCaret)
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
            layout->line = removedLine;
            layout->validity = validityInvalid;
        } else {
            layout->line += count;
            layout->LowerValidity(validityCheckTextAndStyles);
        }
    }
}

SharedLayout *LayoutCache::FindPainted(Line line, int maxCharacters) noexcept {
    for (SharedLayout &layout : painted)
        if (layout && layout->line == line && layout->Capacity() >= maxCharacters)
            return &layout;
    return nullptr;
}

} // namespace Tessera::Internal
