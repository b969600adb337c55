// The main window's answers to the edit view's notifications: keeps the
// modified state, status bar, title and toolbar current and starts the editing
// aids (indentation, closing pairs and tags, word completion, occurrence
// marking, brace highlighting, colour literals, links).
#pragma once

#include "app/core/settings/SettingsSection.h"
#include "commands/ComponentCaller.h"
#include "commands/typing/AutoInsert.h"
#include "commands/typing/InsertedPartners.h"

#include <cstdint>
#include <string>

namespace Tessera {
struct ComponentNotification;
}

namespace Korvelin::App {

// The editing commands and window chrome the reactions call on.
class NotificationServices {
public:
    virtual ~NotificationServices() = default;

    // Editing aids.
    virtual void AutoIndentAndCloseBlock() = 0;
    // The length of the closing tag put right after the caret, 0 for none.
    virtual std::intptr_t AutoCloseMarkupTag() = 0;
    // True when the character's partner was put right after the caret, or
    // for a comma, a blank before it.
    virtual bool AutoInsertClosingCharacter(int character, int kind, const Commands::BeforeTyping &before) = 0;
    // Whether a character typed at the caret is escaped by the scheme's escape character before it.
    virtual bool IsEscapedAtCaret(int character) = 0;
    virtual bool IsCompletionWordCharacter(int character) = 0; // below 0x80
    virtual void AutoCompleteAfterCharacter(bool listShown) = 0;
    virtual void ClearCompletionState() = 0;
    virtual bool RebuildCompletionAfterDelete() = 0; // true when a list results
    // Whether the opening bracket pairs with a closing bracket from scanStart
    // on that had no partner before it.
    virtual bool IsInsertedBracePairMatched(std::intptr_t openingBrace, std::intptr_t scanStart) = 0;
    virtual bool OccurrencesMarked() = 0;
    // Whether the last selection change was made by marking or by a command
    // that selected text itself, so that it starts no marking; clears it.
    virtual bool TakeSelectionByMarking() = 0;
    virtual void MarkSelectionOccurrences(bool force, int markOccurrences) = 0;
    virtual void ClearOccurrenceMarks() = 0;
    virtual void HandleFoldNavigationKey(int key, int modifiers) = 0;
    virtual void ToggleBookmarkAt(std::intptr_t position) = 0;
    virtual void ShowColorLiteralCallTip(std::intptr_t position) = 0;
    virtual void EditColorLiteral() = 0;
    virtual void OpenItemAtCaret() = 0;
    virtual void SetControlCharacterRepresentations(bool show) = 0;
    virtual void RebuildFindTextsIfReady() = 0;
    virtual void ApplyGlobalViewMetrics() = 0;
    virtual void UpdateFoldMarginWidth() = 0;
    virtual int AnsiCodePage() = 0;

    // Document state.
    virtual void SetDocumentModified(bool modified) = 0;
    virtual void TakeCurrentEncodingAsLoaded() = 0;
    virtual int EolMode() = 0; // 0 CR+LF, 1 CR, 2 LF

    // Chrome: each checks its own preconditions (bar shown, interface ready,
    // no file loading).
    virtual void RefreshTitle() = 0;
    virtual void RefreshToolbar() = 0;
    virtual void RefreshStatus() = 0;
    virtual void UpdateLineNumberMarginWidth() = 0;
    virtual void UpdateSymbolMarginWidth() = 0;
    virtual void RestartAutosaveTimer() = 0;
    virtual void PostRestoreSelection(std::intptr_t anchor, std::intptr_t caret) = 0;
};

// The status bar state the reactions feed: dirty parts and the overtype and zoom texts.
struct StatusFeed {
    std::uint32_t dirty = 0;
    bool overtype = false;
    std::u16string overtypeText = u"INS";
    std::u16string zoomText = u"100%";

    // The texts of the view as it starts: its overtype state and zoom, before
    // any notification told of them.
    void Seed(bool overtypeOn, int zoomPercent);
};

class NotificationHandler {
public:
    NotificationHandler(Commands::ComponentCaller &view, NotificationServices &services, SettingsValues &settings,
                        StatusFeed &status);

    // The answer to one notification (0 for all but a few).
    std::intptr_t Handle(const Tessera::ComponentNotification &notification);

    // A character typed into the view, before the view takes it: a closing
    // character typed at the partner that typing inserted moves over it (a
    // shown completion list first takes its word, when the character is one
    // that takes it), unless it is an escaped quote. True when the view is to
    // take nothing.
    bool TypeOverClosingCharacter(int character);
    // Backspace pressed in the view, before the view takes it: right between
    // an opening character and the partner typing inserted, both go. True
    // when the view is to take nothing.
    bool DeleteInsertedPairBack();
    // Another document is shown: the partners remembered were the last one's.
    void ForgetInsertedPartners() { partners.Forget(); }

    std::uint64_t ModificationCount() const { return modifications; }

private:
    void CharAdded(const Tessera::ComponentNotification &n);
    void UpdateUi(const Tessera::ComponentNotification &n);
    void HighlightBraces();
    void CodePageChanged(int oldCodePage);
    void TextChanged(const Tessera::ComponentNotification &n);
    void CompletionChosen(const Tessera::ComponentNotification &n);
    // completingCharacter: the character that took the choice, 0 for none;
    // goesOver: it goes over the partner typing inserted rather than in.
    void InsertCompletion(std::intptr_t wordStart, const std::string &text, int completingCharacter, bool goesOver);
    bool IsFillUpCharacter(int character) const;
    void Zoomed();
    void LinkClicked(const Tessera::ComponentNotification &n);

    Commands::ComponentCaller &view;
    NotificationServices &services;
    SettingsValues &settings;
    StatusFeed &status;
    std::uint64_t modifications = 0;
    Commands::InsertedPartners partners;
    // Taken before a typed quote goes in, for the auto-insert after it.
    Commands::BeforeTyping beforeTyping;
    // While a closing character typed at its inserted partner has the list
    // take its word: that character, which then goes over the partner.
    int goingOverAfterCompletion = 0;
};

// The pair kind (0-7) of a character that opens a pair, -1 for other characters.
int PairKindOf(int character) noexcept;

// Whether the byte is one of ( ) < > [ ] { }.
bool IsBraceCharacter(int byte) noexcept;

} // namespace Korvelin::App
