// The cursor every state-machine colouriser walks its range with, through
// StateScanner: the current, previous and next character, the current line
// and whether the position is at a line start or end, and the current state
// (the style the text since the styled end will get). A colouriser is a loop
// of Advance with a switch on state; SetState styles the text so far with the
// old state. nextLineStart, which many rules read, comes from the accessor's
// run of line starts, so a line step makes no call into the document.
#pragma once

#include <cstddef>

#include "document/basics/Positions.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

class ScanContext {
public:
    ScanContext(Position start, Position length, int initialStyle, TextAccessor &accessor);
    ScanContext(const ScanContext &) = delete;
    ScanContext &operator=(const ScanContext &) = delete;

    bool More() const noexcept { return currentPosition < endPosition; }
    // Ends the range at the current position: the loop stops there.
    void EndHere() noexcept { endPosition = currentPosition; }
    // One character forward; harmless at or past the end. Inline: it runs
    // once per character of every colourised range.
    void Advance() {
        if (currentPosition < endPosition) {
            atLineStart = atLineEnd;
            if (atLineEnd)
                StartNextLine();
            previousChar = currentChar;
            currentChar = nextChar;
            currentPosition += width;
            width = nextWidth;
            nextChar = CharacterAt(currentPosition + width, nextWidth);
            atLineEnd = currentPosition >= lineEndAt;
        } else {
            StayAtEnd();
        }
    }
    // count characters forward.
    void Advance(int count);

    // Styles the text up to (not including) the current character with the
    // state in force, then switches to the new state.
    void SetState(int newState) {
        accessor.StyleUpTo(currentPosition, state);
        state = newState;
    }
    // Advance, then SetState: the character just passed gets the old state.
    void AdvanceAndSetState(int newState);
    // Reclassifies the text since the styled end without styling anything.
    void ChangeState(int newState) noexcept { state = newState; }
    // Styles what remains up to the current position with the current state.
    void Complete() { accessor.StyleUpTo(currentPosition, state); }

    // The byte n positions from the current one.
    int CharAtOffset(Position n) const noexcept { return accessor.CharAt(currentPosition + n); }
    // The length of the current token: current position - styled end.
    Position TokenLength() const noexcept { return currentPosition - accessor.StyledEnd(); }
    // The text of the current token, [styled end, current position).
    void CopyToken(char *buffer, std::size_t capacity) const noexcept {
        accessor.CopyRange(accessor.StyledEnd(), currentPosition, buffer, capacity);
    }
    void CopyTokenLower(char *buffer, std::size_t capacity) const noexcept {
        accessor.CopyRangeLower(accessor.StyledEnd(), currentPosition, buffer, capacity);
    }

    // Moves to any position; a position before the styled end restarts styling
    // there. True when the line changed.
    bool JumpTo(Position position);

    // Whether the bytes from the current position equal the word exactly
    // (an empty word matches).
    bool StartsWith(const char *word) const noexcept { return accessor.MatchesAt(currentPosition, word); }
    // Whether the text from the current character, each byte ORed with 0x20,
    // equals the lower-case word.
    bool MatchesLowerWord(const char *word) const noexcept;

    // The first character that is not a blank (bytes 9-13 and space), from the
    // current one (or the next when skipCurrent), across lines; 0 at the end.
    // The look-ahead across lines is recorded in lookedTo.
    int NextNonBlank(bool skipCurrent) const noexcept;
    // The same from any position, also giving the character's position (the
    // text length when none).
    int NextNonBlankFrom(Position position, Position &at) const noexcept;
    // The same limited to the current line: 0 when only blanks remain on it.
    int NextNonBlankOnLine(bool skipCurrent) const noexcept;
    // As NextNonBlankOnLine, also giving the character's position (the next
    // line start when none).
    int NextNonBlankOnLineAt(Position &position, bool skipCurrent) const noexcept;

    TextAccessor &accessor;
    // start + length, plus 1 when that is the document length, so that a last
    // line without a line end still gets a step at its end.
    Position endPosition = 0;
    Position currentPosition = 0;
    Line currentLine = 0;
    Line lastLine = 0;
    Position nextLineStart = 0;
    // True for a double-byte code page: characters are decoded by the document.
    bool multiByte = false;
    bool atLineStart = false;
    bool atLineEnd = false;
    int state = 0;
    int previousChar = 0;
    int currentChar = 0;
    int nextChar = 0;
    int width = 1;
    int nextWidth = 1;
    // The furthest byte the look-ahead across lines has read: a line that ends
    // before it depends on the text after it (see LexerDocument::SetLineReadsAhead).
    mutable Position lookedTo = 0;

    // The last position a character-by-character walk reaches from the
    // current one while the character after it passes the test, staying on
    // the current line and before the range's last position. Only where a
    // character is one byte (not multiByte).
    template <typename Test>
    [[gnu::always_inline]] Position LastOfRunOnLine(Test test) const {
        const Position cap = lineEndAt < endPosition - 1 ? lineEndAt : endPosition - 1;
        if (currentPosition >= cap)
            return currentPosition;
        return accessor.SkipRunWhile(currentPosition + 1, cap + 1, test) - 1;
    }
    // Moves forward to a later position of the current line, not past its
    // last byte nor the range's last position, where a character is one
    // byte: what Advance would leave there, with no line passed.
    void MoveOnLine(Position to) noexcept {
        previousChar = accessor.CharAt(to - 1);
        currentChar = accessor.CharAt(to);
        nextChar = accessor.CharAt(to + 1);
        currentPosition = to;
        atLineStart = false;
        atLineEnd = currentPosition >= lineEndAt;
    }

    // Whether the position has reached the current line's last position.
    // atLineEnd holds too where a rule stepped up to the range's end inside
    // a line (so that its loops stop there), which ends no line.
    bool ReachedLineEnd() const noexcept { return currentPosition >= lineEndAt; }

    // At the current line's end: tells the document whether the look-ahead
    // read past it.
    void MarkLineReadsAhead() const { accessor.Document().SetLineReadsAhead(currentLine, lookedTo >= nextLineStart); }

private:
    // The character at the position with its width; 0 at or past the end.
    // A byte below 0x80 is a whole character in every supported encoding, so
    // only other bytes of a double-byte document are decoded.
    int CharacterAt(Position position, int &characterWidth) const {
        return accessor.CharacterAt(position, characterWidth);
    }
    // Places the current line's last position (lineEndAt) from currentLine
    // and nextLineStart.
    void PlaceLineEnd() noexcept { lineEndAt = currentLine >= lastLine ? nextLineStart : nextLineStart - 1; }
    // PlaceLineEnd, then sets atLineEnd.
    void ComputeAtLineEnd() noexcept {
        PlaceLineEnd();
        atLineEnd = currentPosition >= lineEndAt;
    }
    // Inline: the line starts come from the accessor's run of them, so the
    // step to the next line is a few instructions without a call.
    void StartNextLine() {
        currentLine++;
        nextLineStart = accessor.StartOfLine(currentLine + 1);
        PlaceLineEnd();
    }
    void StayAtEnd() noexcept;

    // The position from which atLineEnd holds on the current line: its last
    // byte, or the document end on the last line.
    Position lineEndAt = 0;
    void ReadCurrentAndNext();
};

// Styles a task word such as TODO at the start of a comment with the task
// style. Called while in a comment state with the current character as a
// candidate; visible counts the visible characters of the line so far. True
// when the context moved over a run of capitals (the caller then continues its
// loop without advancing); false leaves the context untouched.
bool HighlightTaskMarker(ScanContext &context, int &visible, int visibleAtStart, int taskStyle);

} // namespace Tessera::Internal
