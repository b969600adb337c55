// The document as the lexers see it: read access to text and style bytes and
// write access to styles, fold levels and line states. A colouriser or folder
// gets this interface with every call and never changes the text through it.
// The document object implements it; nothing else in the lexers knows the
// document's concrete type.
#pragma once

#include <limits>

#include "document/basics/Positions.h"
#include "document/lexing/ResumeState.h"
#include "document/storage/SplitTextView.h"
#include "document/text/TextEncoding.h"

namespace Tessera::Internal {

class LexerDocument {
public:
    // 2 for this version of the interface.
    virtual int InterfaceVersion() = 0;
    // Records an error status on the document (the component's error status).
    virtual void ReportErrorStatus(int status) = 0;
    virtual Position TextLength() = 0;
    // Fills views of the text bytes and of the style bytes. Four zero bytes
    // follow the end of both, so reads up to three past the length give 0.
    virtual void GetTextAndStyleViews(SplitTextView *textView, SplitTextView *styleView) = 0;
    // The stored style byte of the position (0-255).
    virtual int StyleAtPosition(Position position) = 0;
    // The line holding the position; positions at or after the last line's
    // start give the last line.
    virtual Line LineOfPosition(Position position) = 0;
    // The position of the line's first byte; 0 for a negative line, the text
    // length for a line at or beyond the line count.
    virtual Position StartOfLine(Line line) = 0;
    // The whole 32-bit fold value of the line; 0x400 beyond the stored lines.
    virtual int FoldLevelOfLine(Line line) = 0;
    // Stores the fold value; returns the previous one.
    virtual int SetFoldLevelOfLine(Line line, int level) = 0;
    // The lexer's state word of the line; 0 when never set.
    virtual int LineStateOfLine(Line line) = 0;
    // Stores the state word; returns the previous one.
    virtual int SetLineStateOfLine(Line line, int state) = 0;
    // Marks whether what the lexer gave the line (styles or state) depends on
    // text after the line's end, which it looked at to decide: a restyle that
    // begins at a later line begins at the first line of an unbroken run of
    // marked lines just before it.
    virtual void SetLineReadsAhead(Line line, bool readsAhead) = 0;
    // Sets the styling position (the styled-to position); nothing else.
    virtual void BeginStylingAt(Position position) = 0;
    // Sets length style bytes from the styling position and advances it;
    // false without effect for length <= 0, without style bytes, or while
    // another style write is running.
    virtual bool FillStyle(Position length, int style) = 0;
    // The same with the style bytes taken from an array.
    virtual bool WriteStyles(Position length, const unsigned char *styles) = 0;
    // Makes an indicator the current one for FillIndicatorRange.
    virtual void SelectIndicator(int indicator) = 0;
    virtual void FillIndicatorRange(Position position, int value, Position length) = 0;
    // Tells the document's observers that lexer state changed over [start, end).
    virtual void NotifyLexerStateChanged(Position start, Position end) = 0;
    // Utf8CodePage for UTF-8, a double-byte code page, or 0 for single-byte text.
    virtual int DocumentCodePage() = 0;
    // True when the document has a double-byte code page and the byte leads a pair.
    virtual bool IsLeadByte(unsigned char byte) = 0;
    // The whole text as one NUL-terminated block.
    virtual const char *ContiguousText() = 0;
    // Columns covered by the line's leading spaces and tabs.
    virtual Column LineIndentationColumns(Line line) = 0;
    // The position just after the line's last byte before its line end; 0 for
    // a negative line.
    virtual Position EndOfLine(Line line) = 0;
    // The position count characters away, or -1 when a step cannot be made.
    virtual Position MoveByCharacters(Position position, Position count) = 0;
    // The character at the position decoded by the code page, its byte width
    // stored through width when that is not null.
    virtual int DecodeCharacterAt(Position position, int *width) = 0;
    // The character class of a character value (0 blank, 1 line end,
    // 2 punctuation, 3 word, 4 CJK word).
    virtual int CharacterClassOf(int character) = 0;
    // StartOfLine of the count lines from `line` into starts: one call for
    // the many lines a scan passes. Added last, so that the slots above keep
    // their places; a document without a faster way asks line by line.
    virtual void CopyLineStarts(Line line, Line count, Position *starts) {
        for (Line i = 0; i < count; i++)
            starts[i] = StartOfLine(line + i);
    }
    // Places inside lines where the lexer can take up its work again (added
    // after the slots above, which keep their places). A colouriser marks
    // such a place only where nothing it styled before it depended on the
    // text from it on; the folder that runs after it gives the places it
    // passes its own part. The document keeps the places of long lines and
    // resumes styling at one rather than at the line's start. A document
    // that keeps none ignores the marks and has none to give. True when the
    // document keeps what the colouriser would style from the place on (it
    // was there before with this state): the colouriser may end its pass
    // there, leaving nothing it would write at a range's end. How far apart
    // the places lie and where a restart takes one: ResumeDistances.h.
    static constexpr Position NoResumePoint = std::numeric_limits<Position>::max();
    virtual bool MarkResumePoint(Position, const ResumeState &) { return false; }
    // The state marked at the position (state may be null, to ask whether
    // one is kept); false when none is kept there.
    virtual bool ResumeStateAt(Position, ResumeState *) { return false; }
    // The first kept place after the position; none: NoResumePoint.
    virtual Position NextResumePoint(Position) { return NoResumePoint; }
    // The folder's part at a kept place it passes, and what it kept there
    // (false when none: the folder has not passed the place since it was
    // marked).
    virtual void MarkFoldResumeState(Position, const FoldResumeState &) {}
    virtual bool FoldResumeStateAt(Position, FoldResumeState *) { return false; }

protected:
    // Lexers never own or delete the document.
    ~LexerDocument() = default;
};

} // namespace Tessera::Internal
