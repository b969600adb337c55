// Line text blocks per line.
#include "document/lines/AnnotationData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Tessera::Internal {

namespace {

// Allocates a zeroed block; the caller copies the text in and sets displayLines. With styles and a
// length of 3 it takes 8 bytes: text at 0 to 2, the zero at 3, styles at 4 to 6 and one more at 7.
// The style number and the room for style bytes are chosen separately, so callers must keep them
// in step.
std::unique_ptr<LineTextBlock> MakeBlock(int style, std::size_t length, bool withStyles) {
    auto block = std::make_unique<LineTextBlock>();
    block->style = static_cast<std::int16_t>(style);
    block->length = static_cast<std::int32_t>(length);
    // Zero-filled, with a zero after the text so that the text is also
    // terminated (and a block always has a text pointer); style bytes follow,
    // with at least one so that an empty text still has a first style.
    block->bytes = std::make_unique<char[]>(withStyles ? 2 * length + 2 : length + 1);
    return block;
}

} // namespace

void AnnotationData::Reset() {
    blocks.EraseRange(0, blocks.Length());
}

// Count is a number of entries, so a caller about to write a line asks for line + 1. New entries
// are null, and a longer store is left as it is.
void AnnotationData::ExtendTo(Line count) {
    if (blocks.Length() < count)
        blocks.InsertFill(blocks.Length(), count - blocks.Length(), nullptr);
}

void AnnotationData::LineInserted(Line line) {
    LinesInserted(line, 1);
}

void AnnotationData::LinesInserted(Line line, Line count) {
    if (!HasData() || count <= 0 || line < 0)
        return;
    ExtendTo(line);
    blocks.InsertFill(line, count, nullptr);
}

void AnnotationData::LineRemoved(Line line) {
    // The removed line joins the line before, which keeps its own block: the
    // removed line's block goes with it.
    if (line >= 1 && line < blocks.Length())
        blocks.EraseRange(line, 1);
}

bool AnnotationData::HasStyleBytes(Line line) const noexcept {
    const LineTextBlock *block = blocks.ElementAt(line);
    return block && block->style == LineTextBlock::perCharacterStyle;
}

int AnnotationData::SingleStyle(Line line) const noexcept {
    const LineTextBlock *block = blocks.ElementAt(line);
    return block ? block->style : 0;
}

// The store keeps ownership. The pointer dies when the line's block is replaced, which storing
// styles can do as well as storing text. A block made only for a style gives an empty text, not
// null.
const char *AnnotationData::TextOf(Line line) const noexcept {
    const LineTextBlock *block = blocks.ElementAt(line);
    return block ? block->bytes.get() : nullptr;
}

const unsigned char *AnnotationData::StyleBytesOf(Line line) const noexcept {
    const LineTextBlock *block = blocks.ElementAt(line);
    if (!block || block->style != LineTextBlock::perCharacterStyle)
        return nullptr;
    // The style bytes begin after the text and its zero, hence length + 1.
    return reinterpret_cast<const unsigned char *>(block->bytes.get() + block->length + 1);
}

int AnnotationData::TextLengthOf(Line line) const noexcept {
    const LineTextBlock *block = blocks.ElementAt(line);
    return block ? block->length : 0;
}

int AnnotationData::HeightOf(Line line) const noexcept {
    const LineTextBlock *block = blocks.ElementAt(line);
    return block ? block->displayLines : 0;
}

void AnnotationData::StoreText(Line line, const char *text) {
    if (!text) {
        // Clearing drops the line's style along with its text but keeps the entry, so HasData
        // stays true.
        if (line >= 0 && line < blocks.Length())
            blocks.SetElementAt(line, nullptr);
        return;
    }
    if (line < 0)
        return;
    ExtendTo(line + 1);
    const std::size_t length = std::strlen(text);
    // Checked before the old block is touched, so a text that is refused leaves the line's present
    // one in place.
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2))
        throw std::length_error("AnnotationData: text too long");
    const LineTextBlock *old = blocks.ElementAt(line);
    // The new text takes over the style number. Under perCharacterStyle the old style bytes are
    // not carried over: they belonged to the old text, and the new ones start at 0.
    const int style = old ? old->style : 0;
    const bool withStyles = style == LineTextBlock::perCharacterStyle;
    std::unique_ptr<LineTextBlock> block = MakeBlock(style, length, withStyles);
    std::memcpy(block->bytes.get(), text, length);
    // Heights beyond the 16-bit field are held at its maximum rather than wrapping negative.
    const std::ptrdiff_t lines = 1 + std::count(text, text + length, '\n');
    block->displayLines =
        static_cast<std::int16_t>(std::min<std::ptrdiff_t>(lines, std::numeric_limits<std::int16_t>::max()));
    // This frees the block that old points to, so old must not be used from here on.
    blocks.SetElementAt(line, std::move(block));
}

LineTextBlock &AnnotationData::BlockForStyle(Line line) {
    ExtendTo(line + 1);
    if (!blocks.ElementAt(line))
        blocks.SetElementAt(line, MakeBlock(0, 0, false));
    return *blocks.ElementAt(line);
}

// Needs a line that already has a block. It swaps in a larger copy with zeroed style bytes and
// leaves the style number to the caller. References to the earlier block are dead afterwards.
void AnnotationData::MakeRoomForStyleBytes(Line line) {
    const LineTextBlock &old = *blocks.ElementAt(line);
    if (old.style == LineTextBlock::perCharacterStyle)
        return;
    std::unique_ptr<LineTextBlock> block = MakeBlock(old.style, static_cast<std::size_t>(old.length), true);
    block->displayLines = old.displayLines;
    std::memcpy(block->bytes.get(), old.bytes.get(), static_cast<std::size_t>(old.length));
    blocks.SetElementAt(line, std::move(block));
}

void AnnotationData::StoreSingleStyle(Line line, int style) {
    if (line < 0)
        return;
    BlockForStyle(line);
    // A block marked for per-character styles must carry them: they start at 0.
    if (static_cast<std::int16_t>(style) == LineTextBlock::perCharacterStyle)
        MakeRoomForStyleBytes(line);
    // The block is looked up again because MakeRoomForStyleBytes may have replaced it.
    blocks.ElementAt(line)->style = static_cast<std::int16_t>(style);
}

void AnnotationData::StoreStyleBytes(Line line, const unsigned char *styles) {
    if (line < 0)
        return;
    BlockForStyle(line);
    MakeRoomForStyleBytes(line);
    LineTextBlock &block = *blocks.ElementAt(line);
    block.style = LineTextBlock::perCharacterStyle;
    // The array must hold at least as many bytes as the line's text. With null, the style bytes
    // stay as they were: zeros in a block just enlarged, the earlier styles otherwise.
    if (styles)
        std::memcpy(block.bytes.get() + block.length + 1, styles, static_cast<std::size_t>(block.length));
}

} // namespace Tessera::Internal
