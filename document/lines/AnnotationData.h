// Per-line texts with styles: margin texts, annotations and end-of-line
// annotations each use one store.
#pragma once

#include <cstdint>
#include <memory>

#include "document/storage/GapVector.h"
#include "document/storage/PerLineData.h"

namespace Tessera::Internal {

// The text of one line's block with its style: one style for the whole
// text, or perCharacterStyle meaning one style byte per text byte follows.
struct LineTextBlock {
    static constexpr int perCharacterStyle = 256;

    std::int16_t style = 0;
    // 1 + the number of LF bytes in the text; 0 in a block made only to hold a style.
    std::int16_t displayLines = 0;
    std::int32_t length = 0;
    // The text bytes, a zero, then the style bytes when style is perCharacterStyle.
    std::unique_ptr<char[]> bytes;
};

// AnnotationData keeps an optional text block per line. It grows on demand
// up to the highest line written; a removed line's block goes with it, and
// the line it joins keeps its own.
class AnnotationData final : public PerLineData {
public:
    void Reset() override;
    bool HasData() const noexcept override { return blocks.Length() != 0; }
    void LineInserted(Line line) override;
    void LinesInserted(Line line, Line count) override;
    void LineRemoved(Line line) override;

    bool HoldsNothing() const noexcept { return blocks.Length() == 0; }
    bool HasStyleBytes(Line line) const noexcept;
    int SingleStyle(Line line) const noexcept;
    const char *TextOf(Line line) const noexcept;
    const unsigned char *StyleBytesOf(Line line) const noexcept;
    int TextLengthOf(Line line) const noexcept;
    int HeightOf(Line line) const noexcept;

    // Sets the line's text (zero-terminated) or clears it when text is null.
    void StoreText(Line line, const char *text);
    void StoreSingleStyle(Line line, int style);
    // Gives the line one style byte per text byte, copied from styles.
    void StoreStyleBytes(Line line, const unsigned char *styles);

private:
    void ExtendTo(Line count);
    // The line's block, creating an empty one when the line has none.
    LineTextBlock &BlockForStyle(Line line);
    void MakeRoomForStyleBytes(Line line);

    GapVector<std::unique_ptr<LineTextBlock>> blocks;
};

} // namespace Tessera::Internal
