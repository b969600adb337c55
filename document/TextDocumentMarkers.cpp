// Markers, fold structure queries, margin texts, annotations and end-of-line
// annotations of the document, with the notices that tell the observers.
#include "document/TextDocument.h"

#include <algorithm>
#include <cassert>

#include "document/lines/AnnotationData.h"
#include "document/lines/FoldLevelData.h"
#include "document/lines/MarkerData.h"

namespace Tessera::Internal {

namespace {

constexpr int changeHistoryShift = 21;
constexpr int whiteFlag = 0x1000;

constexpr int LevelNumber(int level) noexcept {
    return level & FoldLevelData::numberMask;
}

constexpr bool IsWhite(int level) noexcept {
    return (level & whiteFlag) != 0;
}

constexpr bool IsHeader(int level) noexcept {
    return (level & FoldLevelData::headerFlag) != 0;
}

LineTextWithStyles LineTextOf(const AnnotationData &store, Line line) {
    LineTextWithStyles result;
    result.length = store.TextLengthOf(line);
    result.text = store.TextOf(line);
    result.multipleStyles = store.HasStyleBytes(line);
    result.style = result.multipleStyles ? LineTextWithStyles::perByteStyles : store.SingleStyle(line);
    result.styles = result.multipleStyles ? store.StyleBytesOf(line) : nullptr;
    return result;
}

// A notice about one line's markers or texts: the line's start and the line
// (position 0 for line -1, which stands for "some line"); an annotation's
// change of height in its own word.
void TellLineChanged(TextDocument &document, int flags, Line line, Line annotationLinesAdded = 0) {
    document.TellModified({.flags = flags,
                           .position = line < 0 ? 0 : document.StartOfLine(line),
                           .line = line,
                           .annotationLinesAdded = annotationLinesAdded});
}

} // namespace

bool TextDocument::MarginTextLineAccepted(Line line) const {
    // Margin texts may be set ahead for lines the text does not have yet,
    // but not so far ahead that the store would grow by gigabytes.
    return line >= 0 && line - storage.LineCount() < marginTextLinesAhead;
}

unsigned int TextDocument::MarkerMaskOfLine(Line line, bool withChangeHistory) const {
    const unsigned int mask = markers->MarkMaskOfLine(line);
    if (!withChangeHistory || line < 0 || line >= storage.LineCount())
        return mask;
    return mask | (ChangeMarksOfLine(line) << changeHistoryShift);
}

unsigned int TextDocument::ChangeMarksOfLine(Line line) const {
    const Position lineStart = storage.StartOfLine(line);
    const Position nextLineStart = storage.StartOfLine(line + 1);
    const std::uint64_t version = storage.ChangeMarksVersion();
    // A paint asks about a line once for each of its rows and each part
    // drawn: a line of many changes is walked once while its marks stand.
    if (lineChangeMarks.version == version && lineChangeMarks.line == line && lineChangeMarks.lineStart == lineStart &&
        lineChangeMarks.nextLineStart == nextLineStart)
        return lineChangeMarks.bits;
    changeMarkWalks++;
    unsigned int history = 0;
    Position steps = 0;
    // Every run of inserted text that lies in the line, from its start up to
    // the start of the next line.
    for (Position position = lineStart; position < nextLineStart; steps++) {
        const int edition = storage.ChangeEditionAt(position);
        if (edition > 0)
            history |= 1u << ((edition - 1) & 31);
        const Position runEnd = storage.EditionRunEnd(position);
        position = std::max(runEnd, position + 1);
    }
    // Deletions recorded anywhere from the line start to its line end.
    const Position lineEnd = storage.EndOfLine(line);
    for (Position position = lineStart; position <= lineEnd; steps++) {
        history |= static_cast<unsigned int>(storage.DeletionMarksAt(position));
        position = std::max(storage.NextDeletionMark(position), position + 1);
    }
    if (steps > lineChangeMarksWorthKeeping)
        lineChangeMarks = {
            .line = line, .lineStart = lineStart, .nextLineStart = nextLineStart, .version = version, .bits = history};
    return history;
}

Line TextDocument::NextMarkedLine(Line line, unsigned int mask) const {
    return markers->NextLineWithMask(line, mask);
}

int TextDocument::AddMarker(Line line, int number) {
    const Line lineCount = storage.LineCount();
    if (line < 0 || line >= lineCount)
        return -1;
    const int handle = markers->AddMarker(line, number, lineCount);
    TellLineChanged(*this, CHG_MARKER, line);
    return handle;
}

void TextDocument::AddMarkersOfMask(Line line, unsigned int mask) {
    const Line lineCount = storage.LineCount();
    if (line < 0 || line >= lineCount)
        return;
    for (int number = 0; number < 32; number++) {
        if (mask & (1u << number))
            markers->AddMarker(line, number, lineCount);
    }
    TellLineChanged(*this, CHG_MARKER, line);
}

void TextDocument::DeleteMarker(Line line, int number) {
    markers->DeleteMarker(line, number, false);
    TellLineChanged(*this, CHG_MARKER, line);
}

void TextDocument::DeleteMarkerByHandle(int handle) {
    markers->DeleteHandle(handle);
    TellLineChanged(*this, CHG_MARKER, -1);
}

void TextDocument::DeleteMarkerEverywhere(int number) {
    bool anyRemoved = false;
    const Line lineCount = storage.LineCount();
    for (Line line = 0; line < lineCount; line++) {
        if (markers->DeleteMarker(line, number, true))
            anyRemoved = true;
    }
    if (anyRemoved)
        TellLineChanged(*this, CHG_MARKER, -1);
}

Line TextDocument::LineOfMarkerHandle(int handle) const {
    return markers->LineOfHandle(handle);
}

int TextDocument::MarkerNumberOnLine(Line line, int index) const {
    return markers->NumberOnLine(line, index);
}

int TextDocument::MarkerHandleOnLine(Line line, int index) const {
    return markers->HandleOnLine(line, index);
}

int TextDocument::FoldLevelAt(Line line) const {
    return foldLevels->LevelAt(line);
}

void TextDocument::ClearFoldLevels() {
    foldLevels->Reset();
}

Line TextDocument::FoldParentLine(Line line) const {
    return foldLevels->FoldParentOf(line);
}

Line TextDocument::LastChildLine(Line line, int level, Line lastLine) {
    if (level == 0)
        level = FoldLevelAt(line);
    const int levelNumber = LevelNumber(level);
    const Line textLastLine = storage.LineCount() - 1;
    if (lastLine < 0 || lastLine > textLastLine)
        lastLine = textLastLine;
    // A line before the text heads no block; walking up to the text from far
    // below 0 would take minutes.
    if (line < 0 || line >= textLastLine)
        return line;
    // The block's end is only known once the lines after it are styled: the
    // text is styled ahead in growing steps as the walk needs it.
    Line lookAhead = 2;
    Line l = line;
    Line stop = line;
    for (;;) {
        if (storage.StartOfLine(l + 2) > StylesReadableTo(storage.StartOfLine(l))) {
            StyleForReading(storage.StartOfLine(l), storage.StartOfLine(l + lookAhead + 1));
            // Text nobody styles leaves styledTo behind: the step stops growing at the text's size.
            lookAhead = std::min(lookAhead + std::max<Line>(lookAhead / 4, 1), textLastLine + 1);
        }
        const Line next = l + 1;
        const int nextLevel = FoldLevelAt(next);
        if (!IsWhite(nextLevel) && LevelNumber(nextLevel) <= levelNumber) {
            stop = l;
            break;
        }
        if (l >= lastLine && !IsWhite(FoldLevelAt(l))) {
            stop = l;
            break;
        }
        if (next >= textLastLine) {
            stop = next;
            break;
        }
        l = next;
    }
    if (stop == line)
        return line;
    // One blank line between the block and what follows is left out of it.
    if (LevelNumber(FoldLevelAt(stop + 1)) < levelNumber && IsWhite(FoldLevelAt(stop)))
        return stop - 1;
    return stop;
}

void TextDocument::FoldBlockAround(FoldBlockLines &block, Line line, Line lastLine) {
    block = FoldBlockLines{};
    // Up past blank lines and headers that fold nothing to the line that
    // opens the block.
    Line k = line;
    while (k > 0) {
        const int level = FoldLevelAt(k);
        const bool emptyHeader = IsHeader(level) && LevelNumber(FoldLevelAt(k + 1)) <= LevelNumber(level);
        if (!IsWhite(level) && !emptyHeader)
            break;
        k--;
    }
    Line blockStart = IsHeader(FoldLevelAt(k)) ? k : FoldParentLine(k);
    if (blockStart < 0)
        return;
    const Line limit = std::max(line, lastLine) + 1;
    Line blockEnd = LastChildLine(blockStart, 0, limit);
    Line firstBefore = -1;
    if (blockEnd < line) {
        // The line lies after the block found: look further up for a header
        // whose block ends exactly at the line.
        for (k = blockStart - 1; k >= 0 && LevelNumber(FoldLevelAt(k)) >= FoldLevelData::baseLevel;) {
            const int level = FoldLevelAt(k);
            if (IsHeader(level) && LastChildLine(k, level, limit) == line) {
                blockStart = k;
                blockEnd = line;
                firstBefore = line - 1;
            }
            if (k > 0 && LevelNumber(level) == FoldLevelData::baseLevel &&
                LevelNumber(FoldLevelAt(k - 1)) > FoldLevelData::baseLevel)
                break;
            k--;
        }
    }
    if (firstBefore == -1) {
        const int lineNumber = LevelNumber(FoldLevelAt(line));
        firstBefore = blockStart - 1;
        for (k = line - 1; k >= blockStart; k--) {
            const int level = FoldLevelAt(k);
            if (IsWhite(level) || LevelNumber(level) > lineNumber) {
                firstBefore = k;
                break;
            }
        }
    }
    Line firstAfter = blockEnd + 1;
    for (k = line + 1; k <= blockEnd; k++) {
        const int level = FoldLevelAt(k);
        if (IsHeader(level) && LevelNumber(FoldLevelAt(k + 1)) > LevelNumber(level)) {
            firstAfter = k;
            break;
        }
    }
    block.blockStart = blockStart;
    block.blockEnd = blockEnd;
    block.firstChangeableBefore = firstBefore;
    block.firstChangeableAfter = firstAfter;
}

LineTextWithStyles TextDocument::MarginTextOf(Line line) const {
    return LineTextOf(*marginTexts, line);
}

LineTextWithStyles TextDocument::AnnotationOf(Line line) const {
    return LineTextOf(*annotations, line);
}

LineTextWithStyles TextDocument::LineEndNoteOf(Line line) const {
    return LineTextOf(*lineEndNotes, line);
}

void TextDocument::AssignMarginText(Line line, const char *text) {
    if (!MarginTextLineAccepted(line))
        return;
    marginTexts->StoreText(line, text);
    TellLineChanged(*this, CHG_MARGIN_TEXT, line);
}

void TextDocument::AssignMarginStyle(Line line, int style) {
    if (!MarginTextLineAccepted(line))
        return;
    marginTexts->StoreSingleStyle(line, style);
    TellLineChanged(*this, CHG_MARGIN_TEXT, line);
}

void TextDocument::AssignMarginStyleBytes(Line line, const unsigned char *styles) {
    if (!MarginTextLineAccepted(line))
        return;
    marginTexts->StoreStyleBytes(line, styles);
    TellLineChanged(*this, CHG_MARGIN_TEXT, line);
}

void TextDocument::EraseAllMarginText() {
    const Line lineCount = storage.LineCount();
    for (Line line = 0; line < lineCount; line++)
        AssignMarginText(line, nullptr);
    marginTexts->Reset();
}

void TextDocument::SetAnnotationForLine(Line line, const char *text) {
    if (line < 0 || line >= storage.LineCount())
        return;
    const int heightBefore = annotations->HeightOf(line);
    annotations->StoreText(line, text);
    const int heightAfter = annotations->HeightOf(line);
    TellLineChanged(*this, CHG_ANNOTATION, line, heightAfter - heightBefore);
}

void TextDocument::AssignAnnotationStyle(Line line, int style) {
    if (line < 0 || line >= storage.LineCount())
        return;
    annotations->StoreSingleStyle(line, style);
    TellLineChanged(*this, CHG_ANNOTATION, line);
}

void TextDocument::AssignAnnotationStyleBytes(Line line, const unsigned char *styles) {
    if (line < 0 || line >= storage.LineCount())
        return;
    annotations->StoreStyleBytes(line, styles);
}

int TextDocument::AnnotationHeight(Line line) const {
    return annotations->HeightOf(line);
}

void TextDocument::EraseAllAnnotations() {
    if (annotations->HoldsNothing())
        return;
    const Line lineCount = storage.LineCount();
    for (Line line = 0; line < lineCount; line++)
        SetAnnotationForLine(line, nullptr);
    annotations->Reset();
}

void TextDocument::AssignLineEndNote(Line line, const char *text) {
    if (line < 0 || line >= storage.LineCount())
        return;
    lineEndNotes->StoreText(line, text);
    TellLineChanged(*this, CHG_EOL_ANNOTATION, line);
}

void TextDocument::AssignLineEndNoteStyle(Line line, int style) {
    if (line < 0 || line >= storage.LineCount())
        return;
    lineEndNotes->StoreSingleStyle(line, style);
    TellLineChanged(*this, CHG_EOL_ANNOTATION, line);
}

void TextDocument::EraseAllLineEndNotes() {
    if (lineEndNotes->HoldsNothing())
        return;
    const Line lineCount = storage.LineCount();
    for (Line line = 0; line < lineCount; line++)
        AssignLineEndNote(line, nullptr);
    lineEndNotes->Reset();
}

} // namespace Tessera::Internal
