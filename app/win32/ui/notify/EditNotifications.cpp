#include "app/win32/ui/notify/EditNotifications.h"

#include "app/core/ui/EditViewSetup.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/ui/Chrome.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "schemes/apply/ApplyScheme.h"

#include <cctype>

namespace Korvelin::App {

namespace {

class WindowNotificationServices : public NotificationServices {
public:
    // The editing aids of the editing commands: not part of this window yet.
    void AutoIndentAndCloseBlock() override {}
    void AutoCloseMarkupTag() override {}
    void AutoInsertClosingCharacter(int, int) override {}
    bool IsCompletionWordCharacter(int character) override { return std::isalnum(character) != 0 || character == '_'; }
    void AutoCompleteAfterCharacter(bool) override {}
    void ClearCompletionState() override {}
    bool RebuildCompletionAfterDelete() override { return false; }
    bool IsInsertedBracePairMatched(std::intptr_t) override { return false; }
    bool OccurrencesMarked() override { return false; }
    void MarkSelectionOccurrences(bool, int) override {}
    void ClearOccurrenceMarks() override {}
    void HandleFoldNavigationKey(int, int) override {}
    void ToggleBookmarkAt(std::intptr_t) override {}
    void ShowColorLiteralCallTip(std::intptr_t) override {}
    void EditColorLiteral() override {}
    void OpenItemAtCaret() override {}
    void SetControlCharacterRepresentations(bool) override {}
    void RebuildFindTextsIfReady() override {}
    // Zoom changes what the scheme's sizes come to in pixels.
    void ApplyGlobalViewMetrics() override {
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        if (engine.current != nullptr)
            Schemes::ApplyGlobalViewMetrics(engine, *engine.current);
    }
    void UpdateFoldMarginWidth() override { Schemes::UpdateFoldMarginWidth(TheSchemeEngine()); }
    int AnsiCodePage() override { return static_cast<int>(GetACP()); }

    void SetDocumentModified(bool modified) override { CurrentDocument().modified = modified; }
    void TakeCurrentEncodingAsLoaded() override {
        DocumentState &document = CurrentDocument();
        document.originalEncoding = document.encoding;
    }
    int EolMode() override { return static_cast<int>(CurrentDocument().eolMode); }

    void RefreshTitle() override { App::RefreshTitle(); }
    void RefreshToolbar() override { App::RefreshToolbar(); }
    void RefreshStatus() override { App::RefreshStatus(); }
    void UpdateLineNumberMarginWidth() override { App::UpdateLineNumberMarginWidth(ViewCaller(), Process().settings); }
    void UpdateSymbolMarginWidth() override { App::UpdateSymbolMarginWidth(ViewCaller(), Process().settings); }
    void RestartAutosaveTimer() override {}
    void PostRestoreSelection(std::intptr_t anchor, std::intptr_t caret) override {
        PostMessageW(TheMainWindow().Handle(), APPM_RESTORE_SELECTION, static_cast<WPARAM>(anchor),
                     static_cast<LPARAM>(caret));
    }
};

} // namespace

std::unique_ptr<NotificationServices> MakeEditNotificationServices() {
    return std::make_unique<WindowNotificationServices>();
}

} // namespace Korvelin::App
