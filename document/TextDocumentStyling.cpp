// Style bytes, fold levels, line states and lexer indicators written through
// the document, with the notices that tell the observers about them.
#include "document/TextDocument.h"

#include <algorithm>
#include <cassert>

#include "document/ScopedFlag.h"
#include "document/lines/FoldLevelData.h"
#include "document/lines/LineStateData.h"
#include "document/storage/DecorationSet.h"

namespace Tessera::Internal {

// The cast keeps styles above 127 positive where plain char is signed: byte 0xC8 comes back as
// 200, not -56.
int TextDocument::StyleAtPosition(Position position) {
    return static_cast<unsigned char>(storage.StyleByteAt(position));
}

// The next FillStyle or WriteStyles begins here, and each of them moves the position on, so
// consecutive runs need no further call. The position is stored as given, without clamping.
void TextDocument::BeginStylingAt(Position position) {
    styledTo = position;
}

bool TextDocument::FillStyle(Position length, int style) {
    if (length <= 0 || styleWriteGuard != 0 || !storage.HasStyles())
        return false;
    // Held until the observers have been told as well: an observer that tries to write styles from
    // the notice gets false, and StyleUpToUnlessStyling does nothing meanwhile.
    ScopedFlag scope(styleWriteGuard);
    FinishStyleWrite(storage.FillStyles(styledTo, length, static_cast<char>(style)), length);
    return true;
}

bool TextDocument::WriteStyles(Position length, const unsigned char *styles) {
    if (length <= 0 || styleWriteGuard != 0 || !storage.HasStyles())
        return false;
    ScopedFlag scope(styleWriteGuard);
    FinishStyleWrite(storage.WriteStyles(styledTo, length, reinterpret_cast<const char *>(styles)), length);
    return true;
}

// The styled-to position moves by the whole length even when no byte differed, while the notice
// covers the changed span alone. With styledTo 100, length 20 and a span of 105 to 110, styledTo
// becomes 120 and observers hear of 5 bytes at 105.
void TextDocument::FinishStyleWrite(ChangedSpan span, Position length) {
    styledTo = AddSaturated(styledTo, length);
    bytesStyled = AddSaturated(bytesStyled, length);
    // StyleUntilKeptStylesHold compares this end with a line start to tell whether the lines
    // before a restart came out as they were.
    if (span.end > span.first)
        styleChangeEnd = std::max(styleChangeEnd, span.end);
    if (span.end > span.first)
        TellObservers({.flags = CHG_STYLE | CHG_BY_USER, .position = span.first, .length = span.end - span.first});
}

int TextDocument::FoldLevelOfLine(Line line) {
    return foldLevels->LevelAt(line);
}

int TextDocument::SetFoldLevelOfLine(Line line, int level) {
    CheckLineStoresHoldEveryLine();
    int previous;
    // A level already held is replaced directly; otherwise SetLevel gets the line count too.
    // Either way previous receives the old level, which decides whether there is a change to note.
    if (!foldLevels->ReplaceHeldLevel(line, level, previous))
        previous = foldLevels->SetLevel(line, level, storage.LineCount());
    // The comparison must come first, since NoteLineValueChanged records the line as changed even
    // when there are no observers.
    if (previous != level && NoteLineValueChanged(line))
        TellObservers({.flags = CHG_FOLD_LEVEL | CHG_MARKER,
                       .position = storage.StartOfLine(line),
                       .line = line,
                       .foldLevelNow = level,
                       .foldLevelBefore = previous});
    return previous;
}

int TextDocument::LineStateOfLine(Line line) {
    return lineStates->StateAt(line);
}

int TextDocument::SetLineStateOfLine(Line line, int state) {
    CheckLineStoresHoldEveryLine();
    int previous;
    if (!lineStates->ReplaceHeldState(line, state, previous))
        previous = lineStates->SetState(line, state, storage.LineCount());
    if (previous != state && NoteLineValueChanged(line))
        TellObservers({.flags = CHG_LINE_STATE, .position = storage.StartOfLine(line), .line = line});
    return previous;
}

// Lexers store a state and a fold level for every line they pass: the notice,
// with its line start, is made only when someone hears it.
bool TextDocument::NoteLineValueChanged(Line line) noexcept {
    styleChangeEndLine = std::max(styleChangeEndLine, line + 1);
    return !observers.empty();
}

void TextDocument::CheckLineStoresHoldEveryLine() const {
#ifndef NDEBUG
    // A store holds either nothing or one entry more than there are lines: 0 or 11 for a document
    // of 10 lines.
    const Line held = storage.LineCount() + 1;
    assert(foldLevels->HeldLines() == 0 || foldLevels->HeldLines() == held);
    assert(lineStates->HeldLines() == 0 || lineStates->HeldLines() == held);
#endif
}

// A marked line makes RestartLineOfStyling step back over it when styling resumes just below.
void TextDocument::SetLineReadsAhead(Line line, bool readsAhead) {
    lineStates->SetReadsAhead(line, readsAhead, storage.LineCount());
}

void TextDocument::SelectIndicator(int indicator) {
    decorations->SelectIndicator(indicator);
}

void TextDocument::FillIndicatorRange(Position position, int value, Position length) {
    const PaintResult result = decorations->PaintRange(position, value, length);
    if (result.changed) {
        TellObservers({.flags = CHG_INDICATOR | CHG_BY_USER, .position = result.position, .length = result.length});
    }
}

void TextDocument::NotifyLexerStateChanged(Position start, Position end) {
    start = ClampPosition(start);
    // An end before the start gives an empty range: 50 and 30 are reported as length 0 at 50.
    TellObservers(
        {.flags = CHG_LEXER_STATE, .position = start, .length = std::max<Position>(ClampPosition(end) - start, 0)});
}

} // namespace Tessera::Internal
