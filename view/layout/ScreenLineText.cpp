/*
 * Picks one sub-line out of a laid-out line and describes it in indexes that start at 0 on that
 * sub-line, whatever its place in the line.
 */
#include "view/layout/ScreenLineText.h"

#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

ScreenLineText::ScreenLineText(const LaidOutLine &layout_, int subLine, const ViewSettings &viewSettings, double width_,
                               int minimumTabPixels_)
    : layout(&layout_), width(width_), height(static_cast<float>(viewSettings.lineHeight)),
      tabWidth(viewSettings.tabWidth), blobExtraWidth(viewSettings.blobExtraWidth),
      minimumTabPixels(minimumTabPixels_) {
    // A negative subLine counts as the first; one past the last starts at the end of the line.
    start = subLine <= 0 ? 0 : subLine >= layout_.subLineCount ? layout_.length : layout_.SubLineStart(subLine);
    length = layout_.subLineCount <= 1 ? layout_.length : layout_.SubLineStart(subLine + 1) - start;
}

int ScreenLineText::CountRepresentations() const {
    int count = 0;
    for (int i = 0; i < length; i++)
        if (WidthOfRepresentation(i) > 0)
            count++;
    return count;
}

const PlatformFont *ScreenLineText::FontOfCharacter(int i) const {
    // i counts from the sub-line's start, but the cells are indexed over the laid-out line.
    // Without bidiCells the result is null.
    return layout->bidiCells ? layout->bidiCells->fonts[static_cast<std::size_t>(start + i)].get() : nullptr;
}

double ScreenLineText::WidthOfRepresentation(int i) const {
    return layout->bidiCells ? layout->bidiCells->widths[static_cast<std::size_t>(start + i)] : 0.0;
}

} // namespace Tessera::Internal
