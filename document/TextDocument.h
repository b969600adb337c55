// The document of the editing component: the text storage with its line
// index and undo history, the per-line stores, the decorations, the
// character classes and encoding tables, and the observers that hear of
// every change. It is reference counted and offers, besides its own
// operations, the interface the lexers use, the loader interface that fills
// a new document and the handle interface the application passes around.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/ChangeNotice.h"
#include "document/DocumentHandle.h"
#include "document/DocumentLoader.h"
#include "document/LongLineCounts.h"
#include "document/StylingRateEstimate.h"
#include "document/basics/Positions.h"
#include "document/buffer/CellBuffer.h"
#include "document/lexing/LexerDocument.h"
#include "document/lines/FoldBlockLines.h"
#include "document/lines/KeptStyles.h"
#include "document/lines/LineTextWithStyles.h"
#include "document/lines/ResumePoints.h"
#include "document/storage/PerLineData.h"
#include "document/storage/SplitTextView.h"
#include "document/storage/TextLengthLimit.h"
#include "document/text/CharacterClassTable.h"
#include "document/text/TextEncoding.h"
#include "document/text/Utf8Boundaries.h"

namespace Tessera::Internal {

class DocumentRegexSearch;

class AnnotationData;
class CaseConverter;
class DbcsCharacterTable;
class DecorationSet;
class DocumentObserver;
class FoldLevelData;
class LexerHostBase;
class LineStateData;
class MarkerData;
class ModelState;

namespace TextDocumentDetail {

// The lexer interface and the handle interface both have an operation named
// InterfaceVersion with different answers; these bases give each its own
// name in the document.
class LexerSide : public LexerDocument {
public:
    int InterfaceVersion() final { return LexerInterfaceVersion(); }
    virtual int LexerInterfaceVersion() = 0;

protected:
    ~LexerSide() = default;
};

class HandleSide : public DocumentHandle {
public:
    int InterfaceVersion() final { return HandleInterfaceVersion(); }
    virtual int HandleInterfaceVersion() = 0;

protected:
    ~HandleSide() = default;
};

} // namespace TextDocumentDetail

// Thresholds that depend on the encoding: the bytes above which the search
// and the brace matcher must check for the start of a character.
struct EncodingThresholds {
    unsigned char singleByteSearch = 0x7F;
    unsigned char skipSearch = 0x7F;
    unsigned char braceCheckLimit = 0xFF;
};

// The text as {length, pointer}.
struct TextView {
    Position length = 0;
    const char *text = nullptr;
};

// One character as UTF-16: one or two units, and its width in the document.
struct Utf16Character {
    int unitCount = 1;
    int byteWidth = 1;
    char16_t units[2] = {0, 0};
};

// Running totals of AdvanceCharacterCounter over [start, end): the two
// words between are left alone by the document.
struct CharacterCountRecord {
    Position start = 0;
    Position end = 0;
    Position reserved1 = 0;
    Position reserved2 = 0;
    Position characters = 0;
    Column columns = 0;
};

// The per-line sink interface (PerLineData) is the document's primary
// interface: the line index tells the document of inserted and removed lines
// through it, and the document passes that on to its per-line stores.
class TextDocument : public PerLineData,
                     public TextDocumentDetail::LexerSide,
                     public DocumentLoader,
                     public TextDocumentDetail::HandleSide {
public:
    static constexpr int optionNoStyles = 0x1;
    static constexpr int optionLargeDocument = 0x100;

    // longestText: the longest text the document takes (see CellBuffer).
    explicit TextDocument(int options = 0, Position longestText = MaxTextLength);
    TextDocument(const TextDocument &) = delete;
    TextDocument &operator=(const TextDocument &) = delete;
    ~TextDocument() override;

    // Per-line sink (the line index calls these).
    void Reset() override { ResetPerLineData(); }
    bool HasData() const noexcept override { return AnyPerLineDataActive(); }
    void LineInserted(Line line) override { PerLineInsertLine(line); }
    void LinesInserted(Line line, Line count) override { PerLineInsertLines(line, count); }
    void LineRemoved(Line line) override { PerLineRemoveLine(line); }

    void ResetPerLineData();
    bool AnyPerLineDataActive() const noexcept;
    void PerLineInsertLine(Line line);
    void PerLineInsertLines(Line line, Line count);
    void PerLineRemoveLine(Line line);

    // Reference counting, shared by all four interfaces.
    int AddReference() override;
    int DropReference() override;
    int ReferenceCount() const noexcept { return referenceCount; }
    int LexerInterfaceVersion() override { return 2; }
    int HandleInterfaceVersion() override { return 0; }

    // Lexer interface and the primary operations of the same names.
    void ReportErrorStatus(int status) override;
    Position TextLength() override { return storage.Length(); }
    Position Length() const noexcept { return storage.Length(); }
    void GetTextAndStyleViews(SplitTextView *textView, SplitTextView *styleView) override;
    int StyleAtPosition(Position position) override;
    Line LineOfPosition(Position position) override;
    Position StartOfLine(Line line) override;
    void CopyLineStarts(Line line, Line count, Position *starts) override;
    int FoldLevelOfLine(Line line) override;
    int SetFoldLevelOfLine(Line line, int level) override;
    int LineStateOfLine(Line line) override;
    int SetLineStateOfLine(Line line, int state) override;
    void SetLineReadsAhead(Line line, bool readsAhead) override;
    void BeginStylingAt(Position position) override;
    bool FillStyle(Position length, int style) override;
    bool WriteStyles(Position length, const unsigned char *styles) override;
    void SelectIndicator(int indicator) override;
    void FillIndicatorRange(Position position, int value, Position length) override;
    void NotifyLexerStateChanged(Position start, Position end) override;
    int DocumentCodePage() override { return codePage; }
    bool IsLeadByte(unsigned char byte) override;
    const char *ContiguousText() override { return storage.ContiguousText(); }
    Column LineIndentationColumns(Line line) override;
    Position EndOfLine(Line line) override;
    Position MoveByCharacters(Position position, Position count) override;
    int DecodeCharacterAt(Position position, int *width) override;
    int CharacterClassOf(int character) override;
    bool MarkResumePoint(Position position, const ResumeState &state) override;
    bool ResumeStateAt(Position position, ResumeState *state) override;
    Position NextResumePoint(Position position) override;
    void MarkFoldResumeState(Position position, const FoldResumeState &state) override;
    bool FoldResumeStateAt(Position position, FoldResumeState *state) override;

    // Loader.
    int AppendLoadedData(const char *data, Position length) override;
    // Loading without a copy: ReserveForLoading sizes the storage for a file
    // (with room for editing after it), LoadingRoom gives room for length
    // bytes behind the text for the caller to read into, and
    // CommitLoadedData appends the length bytes written there, as
    // AppendLoadedData would (same status values).
    void ReserveForLoading(Position fileSize);
    char *LoadingRoom(Position length);
    int CommitLoadedData(Position length);
    DocumentHandle *LoadedDocumentHandle() override { return this; }
    LexerDocument *AsLexerDocument() noexcept { return this; }
    DocumentLoader *AsLoader() noexcept { return this; }

    // Observers.
    bool AttachObserver(DocumentObserver *observer, void *userData);
    bool DetachObserver(DocumentObserver *observer, void *userData);
    void TellModified(ChangeNotice notice);
    void TellSavePoint(bool atSavePoint);
    void HoldSavePointNotifications();
    void ReleaseSavePointNotifications();
    void TellModifyAttempt();
    void NoteReadOnlyAttempt();
    void MarkSavePoint();
    void EndUndoGroup();
    int UndoGroupDepth() const { return storage.UndoGroupDepth(); }
    int BeginUndoGroup(bool mayCoalesce) { return storage.BeginUndoGroup(mayCoalesce); }

    // Settings.
    bool SetCodePage(int newCodePage);
    bool AllowLineEndTypes(int types);
    int SupportedLineEndTypes() const;
    int AllowedLineEndTypes() const noexcept { return allowedLineEndTypes; }
    TextEncoding EncodingFamily() const noexcept;
    int CreationOptions() const noexcept;
    int CodePage() const noexcept { return codePage; }
    EncodingThresholds Thresholds() const noexcept { return thresholds; }
    const DbcsCharacterTable *DbcsTable() const noexcept { return dbcsTable.get(); }
    CharacterClassTable &CharacterClasses() noexcept { return characterClasses; }
    int EndOfLineMode() const noexcept { return endOfLineMode; }
    void SetEndOfLineMode(int mode) noexcept { endOfLineMode = mode; }
    int TabWidth() const noexcept { return tabWidth; }
    // 0 is ignored: the tab width is never 0.
    void SetTabWidth(int width) noexcept;
    int IndentSetting() const noexcept { return indentSetting; }
    int IndentSize() const noexcept { return indentSize; }
    // 0 means the tab width is used; a negative size is ignored.
    void SetIndent(int indent) noexcept;
    bool UseTabs() const noexcept { return useTabs; }
    void SetUseTabs(bool on) noexcept { useTabs = on; }
    bool TabIndents() const noexcept { return tabIndents; }
    void SetTabIndents(bool on) noexcept { tabIndents = on; }
    int BackspaceOptions() const noexcept { return backspaceOptions; }
    void SetBackspaceOptions(int options) noexcept { backspaceOptions = static_cast<unsigned char>(options); }
    bool IsReadOnly() const noexcept { return storage.readOnly; }
    void SetReadOnly(bool on) noexcept { storage.readOnly = on; }
    Position StyledTo() const noexcept { return styledTo; }
    int StyleClock() const noexcept { return styleClock; }
    // Inspection for tests and benchmarks: the bytes the lexer has written
    // styles for, all told (what restyles after edits cost).
    Position BytesStyled() const noexcept { return bytesStyled; }
    double StylingEstimate() const noexcept { return stylingRate.SecondsPerKilobyte(); }
    const StylingRateEstimate &StylingRate() const noexcept { return stylingRate; }
    void InvalidateStyleFrom(Position position) noexcept;

    // Parts the editor reaches directly.
    CellBuffer &Storage() noexcept { return storage; }
    const CellBuffer &Storage() const noexcept { return storage; }
    DecorationSet &Decorations() noexcept { return *decorations; }
    MarkerData &Markers() noexcept { return *markers; }
    FoldLevelData &FoldLevels() noexcept { return *foldLevels; }
    LineStateData &LineStates() noexcept { return *lineStates; }
    AnnotationData &MarginTexts() noexcept { return *marginTexts; }
    AnnotationData &Annotations() noexcept { return *annotations; }
    AnnotationData &LineEndNotes() noexcept { return *lineEndNotes; }
    bool HasCaseConverter() const noexcept { return caseConverter != nullptr; }
    // The document owns the converter; it is dropped when the code page changes.
    void InstallCaseConverter(std::unique_ptr<CaseConverter> converter) noexcept;
    CaseConverter *CurrentCaseConverter() const noexcept { return caseConverter.get(); }
    LexerHostBase *CurrentLexerHost() const noexcept { return lexerHost.get(); }

    // Searching. The regular-expression search object is made by the first
    // regular-expression search and dropped when the code page changes.
    Position SearchRange(Position start, Position end, const char *text, int flags, Position *length);
    const char *RegexReplacementText(const char *text, Position *length);
    void AdoptLexerHost(std::unique_ptr<LexerHostBase> host);
    void StoreModelState(std::shared_ptr<ModelState> state) noexcept { modelState = std::move(state); }
    std::shared_ptr<ModelState> SharedModelState() const noexcept { return modelState; }
    Line LineCount() const { return storage.LineCount(); }
    char ByteAt(Position position) const noexcept { return storage.ByteAt(position); }

    // Editing.
    void CheckPositionInText(Position position) const;
    // Refuses (std::length_error) a change that takes `removed` bytes out and
    // puts `inserted` in when the text would then be longer than the document
    // takes. An edit made of a removal and insertions asks it first, so that
    // it is refused whole rather than stopping after the removal.
    void CheckRoomForReplacing(std::int64_t removed, std::int64_t inserted) const {
        storage.CheckRoom(removed, inserted);
    }
    Position InsertBytes(Position position, const char *text, Position length);
    Position InsertView(Position position, TextView text) { return InsertBytes(position, text.text, text.length); }
    // Room for a text of at most capacity bytes that is to replace the count
    // bytes at position, and the insertion of the length bytes written there
    // once they are removed: as InsertBytes, with the text taking the room as
    // its storage where it can (see CellBuffer::RoomForReplacing).
    ReplacementRoom RoomForReplacing(Position position, Position count, Position capacity) {
        return storage.RoomForReplacing(position, count, capacity);
    }
    Position InsertFromRoom(Position position, ReplacementRoom &room, Position length);
    void ReplaceInsertion(const char *text, Position length);
    bool RemoveRange(Position position, Position length);
    bool RemoveRangeUnchecked(Position position, Position length);
    void RemoveCharacterBefore(Position position);
    void RemoveCharacterAt(Position position);
    void TrimUnchangedEnds(TextView &replacement, Position &rangeStart, Position &rangeEnd) const;
    void NormaliseLineEnds(int mode);
    Position UndoOneStep();
    Position RedoOneStep();
    void RevertTentativeActions();
    // Requests wider than this are refused.
    static constexpr Column largestIndentation = Column{1} << 24;
    Position ReplaceLineIndentation(Line line, Column column);
    Position DeleteBackward(Position position, bool allowAtLineStart);
    void ShiftLineIndentation(bool forward, Line lastLine, Line firstLine);

    // Undo history access.
    bool IsCollectingUndo() const noexcept { return storage.IsCollectingUndo(); }
    bool SetCollectUndo(bool on) { return storage.SetCollectUndo(on); }
    bool CanUndo() const { return storage.HasUndoStep(); }
    bool CanRedo() const { return storage.HasRedoStep(); }
    bool IsAtSavePoint() const { return storage.AtSavePoint(); }
    void ClearUndoHistory() { storage.ClearUndoHistory(); }
    void OpenTentative() { storage.OpenTentative(); }
    bool HasTentative() const { return storage.HasTentative(); }
    void AddContainerUndoAction(Position token, bool mayCoalesce) {
        storage.AddContainerUndoAction(token, mayCoalesce);
    }
    int ActionCount() const { return storage.ActionCount(); }
    void SetSavePointAction(int action) { storage.SetSavePointAction(action); }
    int SavePointAction() const { return storage.SavePointAction(); }
    void SetDetachAction(int action) { storage.SetDetachAction(action); }
    int DetachAction() const { return storage.DetachAction(); }
    void SetTentativeAction(int action) { storage.SetTentativeAction(action); }
    int TentativeAction() const { return storage.TentativeAction(); }
    void SetCurrentAction(int action) { storage.SetCurrentAction(action); }
    int CurrentAction() const { return storage.CurrentAction(); }
    int ActionTypeAt(int action) const { return storage.ActionTypeAt(action); }
    Position ActionPositionAt(int action) const { return storage.ActionPositionAt(action); }
    TextView ActionTextAt(int action) const;
    void AppendActionOfType(int typeWord, Position position) { storage.AppendActionOfType(typeWord, position); }
    void ReplaceLastActionText(Position length, const char *text) { storage.ReplaceLastActionText(length, text); }

    // Characters (the few that editing needs).
    Position NextCharacterPosition(Position position, int direction);
    Position CharacterByteLengthAt(Position position, bool *invalid);
    bool IsDbcsPairAt(Position position) const noexcept;
    bool Utf8CharacterAround(Position position, Position &start, Position &end) const;

    Position SnapOutsideCharacter(Position position, int direction, bool checkLineEnd);
    CharacterAndWidth CharacterAndWidthAt(Position position);
    CharacterAndWidth CharacterValueAt(Position position);
    CharacterAndWidth CharacterBefore(Position position);
    int DbcsCharacterLength(const char *bytes, Position available) const noexcept;
    void CharacterAsUtf16(Position position, Utf16Character &character);
    Position MoveByUtf16Units(Position position, Position count);
    Position SafeSegmentLength(const char *text, Position length, TextEncoding encodingFamily) const noexcept;

    // Words, word parts, style runs and braces.
    Position ExtendOverWordClass(Position position, int direction, bool wordOnly);
    Position WordStartFrom(Position position, int direction);
    Position WordEndFrom(Position position, int direction);
    bool IsWordStartUnchecked(Position position);
    bool EndsWordAt(Position position);
    bool IsWholeWordAt(Position start, Position end);
    bool MatchesWordFlags(int searchFlags, Position position, Position length);
    Position PreviousWordPartStart(Position position);
    Position NextWordPartStart(Position position);
    Position SameStyleExtent(Position position, int direction, bool stopAtLineEnds);
    // scanStart -1 for the usual scan from the brace's neighbour.
    Position FindMatchingBrace(Position position, Position scanStart);

    // Positions, columns and indentation.
    Column ColumnOfPosition(Position position, Line line);
    Position LineIndentEnd(Line line);
    Line LineAtPosition(Position position) { return LineOfPosition(position); }
    Position StartOfLineAt(Position position);
    Position EndOfLineAt(Position position);
    bool IsLineStart(Position position);
    bool IsLineEnd(Position position);
    bool IsAtOrAfterLineEnd(Position position);
    Position IndentEndOrLineStart(Position position);
    Position PositionAtColumn(Line line, Column count, Position end, int mode);
    Line LineAfterOffset(Line line, Position count);
    Position ClampPosition(Position position) const noexcept;
    bool CrLfAt(Position position) const noexcept;
    Position CharactersBetween(Position start, Position end);
    Position Utf16UnitsBetween(Position start, Position end);
    void AdvanceCharacterCounter(CharacterCountRecord *record);
    bool IsBlankLine(Line line);
    Position ParagraphStartBefore(Position position);
    Position ParagraphStartAfter(Position position);
    TextView LineEndText() const noexcept;
    Position LineStartInIndex(Line line, int kind) const { return storage.LineStartInIndex(line, kind); }
    Line LineOfIndexPosition(Position position, int kind) const { return storage.LineOfIndexPosition(position, kind); }
    int ActiveCharacterCountIndexes() const { return storage.ActiveCharacterIndexes(); }
    void RetainCharacterCountIndexes(int kinds) { storage.ActivateCharacterIndex(kinds); }
    void DropCharacterCountIndexes(int kinds) { storage.DeactivateCharacterIndex(kinds); }
    void ReserveLineRoom(Line lines) { storage.ReserveLines(lines); }
    void ResetCharacterClasses(bool highBytesAreWords) { characterClasses.SetDefaultWordCharacters(highBytesAreWords); }
    void AssignCharacterClass(const char *bytes, int characterClass);
    void AssignHighByteClasses(const unsigned char *packedClasses);
    int ListCharactersOfClass(int characterClass, unsigned char *buffer) const;

    // Markers, fold structure and line texts.
    // The line's markers; with change history also the line's change marks
    // in bits 21 and up (bit 21 + edition - 1).
    unsigned int MarkerMaskOfLine(Line line, bool withChangeHistory) const;
    // The bits of the line's change marks: (edition - 1) for each edition of
    // its text and each recorded deletion in it.
    unsigned int ChangeMarksOfLine(Line line) const;
    // Inspection for tests: how many times a line's change marks were read
    // from the marks themselves, all told.
    std::size_t ChangeMarkWalks() const noexcept { return changeMarkWalks; }
    Line NextMarkedLine(Line line, unsigned int mask) const;
    // The handle of the new occurrence; -1 for a line outside the text.
    int AddMarker(Line line, int number);
    void AddMarkersOfMask(Line line, unsigned int mask);
    // number -1 removes all markers of the line.
    void DeleteMarker(Line line, int number);
    void DeleteMarkerByHandle(int handle);
    void DeleteMarkerEverywhere(int number);
    Line LineOfMarkerHandle(int handle) const;
    int MarkerNumberOnLine(Line line, int index) const;
    int MarkerHandleOnLine(Line line, int index) const;
    int FoldLevelAt(Line line) const;
    void ClearFoldLevels();
    Line FoldParentLine(Line line) const;
    // level 0 means the line's own level; a negative last line means the
    // text's last line. May style the text ahead to see the block's end.
    Line LastChildLine(Line line, int level, Line lastLine);
    void FoldBlockAround(FoldBlockLines &block, Line line, Line lastLine);
    LineTextWithStyles MarginTextOf(Line line) const;
    LineTextWithStyles AnnotationOf(Line line) const;
    LineTextWithStyles LineEndNoteOf(Line line) const;
    // Margin texts are kept for lines up to this far past the text's end.
    static constexpr Line marginTextLinesAhead = Line{1} << 20;
    bool MarginTextLineAccepted(Line line) const;
    // A null text clears the line's text.
    void AssignMarginText(Line line, const char *text);
    void AssignMarginStyle(Line line, int style);
    void AssignMarginStyleBytes(Line line, const unsigned char *styles);
    void EraseAllMarginText();
    void SetAnnotationForLine(Line line, const char *text);
    void AssignAnnotationStyle(Line line, int style);
    void AssignAnnotationStyleBytes(Line line, const unsigned char *styles);
    int AnnotationHeight(Line line) const;
    void EraseAllAnnotations();
    void AssignLineEndNote(Line line, const char *text);
    void AssignLineEndNoteStyle(Line line, int style);
    void EraseAllLineEndNotes();

    // Styling requests, the style clock and the style bytes switch.
    void AdvanceStyleClock() noexcept;
    // Styles the text at least up to the position, through the lexer host
    // or, without a lexer, by asking the observers.
    void StyleUpTo(Position position);
    void StyleUpToUnlessStyling(Position position);
    // StyleUpTo, timed to refine the styling-duration estimate.
    void StyleUpToTimed(Position position);
    bool EnableStyleBytes(bool on);
    // Styles start..end for a view that shows it before the styling from the
    // text's start has reached it: the lexer runs from a little before start,
    // with nothing known of what comes earlier, and the styles, line states
    // and fold levels it writes stand until styling from the start reaches
    // them and writes them again. Text whose styles are there (styled, kept
    // past an edit, or styled ahead already) is not styled again.
    void StyleAhead(Position start, Position end);
    // Styles, line states and fold levels from `from` up to `to` for a walk
    // that reads them there (the fold block around a caret): styled ahead
    // when the place lies far past the styled text, so that a caret far down
    // costs a window's styling rather than everything above it; otherwise
    // styled on from the styled text.
    void StyleForReading(Position from, Position to);
    // How far the styles and fold levels read from the position on stand:
    // the end of the text styled ahead that holds it, else the styled text's.
    Position StylesReadableTo(Position position) const noexcept {
        return StyledAheadStart() <= position && position < StyledAheadEnd() ? StyledAheadEnd() : styledTo;
    }
    // Where the text styled ahead begins and ends (equal: none). Its start
    // is the styled-to position once styling from the start has reached it.
    Position StyledAheadStart() const noexcept { return std::max(aheadStart, styledTo); }
    Position StyledAheadEnd() const noexcept { return aheadEnd > styledTo ? aheadEnd : StyledAheadStart(); }
    // A machine's styling speed as measured before: benchmarks and tests
    // start from it instead of from the estimate of a fast machine.
    void SetStylingEstimate(double secondsPerKilobyte) noexcept {
        stylingRate = StylingRateEstimate(secondsPerKilobyte);
    }
    // A lexer pass over the text from start (the lexer host's): the resume
    // points its colouriser marks replace, once it has run, those it styled
    // over; then the folder gives them its part.
    void BeginLexerPass(Position start) noexcept {
        resumePoints.BeginPass(start);
        resumeStoppedAt = NoResumePoint;
    }
    void EndLexerColouring() { resumePoints.EndColouring(styledTo); }
    void EndLexerPass();
    // Where the running pass's colouriser was told it may end (a kept resume
    // point with its state), NoResumePoint when it was not.
    Position LexerPassStoppedAt() const noexcept { return resumeStoppedAt; }
    // Another lexer took over: the places the last one could resume at say
    // nothing to it.
    void ForgetResumePoints() noexcept { resumePoints.Clear(); }
    // Inspection for tests.
    const ResumePoints &ResumePlaces() const noexcept { return resumePoints; }

private:
    // InsertBytes, with the bytes in room when it is given.
    Position InsertBytesOrRoom(Position position, const char *text, Position length, ReplacementRoom *room);
    struct ObserverEntry {
        DocumentObserver *observer;
        void *userData;
        bool operator==(const ObserverEntry &) const = default;
    };
    enum class UndoDirection {
        undo,
        redo,
        revert
    };

    template <typename Call>
    void ForEachObserver(Call call);
    void TellObservers(const ChangeNotice &notice);
    // A line's state or fold level changed: notes it for the styling pass;
    // true when there are observers to tell.
    bool NoteLineValueChanged(Line line) noexcept;
    // Debug builds: an active line-state or fold-level store holds one entry
    // per line and one past them.
    void CheckLineStoresHoldEveryLine() const;
    int ClassAt(Position position) { return CharacterClassOf(CharacterValueAt(position).value); }
    // Reading a character looks at a few bytes on each side of a position,
    // and every byte outside the text reads as 0: positions further outside
    // than this margin read exactly like the nearest one within it, which
    // keeps the arithmetic around them far from overflowing.
    static constexpr Position nearTextMargin = 8;
    Position NearText(Position position) const noexcept {
        const Position length = storage.Length();
        return position < -nearTextMargin           ? -nearTextMargin
               : position > length + nearTextMargin ? length + nearTextMargin
                                                    : position;
    }
    // The number of character steps a move by count needs, never more than
    // the text allows.
    Position MovementSteps(Position count) const noexcept;
    void TruncateModelStateIfRedoable();
    void LowerStyledToAfterRemoval(Position position);
    void LowerStyledTo(Position position) noexcept;
    // Notes an edit of the text before the styled end: the styling beyond it
    // is kept, shifted with the text, for StyleUpTo to take back. joinsLines:
    // the edit took a line end away.
    void KeepStylesBeyondEdit(Position position, Position inserted, Position removed, bool joinsLines) noexcept;
    void ForgetKeptStyles() noexcept;
    // Styles from the restart line in steps of lines past the edited
    // stretches after styledTo until a step writes what is kept there
    // already; then styledTo goes on to where those kept values end, and true
    // is answered.
    bool StyleUntilKeptStylesHold(Position position);
    // The kept values behind styledTo are left behind.
    void NoteStylingReached() noexcept;
    Line RestartLineOfStyling();
    Position RestartPositionOfStyling();
    // Whether the state and fold level the line holds are those kept for its
    // end from before the edits: a pass that meets a resume point in it with
    // the states kept there may take the rest of the line as it was.
    bool KeepsLineEndFromBeforeEdits(Line line);
    // Styles from `from` to end through the lexer host, keeping the state and
    // fold level kept from before the edits for a line the pass ends inside.
    void StyleRangeKeepingLineEnd(Position from, Position end);
    // While styling stands in a long line: styles on through it towards
    // position, in steps past the edited stretch before it until one stops
    // where the lexer's states are as kept from before the edits.
    void StyleThroughLongLine(Position position);
    // Moves the styling position past a style write and tells of the bytes
    // it changed.
    void FinishStyleWrite(ChangedSpan span, Position length);
    // The text styled ahead follows an edit: it moves with text changed
    // before it, ends where it was changed, and goes when its start was.
    void MoveStylesAheadWithEdit(Position position, Position inserted, Position removed) noexcept;
    // Styles ahead from position on no longer hold.
    void DropStylesAheadFrom(Position position) noexcept;
    // Where the lexer starts to style ahead of start with no styles ahead to
    // go on from, and where it goes on from the end of those there are.
    Position StartOfStylingAhead(Position start);
    Position RestartOfStylingAhead();
    Position PerformUndoRedo(UndoDirection direction);
    Position UndoRedoOneStep(UndoDirection direction);
    unsigned char UByteAt(Position position) const noexcept {
        return static_cast<unsigned char>(storage.ByteAt(position));
    }

    int referenceCount = 0;
    CellBuffer storage;
    // Characters and columns of long lines, kept in pieces.
    LongLineCounts longLineCounts;
    CharacterClassTable characterClasses;
    std::unique_ptr<CaseConverter> caseConverter;
    Position styledTo = 0;
    // The styles, line states and fold levels kept past edits beyond
    // styledTo, and the edited stretches among them.
    KeptStyles keptStyles;
    // How far a styling pass changed what it stores: the end of the furthest
    // changed style byte, and one past the furthest line whose state or fold
    // level changed (a line, so that storing those needs no line start).
    Position styleChangeEnd = 0;
    Line styleChangeEndLine = 0;
    // Text styled ahead of styledTo (StyleAhead): from aheadStart (or
    // styledTo, when that lies beyond it) up to aheadEnd.
    Position aheadStart = 0;
    Position aheadEnd = 0;
    // Where the lexer can take up its work again inside long lines.
    ResumePoints resumePoints;
    // In a pass, from resumeMatchFrom on, the colouriser is told to stop at
    // the first resume point whose state was kept there already
    // (resumeStoppedAt); resumeMatchedAt is the first where the folder's
    // state was kept as well.
    Position resumeMatchFrom = NoResumePoint;
    Position resumeMatchedAt = NoResumePoint;
    Position resumeStoppedAt = NoResumePoint;
    // Where the last pass through a long line ended, while nothing has moved
    // styledTo since.
    Position longLinePassEnd = -1;
    // The change marks of the last line walked whose marks took many steps
    // to read, while the marks stand.
    struct LineChangeMarks {
        Line line = -1;
        Position lineStart = 0;
        Position nextLineStart = 0;
        std::uint64_t version = 0;
        unsigned int bits = 0;
    };
    static constexpr Position lineChangeMarksWorthKeeping = 64;
    mutable LineChangeMarks lineChangeMarks;
    mutable std::size_t changeMarkWalks = 0;
    int styleClock = 0;
    Position bytesStyled = 0;
    int modificationGuard = 0;
    int styleWriteGuard = 0;
    int readOnlyAttemptGuard = 0;
    bool savePointAtHold = false;
    bool savePointsHeld = false;
    bool insertionReplaced = false;
    std::string replacementText;
    std::vector<ObserverEntry> observers;
    std::unique_ptr<MarkerData> markers;
    std::unique_ptr<FoldLevelData> foldLevels;
    std::unique_ptr<LineStateData> lineStates;
    std::unique_ptr<AnnotationData> marginTexts;
    std::unique_ptr<AnnotationData> annotations;
    std::unique_ptr<AnnotationData> lineEndNotes;
    // The six stores above, told of line changes in this order.
    std::array<PerLineData *, 6> perLineStores;
    std::unique_ptr<LexerHostBase> lexerHost;
    std::unique_ptr<DocumentRegexSearch> regexSearch;
    std::unique_ptr<DbcsCharacterTable> dbcsTable;
    std::shared_ptr<ModelState> modelState;
    int endOfLineMode = 0;
    int codePage = Utf8CodePage;
    int allowedLineEndTypes = 0;
    int tabWidth = 8;
    int indentSetting = 0;
    int indentSize = 8;
    bool useTabs = true;
    bool tabIndents = true;
    unsigned char backspaceOptions = 0;
    EncodingThresholds thresholds;
    StylingRateEstimate stylingRate;
    std::unique_ptr<DecorationSet> decorations;
};

} // namespace Tessera::Internal
