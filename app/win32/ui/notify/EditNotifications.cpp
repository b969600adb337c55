/*
 * Carries out what the edit view's notification handling asks of the window, by passing each
 * request on to the editing commands, the scheme engine, the chrome or the current document. The
 * class has no fields: the view, scheme and document are looked up when a call runs, so one object
 * goes on serving after the document or scheme changes. Requests about completion run inside
 * WithCompletion, which hands a context to a lambda, and their results come back through captured
 * locals.
 */
#include "app/win32/ui/notify/EditNotifications.h"

#include "app/core/ui/EditViewSetup.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/commands/edit/EditingAids.h"
#include "app/win32/ui/commands/search/MarkingServices.h"
#include "app/win32/ui/commands/search/NavigationCommands.h"
#include "app/win32/ui/commands/tools/ColourLiteralServices.h"
#include "app/win32/ui/commands/tools/OpenItemCommand.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/completion/CompletionChecks.h"
#include "commands/find/FindState.h"
#include "commands/insert/ControlCharacters.h"
#include "commands/marking/MarkState.h"
#include "commands/typing/AutoInsert.h"
#include "schemes/apply/ApplyScheme.h"

#include <utility>

namespace Korvelin::App {

namespace {

class WindowNotificationServices : public NotificationServices {
public:
    void AutoIndentAndCloseBlock() override { Commands::AutoIndentAndCloseBlock(ViewCaller(), CurrentCommandScheme()); }
    std::intptr_t AutoCloseMarkupTag() override {
        // The lambda writes to this local by reference, so it has to run before WithCompletion
        // returns. If it is not run, the answer is 0, nothing inserted.
        std::intptr_t inserted = 0;
        WithCompletion(
            [&inserted](Commands::CompletionContext &context) { inserted = Commands::AutoCloseMarkupTag(context); });
        return inserted;
    }
    bool AutoInsertClosingCharacter(int character, int kind, const Commands::BeforeTyping &before) override {
        return Commands::AutoInsertClosingCharacter(ViewCaller(), CurrentCommandScheme(), character, kind, before);
    }
    bool IsEscapedAtCaret(int character) override {
        return Commands::IsEscapedAtCaret(ViewCaller(), CurrentCommandScheme(), character);
    }
    bool IsCompletionWordCharacter(int character) override {
        return Commands::IsCompletionWordCharacter(ViewCaller(), CurrentCommandScheme(), character);
    }
    void AutoCompleteAfterCharacter(bool listShown) override {
        WithCompletion([listShown](Commands::CompletionContext &context) {
            // The command takes a number where the caller has a yes or no: a list on screen passes
            // 1, none passes 0.
            Commands::AutoCompleteAfterCharacter(context, listShown ? 1 : 0, false);
        });
    }
    void ClearCompletionState() override {
        // Only the count of the last list is reset; the rest of the completion state stays as it
        // was.
        WithCompletion([](Commands::CompletionContext &context) { context.state.lastListCount = 0; });
    }
    bool RebuildCompletionAfterDelete() override {
        bool shown = false;
        WithCompletion([&shown](Commands::CompletionContext &context) {
            shown = Commands::ShowAutoCompletion(context, Commands::CompletionMode::AfterDelete, false);
        });
        return shown;
    }
    bool IsInsertedBracePairMatched(std::intptr_t openingBrace, std::intptr_t scanStart) override {
        return Commands::IsInsertedBracePairMatched(ViewCaller(), openingBrace, scanStart);
    }
    // Judged by the stored search text, not by looking for marks in the view: an empty text means
    // nothing is marked.
    bool OccurrencesMarked() override { return !Commands::GlobalMarkState().text.empty(); }
    bool TakeSelectionByMarking() override {
        // Reading the flag also clears it, so one selection made by marking is reported once: the
        // first call gives true, the next false until marking sets it again.
        return std::exchange(Commands::GlobalMarkState().selectionByMarking, false);
    }
    void MarkSelectionOccurrences(bool force, int markOccurrences) override {
        Commands::MarkSelectionOccurrences(MainMarkingContext(), force, markOccurrences);
        ScheduleMarkingSlices();
    }
    void ClearOccurrenceMarks() override { Commands::ResetMarkAll(MainMarkingContext(), 0, {}); }
    void HandleFoldNavigationKey(int key, int modifiers) override { FoldNavigationKey(key, modifiers); }
    // The App:: prefix is needed: inside the class the plain name finds this method, which would
    // call itself without end. The refresh methods below need it for the same reason.
    void ToggleBookmarkAt(std::intptr_t position) override { App::ToggleBookmarkAt(position); }
    void ShowColorLiteralCallTip(std::intptr_t position) override { ShowColourLiteralTip(position); }
    void EditColorLiteral() override { EditColourLiteral(TheMainWindow().Handle()); }
    // A Ctrl+click on a link opens what it names, as the Open command would.
    void OpenItemAtCaret() override {
        SystemOpenItemHost host(TheMainWindow().Handle());
        Commands::OpenItemAtCaret(MainCommandShell(), Commands::OpenMode::Open, host);
    }
    void SetControlCharacterRepresentations(bool show) override {
        Commands::SetControlCharacterRepresentations(ViewCaller(), show);
    }
    void RebuildFindTextsIfReady() override { Commands::GlobalFindState().CodePageChanged(); }
    // Zoom changes what the scheme's sizes come to in pixels.
    void ApplyGlobalViewMetrics() override {
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        // There may be no current scheme, and then there are no sizes to work out again.
        if (engine.current != nullptr)
            Schemes::ApplyGlobalViewMetrics(engine, *engine.current);
    }
    void UpdateFoldMarginWidth() override { Schemes::UpdateFoldMarginWidth(TheSchemeEngine()); }
    int AnsiCodePage() override { return static_cast<int>(GetACP()); }

    void SetDocumentModified(bool modified) override { CurrentDocument().modified = modified; }
    void TakeCurrentEncodingAsLoaded() override {
        // Held by reference so that the document itself changes. Afterwards both encodings compare
        // equal until the document's encoding is changed again.
        DocumentState &document = CurrentDocument();
        document.originalEncoding = document.encoding;
    }
    int EolMode() override { return static_cast<int>(CurrentDocument().eolMode); }

    void RefreshTitle() override { App::RefreshTitle(); }
    void RefreshToolbar() override { App::RefreshToolbar(); }
    void RefreshStatus() override { App::RefreshStatus(); }
    void UpdateLineNumberMarginWidth() override { App::UpdateLineNumberMarginWidth(ViewCaller(), Process().settings); }
    void UpdateSymbolMarginWidth() override { App::UpdateSymbolMarginWidth(ViewCaller(), Process().settings); }
    // Called on every modification: counts it for autosave and starts the timer.
    void RestartAutosaveTimer() override { NoteAutoSaveChange(); }
    void PostRestoreSelection(std::intptr_t anchor, std::intptr_t caret) override {
        // Posted, not sent: the call returns at once and the selection is restored when the
        // message loop reaches the message, after the present notification has been dealt with.
        // The anchor travels in wParam and the caret in lParam, and the receiver must unpack them
        // in that order.
        PostMessageW(TheMainWindow().Handle(), APPM_RESTORE_SELECTION, static_cast<WPARAM>(anchor),
                     static_cast<LPARAM>(caret));
    }
};

} // namespace

// The caller owns the object and sees it only through the interface, as the class is local to this
// file.
std::unique_ptr<NotificationServices> MakeEditNotificationServices() {
    return std::make_unique<WindowNotificationServices>();
}

} // namespace Korvelin::App
