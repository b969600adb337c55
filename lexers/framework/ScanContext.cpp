/*
 * Moves a cursor over a styling range and keeps the characters, the line and its end in step with
 * the position. The constructor and JumpTo can ask the document for the line, while Advance counts
 * on from there. SetState and Complete style the text behind the cursor, so the styled end marks
 * where the current token starts. Look-aheads leave the cursor alone; those across lines record in
 * lookedTo how far they read, which MarkLineReadsAhead compares with the next line start.
 */
#include "lexers/framework/ScanContext.h"

#include <algorithm>
#include <string_view>

#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/characters/CharacterPredicates.h"

namespace Tessera::Internal {

ScanContext::ScanContext(Position start, Position length, int initialStyle, TextAccessor &accessor_)
    : accessor(accessor_) {
    LexerDocument &document = accessor.Document();
    const Position documentLength = accessor.Length();
    endPosition = start + length;
    // The scan passes whole characters: a range that ends inside the
    // document's last character is styled to the document end, and its last
    // line is then finished as in a range that ends there.
    constexpr Position LongestCharacter = 4;
    // In a 10-byte text whose last character takes bytes 8 and 9, a range ending at 9 is extended
    // to 10, and the next test makes it 11.
    if (endPosition < documentLength && documentLength - endPosition < LongestCharacter) {
        const Position lastCharacter = document.MoveByCharacters(documentLength, -1);
        if (lastCharacter >= 0 && lastCharacter < endPosition)
            endPosition = documentLength;
    }
    if (endPosition == documentLength)
        endPosition++;
    currentLine = document.LineOfPosition(start);
    lastLine = document.LineOfPosition(documentLength);
    multiByte = accessor.EncodingKind() == EncodingDoubleByte;
    state = initialStyle;
    width = 1;
    nextWidth = 1;
    accessor.StartStylingAt(start);
    nextLineStart = accessor.StartOfLine(currentLine + 1);
    currentPosition = start;
    atLineStart = accessor.StartOfLine(currentLine) == start;
    // At a line start after the first, the previous character is the line
    // end before it, as a pass from an earlier line has it.
    previousChar = atLineStart && start > 0 ? accessor.CharAt(start - 1) : 0;
    ReadCurrentAndNext();
    ComputeAtLineEnd();
}

void ScanContext::ReadCurrentAndNext() {
    // The current character is read first, as its width tells where the next one starts.
    currentChar = CharacterAt(currentPosition, width);
    nextChar = CharacterAt(currentPosition + width, nextWidth);
}

// Leaves currentPosition as it is, so More stays false; atLineEnd is set so that loops running to
// a line end stop.
void ScanContext::StayAtEnd() noexcept {
    previousChar = 0;
    currentChar = 0;
    nextChar = 0;
    atLineStart = false;
    atLineEnd = true;
}

void ScanContext::Advance(int count) {
    for (int i = 0; i < count; i++)
        Advance();
}

void ScanContext::AdvanceAndSetState(int newState) {
    Advance();
    SetState(newState);
}

// The state is not touched: text from the new position is styled with the one in force until the
// caller changes it.
bool ScanContext::JumpTo(Position position) {
    if (position < accessor.StyledEnd())
        accessor.StartStylingAt(position);
    const Line previousLine = currentLine;
    // A jump forward within the current line keeps the line; only other
    // jumps ask the document.
    if (position < currentPosition || position >= nextLineStart || currentPosition >= nextLineStart) {
        LexerDocument &document = accessor.Document();
        currentLine = document.LineOfPosition(position);
        nextLineStart = accessor.StartOfLine(currentLine + 1);
    }
    currentPosition = position;
    previousChar = 0;
    ReadCurrentAndNext();
    ComputeAtLineEnd();
    return currentLine != previousLine;
}

bool ScanContext::MatchesLowerWord(const char *word) const noexcept {
    if (word[0] == '\0')
        return true;
    // ORing 0x20 folds 'T' to 't', but also '_' (0x5F) to 0x7F, so a word holding '_' does not
    // match.
    if ((currentChar | 0x20) != static_cast<unsigned char>(word[0]))
        return false;
    if (word[1] == '\0')
        return true;
    if ((nextChar | 0x20) != static_cast<unsigned char>(word[1]))
        return false;
    Position position = currentPosition + 2;
    for (const char *p = word + 2; *p; p++, position++) {
        if ((accessor.CharAt(position) | 0x20) != static_cast<unsigned char>(*p))
            return false;
    }
    return true;
}

int ScanContext::NextNonBlank(bool skipCurrent) const noexcept {
    if (!skipCurrent && !IsAsciiWhitespace(currentChar))
        return currentChar;
    if (!IsAsciiWhitespace(nextChar)) {
        // When the next character starts the next line, this position equals nextLineStart, and
        // MarkLineReadsAhead then reports the line as dependent on later text.
        lookedTo = std::max(lookedTo, currentPosition + width);
        return nextChar;
    }
    Position at = 0;
    return NextNonBlankFrom(currentPosition + width + nextWidth, at);
}

int ScanContext::NextNonBlankFrom(Position position, Position &at) const noexcept {
    const Position length = accessor.Length();
    at = SkipWhitespace(accessor, position, length);
    // Recorded even when only blanks remain, since text added after them would change the answer.
    lookedTo = std::max(lookedTo, at);
    return at < length ? accessor.CharAt(at) : 0;
}

int ScanContext::NextNonBlankOnLineAt(Position &position, bool skipCurrent) const noexcept {
    if (!skipCurrent && !IsAsciiWhitespace(currentChar) && currentPosition < nextLineStart) {
        position = currentPosition;
        return currentChar;
    }
    // Byte positions from here on; the next character starts one character on.
    Position p = currentPosition + width;
    // nextChar may already belong to the next line, so its position is checked as well.
    if (!IsAsciiWhitespace(nextChar) && p < nextLineStart) {
        position = p;
        return nextChar;
    }
    for (p += nextWidth; p < nextLineStart; p++) {
        const int ch = accessor.CharAt(p);
        if (!IsAsciiWhitespace(ch)) {
            position = p;
            // A look within the line, which may pass a long run of blanks.
            lookedTo = std::max(lookedTo, p);
            return ch;
        }
    }
    position = nextLineStart;
    // One less than nextLineStart, so that a blank rest of the line does not count as reading
    // ahead.
    lookedTo = std::max(lookedTo, nextLineStart - 1);
    return 0;
}

int ScanContext::NextNonBlankOnLine(bool skipCurrent) const noexcept {
    Position position = 0;
    return NextNonBlankOnLineAt(position, skipCurrent);
}

bool HighlightTaskMarker(ScanContext &context, int &visible, int visibleAtStart, int taskStyle) {
    if (visible != 0) {
        // With visibleAtStart 2, a word may start while visible is at most 5; a line's first
        // visible character skips both tests.
        if (visible > visibleAtStart + 3)
            return false;
        const int previous = context.previousChar;
        if (previous > 32 && previous != '!' && previous != '#' && previous != '*' && previous != '/')
            return false;
    }
    if (!IsAsciiUpper(context.currentChar) || !IsAsciiUpper(context.nextChar))
        return false;
    TextAccessor &accessor = context.accessor;
    Position position = context.currentPosition + 2;
    while (IsAsciiUpper(accessor.CharAt(position)))
        position++;
    const Position runLength = position - context.currentPosition;
    const int after = accessor.CharAt(position);
    // Any run of capitals before ':' or '(' qualifies, as in "BUG:"; before a blank only the words
    // listed below do.
    bool marker = after == ':' || after == '(';
    if (!marker && runLength >= 3 && runLength <= 15 && after <= 32) {
        char run[8] = {};
        accessor.CopyRange(context.currentPosition, position, run, sizeof(run));
        const std::string_view word(run);
        marker = word == "TODO" || word == "FIXME" || word == "NOTE" || word == "XXX" || word == "TBD" ||
                 word.starts_with("NOLINT");
    }
    visible += static_cast<int>(runLength);
    const int oldState = context.state;
    // Styles the comment text before the run with the old state, so that the run alone is the next
    // token.
    context.SetState(taskStyle);
    context.Advance(static_cast<int>(runLength));
    // SetState gives the run the task style; ChangeState drops that style unused, and the run
    // stays comment text.
    if (marker)
        context.SetState(oldState);
    else
        context.ChangeState(oldState);
    return true;
}

} // namespace Tessera::Internal
