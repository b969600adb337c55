// Free functions over a TextAccessor that several lexers share: whole-line
// tests, skipping blanks and styles, copying a word, restarting a styling range
// at a safe line, finding the previous significant token and deciding whether
// a brace on the next line belongs to the current line's fold. None of them
// writes to the document.
//
// The "line end" of a line here is the position of its last byte
// (StartOfLine(line + 1) - 1); "blank" is space or tab, "white" bytes 9-13
// and space.
#pragma once

#include <cstddef>

#include "base/text/AsciiCharacters.h"
#include "document/basics/Positions.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

// A folder's running level kept within what a fold word can hold: not below
// the base and not above the largest 12-bit level number, so that deep
// nesting never spills into the white-line and header flags. Folders apply it
// where they store a level, so a restart reads back what a whole pass carries.
constexpr int LimitFoldLevel(int level) noexcept {
    return level < FoldLevelBase ? FoldLevelBase : (level > FoldLevelNumberMask ? FoldLevelNumberMask : level);
}

// What the per-character steps of a scanner would count over a run that it
// passes at once: the bytes of [from, to) that are not white, and the last of
// them (0 when none).
struct VisibleBytes {
    int count = 0;
    int last = 0;
};
[[gnu::always_inline]] inline VisibleBytes CountVisibleBytes(const TextAccessor &accessor, Position from, Position to) {
    VisibleBytes visible;
    accessor.SkipBytesWhile(from, to, [&visible](int ch) {
        if (!IsAsciiWhitespace(ch)) {
            visible.count++;
            visible.last = ch;
        }
        return true;
    });
    return visible;
}

using StylePredicate = bool (*)(int style);
using CharacterPredicate = bool (*)(int ch);

// True when only spaces and tabs come before the line end from the position
// (or a CR or LF comes first), and at or after the line end.
bool IsRestOfLineBlank(const TextAccessor &accessor, Position position);

// True when the line's first non-blank byte before its line end has a non-zero
// style equal to one of the (up to four) bytes of packedStyles.
bool LineBeginsInStyle(const TextAccessor &accessor, Line line, int packedStyles);

// First position in [start, end) whose byte is not white; end when none.
// Inline: lexers call it after most words, where a blank or two follow.
inline Position SkipWhitespace(const TextAccessor &accessor, Position start, Position end) noexcept {
    while (start < end && IsAsciiWhitespace(accessor.CharAt(start)))
        start++;
    return start;
}
// First position in [start, end) whose byte is not white and whose style fails
// the predicate; end when none.
Position SkipWhileStyle(const TextAccessor &accessor, Position start, Position end, StylePredicate predicate);
// As SkipWhileStyle, also skipping bytes with a non-zero entry in the
// 129-entry table (entry 128 stands for every byte 0x80-0xFF).
Position SkipWhileStyleOrCharClass(const TextAccessor &accessor, Position start, Position end, StylePredicate predicate,
                                   const unsigned char *classTable);

// Copy bytes from the position while the test holds; at most capacity - 1
// bytes and a NUL; return the number copied.
std::size_t CopyWordWhile(const TextAccessor &accessor, Position position, CharacterPredicate predicate, char *buffer,
                          std::size_t capacity);
// The test is made on the byte with A-Z lowered, and the lowered byte stored.
std::size_t CopyWordWhileLower(const TextAccessor &accessor, Position position, CharacterPredicate predicate,
                               char *buffer, std::size_t capacity);
std::size_t CopyWordInClassLower(const TextAccessor &accessor, Position position, const unsigned char *classTable,
                                 char *buffer, std::size_t capacity);

// Moves the start of a styling range back to a line where no multi-line
// construct was open, by the line states of the lines before it. A mask >= 0
// is tested on each earlier line; a negative mask is the two-level form (low
// byte m0 for the walk, next byte m1 for the line just before the start).
void BacktrackToSafeLine(const TextAccessor &accessor, int mask, Position &start, Position &length, int &initialStyle);

// Walks back from position - 1 over styles within [lower, upper]
// (packedBounds = upper | lower << 8). At the first style above upper, stores
// the byte and the style and returns that position; at a style below lower or
// at position 0 returns without storing.
Position FindPreviousSignificant(const TextAccessor &accessor, Position position, int packedBounds, int &character,
                                 int &style);

// When the line after the line starts (after blanks) with a '{' in the operator
// style and the line's own ending lets that brace open its fold, the brace's
// position; otherwise 0.
Position NextLineOpensBrace(const TextAccessor &accessor, Line line, int operatorStyle, int ignorableLimit,
                            int excludedStyle);

// Folders end with it: when the pass reached the document's end, the empty
// line after the final line end (which holds no character a folder visits)
// gets the base level, as in a first pass over a new document, whatever
// level it inherited when lines were joined or split.
void ResetEmptyLastLineFold(TextAccessor &accessor, Position end);

} // namespace Tessera::Internal
