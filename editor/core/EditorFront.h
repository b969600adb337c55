// The editor with auto-completion and call tips: it serves the completion,
// call-tip and lexer messages itself and passes every other message on to
// the core. The Windows host and the test host derive from it: they supply
// the pure host slots, give the core its window (AttachMainWindow), pass
// messages in through HandleMessageGuarded (which keeps exceptions inside)
// and mark messages that arrive from another thread or process with
// SetMessageOrigin(MessageOrigin::otherThread) for their duration.
#pragma once

#include <memory>

#include "editor/completion/CallTipBox.h"
#include "editor/completion/CompletionList.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

class LexerHost;

// The popup list and the call tip a host gives the editor; either may be
// left empty for the window-less stand-ins.
struct FrontWindows {
    std::unique_ptr<PopupListWindow> popup;
    std::unique_ptr<CallTipBox> callTip;
};

class EditorFront : public EditorCore {
public:
    // How a completion was chosen (reported in the completion notifications).
    static constexpr int completedByFillUp = 1;
    static constexpr int completedByDoubleClick = 2;
    static constexpr int completedByTab = 3;
    static constexpr int completedByNewLine = 4;
    static constexpr int completedByCommand = 5;
    static constexpr int completedSingleWord = 6;
    // The call-tip style.
    static constexpr int callTipStyle = 38;
    // Call-tip placements of ECM_SHOW_CALL_TIP_PLACED.
    static constexpr int placeWithoutMargins = 0;
    static constexpr int placeUnderCaret = 1;
    static constexpr int placeBottomRight = 2;
    static constexpr int placeCentred = 3;

    explicit EditorFront(std::unique_ptr<ViewServices> view, FrontWindows windows = {});
    ~EditorFront() override;

    void PrepareHost() override;                                                                             // 6
    void ShutDown() override;                                                                                // 7
    void TypeCharacter(const char *text, Position length, int source) override;                              // 20
    void RequestStyling(Position position) override;                                                         // 32
    void CancelTransientModes() override;                                                                    // 42
    MessageResult ExecuteKeyCommand(unsigned int message) override;                                          // 43
    void HandleButtonDown(PointD point, unsigned int time, int modifiers) override;                          // 50
    bool HandleRightButtonDown(PointD point, unsigned int time, int modifiers) override;                     // 51
    MessageResult HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) override; // 69
    virtual void HandleListEvent(const ListEvent &event);                                                    // 70
    virtual PlatformWindow *OpenCallTipWindow(const RectangleD &area) = 0;                                   // 71

    // A row of the catalogue: the front's own families here, the rest
    // passed on to the core's ServeRow.
    MessageAnswer ServeRow(const MessageEntry &row, std::uintptr_t wParam, std::intptr_t lParam);

    // The document's lexer host, made and adopted by the document first
    // when it has none.
    LexerHost &LexerHostOfDocument();

    // ---- Auto-completion. ----
    void ShowList(int entered, const char *list);
    void UpdateList();
    void Complete(int character, int method);
    void InsertCompletion(Position start, Position removal, Position length, const char *text);
    void CharAddedWhileActive(unsigned char character);
    void CharDeleted();
    void CancelList();
    void NotifySelectionChanged();
    Position CopySelectedItemText(char *buffer);

    // ---- Input-method composition. ----
    // Every range becomes an empty caret at its start plus a byte offset.
    void CollapseRangesToOffset(Position offset);
    // Fills an indicator (8-43) with value 1 over the bytes before every range start.
    void MarkCompositionIndicator(int indicator, Position length);

    // ---- Call tip. ----
    void ShowCallTipAt(PointD point, int placement, const char *text);
    void NotifyCallTipClick();

    // The style whose font and metrics the list is drawn with: the list
    // style, or style 0 when that lies outside the style table.
    int ListStyleForDrawing() const noexcept;
    CompletionList &Completion() noexcept { return completionList; }
    CallTipBox &CallTip() noexcept { return *callTip; }

    int listType = 0;
    int maxListWidth = 0;
    int multiCompletion = 0;
    // Style number of the list's font; any number is stored, a number
    // outside the style table is drawn as style 0.
    int listStyle = 0;
    // Where the call tip was last placed, in client pixels.
    RectangleD callTipArea;
    // Size of the RGBA images registered for the list.
    int rgbaImageWidth = 0;
    int rgbaImageHeight = 0;

