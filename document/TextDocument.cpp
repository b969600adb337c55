// Construction, reference counting, observers and settings of the document.
#include "document/TextDocument.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "document/DocumentObserver.h"
#include "document/DocumentRegexSearch.h"
#include "document/LexerHostBase.h"
#include "document/ModelState.h"
#include "document/PerLineUnlink.h"
#include "document/ScopedFlag.h"
#include "document/lines/AnnotationData.h"
#include "document/lines/FoldLevelData.h"
#include "document/lines/LineStateData.h"
#include "document/lines/MarkerData.h"
#include "document/storage/DecorationSet.h"
#include "document/text/CaseConverter.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/DocumentCharacterClass.h"

namespace Tessera::Internal {

namespace {

EncodingThresholds ThresholdsOfCodePage(int codePage) noexcept {
    if (codePage == 0)
        return {0xFF, 0xFF, 0xFF};
    if (codePage == Utf8CodePage)
        return {0x7F, 0x7F, 0xFF};
    const unsigned char limit = codePage == 949 ? 0x40 : codePage == 1361 ? 0x30 : 0x3F;
    return {0x80, limit, limit};
}

} // namespace

TextDocument::TextDocument(int options, Position longestText)
    : storage((options & optionNoStyles) == 0, (options & optionLargeDocument) != 0, longestText),
      markers(std::make_unique<MarkerData>()), foldLevels(std::make_unique<FoldLevelData>()),
      lineStates(std::make_unique<LineStateData>()), marginTexts(std::make_unique<AnnotationData>()),
      annotations(std::make_unique<AnnotationData>()),
      lineEndNotes(std::make_unique<AnnotationData>()), perLineStores{markers.get(),     foldLevels.get(),
                                                                      lineStates.get(),  marginTexts.get(),
                                                                      annotations.get(), lineEndNotes.get()},
      decorations(CreateDecorationSet((options & optionLargeDocument) != 0)) {
    storage.LinkPerLineData(this);
    storage.utf8 = true;
}

TextDocument::~TextDocument() {
    // Observers hear of the deletion while everything is still in place; one
    // that detaches itself meanwhile does not make another one miss it.
    const std::vector<ObserverEntry> toldOfDeletion = observers;
    for (const ObserverEntry &entry : toldOfDeletion)
        entry.observer->NotifyDocumentDeleted(this, entry.userData);
    // The line index must not report to stores that are going away.
    storage.LinkPerLineData(nullptr);
    decorations.reset();
    modelState.reset();
    dbcsTable.reset();
    lexerHost.reset();
    regexSearch.reset();
    lineEndNotes.reset();
    annotations.reset();
    marginTexts.reset();
    lineStates.reset();
    foldLevels.reset();
    markers.reset();
    observers.clear();
    replacementText.clear();
    caseConverter.reset();
}

// Per-line stores, always visited in the order of perLineStores.

void TextDocument::ResetPerLineData() {
    for (PerLineData *store : perLineStores)
        store->Reset();
}

bool TextDocument::AnyPerLineDataActive() const noexcept {
    return std::any_of(perLineStores.begin(), perLineStores.end(),
                       [](const PerLineData *store) { return store->HasData(); });
}

void TextDocument::PerLineInsertLine(Line line) {
    for (PerLineData *store : perLineStores)
        store->LineInserted(line);
}

void TextDocument::PerLineInsertLines(Line line, Line count) {
    for (PerLineData *store : perLineStores)
        store->LinesInserted(line, count);
}

void TextDocument::PerLineRemoveLine(Line line) {
    for (PerLineData *store : perLineStores)
        store->LineRemoved(line);
}

// Reference counting.

int TextDocument::AddReference() {
    return referenceCount++;
}

int TextDocument::DropReference() {
    assert(referenceCount > 0);
    const int after = --referenceCount;
    if (after == 0)
        delete this;
    return after;
}

int TextDocument::AppendLoadedData(const char *data, Position length) {
    try {
        InsertBytes(Length(), data, length);
        return 0;
    } catch (const std::bad_alloc &) {
        return 2;
    } catch (...) {
        return 1;
    }
}

void TextDocument::ReserveForLoading(Position fileSize) {
    storage.ReserveForLoading(fileSize);
}

char *TextDocument::LoadingRoom(Position length) {
    try {
        return storage.AppendRoom(length);
    } catch (...) {
        return nullptr;
    }
}

int TextDocument::CommitLoadedData(Position length) {
    if (length <= 0)
        return 0;
    // Observers may check or replace an insertion, and the per-line stores
    // and guards apply: then the bytes go the usual way, as a copy.
    if (!observers.empty() || IsReadOnly() || modificationGuard != 0 || AnyPerLineDataActive()) {
        const std::string bytes(storage.AppendRoom(length), static_cast<std::size_t>(length));
        return AppendLoadedData(bytes.data(), length);
    }
    try {
        const Position position = storage.Length();
        bool startsStep = false;
        {
            const ScopedFlag guard(modificationGuard);
            const PerLineUnlink unlink(storage, this, true);
            storage.CommitAppended(length, startsStep);
        }
        InvalidateStyleFrom(position);
        decorations->OpenSpace(position, length);
        return 0;
    } catch (const std::bad_alloc &) {
        return 2;
    } catch (...) {
        return 1;
    }
}

// Observers.

bool TextDocument::AttachObserver(DocumentObserver *observer, void *userData) {
    const ObserverEntry entry{observer, userData};
    if (std::find(observers.begin(), observers.end(), entry) != observers.end())
        return false;
    observers.push_back(entry);
    return true;
}

bool TextDocument::DetachObserver(DocumentObserver *observer, void *userData) {
    const auto it = std::find(observers.begin(), observers.end(), ObserverEntry{observer, userData});
    if (it == observers.end())
        return false;
    observers.erase(it);
    return true;
}

// Observers may attach or detach observers (themselves included) while being
// told. The walk goes by index and steps on only when the entry it just told
// is still in its place, so an observer that detaches itself does not make
// the next one miss the call.
template <typename Call>
void TextDocument::ForEachObserver(Call call) {
    for (std::size_t i = 0; i < observers.size();) {
        const ObserverEntry entry = observers[i];
        call(entry);
        if (i < observers.size() && observers[i] == entry)
            i++;
    }
}

void TextDocument::TellObservers(const ChangeNotice &notice) {
    ForEachObserver([&](const ObserverEntry &entry) { entry.observer->NotifyChanged(this, notice, entry.userData); });
}

void TextDocument::TellModified(ChangeNotice notice) {
    if (notice.flags & CHG_TEXT_INSERTED)
        decorations->OpenSpace(notice.position, notice.length);
    else if (notice.flags & CHG_TEXT_DELETED)
        decorations->CloseRange(notice.position, notice.length);
    TellObservers(notice);
}

void TextDocument::TellSavePoint(bool atSavePoint) {
    if (savePointsHeld)
        return;
    ForEachObserver(
        [&](const ObserverEntry &entry) { entry.observer->NotifySavePointChanged(this, entry.userData, atSavePoint); });
}

void TextDocument::HoldSavePointNotifications() {
    savePointAtHold = storage.AtSavePoint();
    savePointsHeld = true;
}

void TextDocument::ReleaseSavePointNotifications() {
    savePointsHeld = false;
    const bool now = storage.AtSavePoint();
    if (now != savePointAtHold)
        TellSavePoint(now);
}

void TextDocument::TellModifyAttempt() {
    const ScopedFlag guard(readOnlyAttemptGuard);
    ForEachObserver([&](const ObserverEntry &entry) { entry.observer->NotifyReadOnlyAttempt(this, entry.userData); });
}

void TextDocument::NoteReadOnlyAttempt() {
    if (IsReadOnly() && readOnlyAttemptGuard == 0)
        TellModifyAttempt();
}

void TextDocument::MarkSavePoint() {
    storage.MarkSavePoint();
    TellSavePoint(true);
}

void TextDocument::EndUndoGroup() {
    storage.EndUndoGroup();
    if (storage.UndoGroupDepth() == 0) {
        ForEachObserver(
            [&](const ObserverEntry &entry) { entry.observer->NotifyUndoGroupClosed(this, entry.userData); });
    }
}

void TextDocument::ReportErrorStatus(int status) {
    ForEachObserver(
        [&](const ObserverEntry &entry) { entry.observer->NotifyErrorStatus(this, entry.userData, status); });
}

// Settings.

bool TextDocument::SetCodePage(int newCodePage) {
    if (newCodePage == codePage)
        return false;
    codePage = newCodePage;
    thresholds = ThresholdsOfCodePage(newCodePage);
    std::unique_ptr<DbcsCharacterTable> table;
    if (newCodePage != 0 && newCodePage != Utf8CodePage) {
        table = std::make_unique<DbcsCharacterTable>();
        table->Fill(newCodePage);
    }
    dbcsTable = std::move(table);
    // Folding and compiled patterns depend on the encoding: rebuilt for the new
    // one when next needed.
    caseConverter.reset();
    regexSearch.reset();
    // The UTF-8 flag first: selecting the line-end types rebuilds the
    // character indexes only for UTF-8 text.
    const bool wasUtf8 = storage.utf8;
    storage.utf8 = newCodePage == Utf8CodePage;
    const int active = (newCodePage == Utf8CodePage ? SupportedLineEndTypes() : 0) & allowedLineEndTypes;
    const bool lineEndsChange = active != storage.LineEndTypes();
    storage.SelectLineEndTypes(active);
    // Edits made meanwhile were not counted in UTF-8: retained indexes are
    // counted again (selecting other line-end types has done that already).
    if (storage.utf8 && !wasUtf8 && !lineEndsChange && storage.HasCharacterIndex())
        storage.RebuildCharacterIndexLines(0, storage.LineCount() - 1);
    InvalidateStyleFrom(0);
    return true;
}

bool TextDocument::AllowLineEndTypes(int types) {
    if (types == allowedLineEndTypes)
        return false;
    allowedLineEndTypes = types;
    const int active = codePage == Utf8CodePage ? (SupportedLineEndTypes() & allowedLineEndTypes) : 0;
    if (active == storage.LineEndTypes())
        return false;
    InvalidateStyleFrom(0);
    storage.SelectLineEndTypes(active);
    return true;
}

int TextDocument::SupportedLineEndTypes() const {
    return lexerHost ? lexerHost->SupportedLineEndTypes() : 0;
}

TextEncoding TextDocument::EncodingFamily() const noexcept {
    return EncodingOfCodePage(codePage);
}

int TextDocument::CreationOptions() const noexcept {
    return (storage.HasStyles() ? 0 : optionNoStyles) | (storage.IsLargeDocument() ? optionLargeDocument : 0);
}

void TextDocument::SetTabWidth(int width) noexcept {
    if (width <= 0)
        return;
    tabWidth = width;
    if (indentSetting == 0)
        indentSize = width;
}

void TextDocument::SetIndent(int indent) noexcept {
    // Like the tab width, an indent size is never negative.
    if (indent < 0)
        return;
    indentSetting = indent;
    indentSize = indent != 0 ? indent : tabWidth;
}

void TextDocument::InvalidateStyleFrom(Position position) noexcept {
    ForgetKeptStyles();
    DropStylesAheadFrom(position);
    LowerStyledTo(position);
    resumePoints.ForgetAfter(styledTo);
    // The whole text read or seen anew (another code page, other line ends).
    if (position == 0)
        longLineCounts.Clear();
}

void TextDocument::LowerStyledTo(Position position) noexcept {
    // An edit just after a CR decides whether that CR ends its line alone or
    // with an LF, which a lexer may style apart: the CR's line is styled again.
    if (position > 0 && storage.ByteAt(position - 1) == '\r')
        --position;
    if (styledTo > position)
        styledTo = position;
}

void TextDocument::ForgetKeptStyles() noexcept {
    keptStyles.Forget();
}

void TextDocument::KeepStylesBeyondEdit(Position position, Position inserted, Position removed,
                                        bool joinsLines) noexcept {
    longLineCounts.NoteEdit(position, inserted, removed);
    MoveStylesAheadWithEdit(position, inserted, removed);
    resumePoints.NoteEdit(position, inserted, removed);
    keptStyles.NoteEdit(styledTo, position, inserted, removed, joinsLines);
}

void TextDocument::InstallCaseConverter(std::unique_ptr<CaseConverter> converter) noexcept {
    caseConverter = std::move(converter);
}

void TextDocument::AdoptLexerHost(std::unique_ptr<LexerHostBase> host) {
    lexerHost = std::move(host);
}

bool TextDocument::IsLeadByte(unsigned char byte) {
    return dbcsTable && dbcsTable->IsLeadByte(byte);
}

int TextDocument::CharacterClassOf(int character) {
    return CharacterClassOfValue(character, characterClasses, dbcsTable.get(), codePage == Utf8CodePage);
}

void TextDocument::GetTextAndStyleViews(SplitTextView *textView, SplitTextView *styleView) {
    if (textView)
        *textView = storage.TextSegments();
    if (styleView)
        *styleView = storage.StyleSegments();
}

TextView TextDocument::ActionTextAt(int action) const {
    const auto [length, text] = storage.ActionTextAt(action);
    return {length, text};
}

} // namespace Tessera::Internal