private:
    // The table of row handlers names the answers.
    friend struct RowHandlers;

    // The face of the editor that the popup list calls.
    class ListSinkFace final : public ListEventSink {
    public:
        explicit ListSinkFace(EditorFront &editor_) : editor(editor_) {}
        void OnListEvent(const ListEvent &event) override { editor.HandleListEvent(event); }

    private:
        EditorFront &editor;
    };

    // The answers of the rows of the front's families, Answer<function> after
    // the row's function column (as in the core).
    // Completion and call tips.
    RowAnswer AnswerShowCallTipPlaced, AnswerAutocShow, AnswerAutocCancel, AnswerAutocActive,
        AnswerAutocGetStartPosition, AnswerAutocComplete, AnswerAutocSetListStyle, AnswerShowUserList,
        AnswerAutocGetListStyle, AnswerCallTipShow, AnswerCallTipCancel, AnswerCallTipActive, AnswerCallTipGetPosition,
        AnswerCallTipSetHighlight, AnswerCallTipSetBack, AnswerCallTipSetFore, AnswerCallTipSetHighlightFore,
        AnswerAutocSetMaxWidth, AnswerAutocGetMaxWidth, AnswerCallTipSetTabSize, AnswerCallTipSetPlaceAbove,
        AnswerCallTipSetPosition, AnswerAutocGetSelectedText, AnswerAutocSetMultiCompletion,
        AnswerAutocGetMultiCompletion;
    // The completion list.
    RowAnswer AnswerAutocSetStopCharacters, AnswerAutocSetSeparator, AnswerAutocGetSeparator, AnswerAutocSelectPrefix,
        AnswerAutocSetCancelAtStart, AnswerAutocGetCancelAtStart, AnswerAutocSetFillUps, AnswerAutocSetChooseSingle,
        AnswerAutocGetChooseSingle, AnswerAutocSetIgnoreCase, AnswerAutocGetIgnoreCase, AnswerAutocSetAutoHide,
        AnswerAutocGetAutoHide, AnswerAutocSetMaxHeight, AnswerAutocGetMaxHeight, AnswerAutocSetDropRestOfWord,
        AnswerAutocGetDropRestOfWord, AnswerAutocGetTypeSeparator, AnswerAutocSetTypeSeparator, AnswerRegisterListImage,
        AnswerClearListImages, AnswerAutocGetSelectedIndex, AnswerRegisterListRgbaImage,
        AnswerAutocSetCaseInsensitiveBehaviour, AnswerAutocGetCaseInsensitiveBehaviour, AnswerAutocSetOptions,
        AnswerAutocGetOptions, AnswerAutocSetSortMode, AnswerAutocGetSortMode, AnswerAutocSetImageScale,
        AnswerAutocGetImageScale;
    // Lexer hosting.
    RowAnswer AnswerSetLexer, AnswerGetLexerId, AnswerColourise, AnswerSetProperty, AnswerSetKeywords,
        AnswerGetProperty, AnswerGetPropertyNumber, AnswerGetLexerName, AnswerLexerPrivateCall, AnswerListPropertyNames,
        AnswerGetPropertyKind, AnswerGetPropertyHelp, AnswerListKeywordSetNames, AnswerGetLexerLineEndTypes,
        AnswerReserveSubStyles, AnswerGetSubStyleFirst, AnswerGetSubStyleCount, AnswerReleaseSubStyles,
        AnswerAssignIdentifiers, AnswerGetSecondaryStyleOffset, AnswerListSubStyleBases, AnswerGetBaseStyle,
        AnswerGetPrimaryStyle, AnswerGetNamedStyleCount, AnswerGetStyleName, AnswerGetStyleTags,
        AnswerGetStyleDescription, AnswerSetLexerInstance;
    // The call tip's background or foreground, and the call-tip style's with it.
    void SetCallTipColour(bool back, std::uintptr_t colour);
    // A colour from the caller with full alpha.
    static constexpr std::uint32_t Opaque(std::uintptr_t colour) noexcept {
        return static_cast<std::uint32_t>(colour) | 0xFF000000u;
    }
    int ListItemHeight() const;
    // The list style's average character width, truncated.
    int ListCharacterWidth() const;
    // Places the popup under (or above) the word, loads the words and shows it.
    void PlaceList(const char *list, int entered);
    void SendCompletionNotification(unsigned int code, int character, const std::string &text, int method);
    // Closes the call tip when a key command other than caret moves and
    // deletions after its position runs.
    void FollowKeyWithCallTip(unsigned int message);

    ListSinkFace listEventSink;
    CompletionList completionList;
    std::unique_ptr<CallTipBox> callTip;
};

} // namespace Tessera::Internal
