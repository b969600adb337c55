// A host for the editor core without a window system: fixed view metrics,
// a window that records invalidations, and an editor whose host slots
// record notifications, timers, clipboard calls and default messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorFront.h"
#include "editor/lexerhost/LexerInstanceMaker.h"
#include "editor/messages/EditorMessages.h"
#include "lexers/framework/catalogue/LexerInstanceById.h"

namespace Tessera::Internal::Testing {

// A pointer as the integer argument of a message.
inline std::intptr_t Address(const void *pointer) {
    return reinterpret_cast<std::intptr_t>(pointer);
}

// A view of fixed metrics: lines 10 pixels high, no margins, no wrapping.
class FixedMetricsView : public ViewServices {
public:
    int LineHeight() const override { return lineHeight; }
    int LeftMarginsWidth() const override { return leftMargins; }
    int LeftTextMargin() const override { return 1; }
    int RightTextMargin() const override { return 1; }
    double SpaceWidth() const override { return 8.0; }
    int MarkerHeight() const override { return lineHeight; }
    bool MarkersNeedWholeWidth() const override { return false; }
    int MarginAtX(double x) const override { return x >= 0 && x < leftMargins ? 0 : -1; }
    bool MarginIsClickSensitive(int margin) const override { return margin == 0 && marginSensitive; }
    int WrapMode() const override { return wrapMode; }
    bool StyleIsHotspot(int style) const override { return style == hotspotStyle; }
    bool MarginIsFold(int margin) const override { return margin == 0 && foldMargin; }
    int MarginCursor(int) const override { return marginCursor; }
    bool AnnotationsVisible() const override { return annotationsVisible; }
    bool LineEndNotesVisible() const override { return false; }
    bool HasProtectedStyles() const override { return false; }
    bool StyleIsProtected(int) const override { return false; }
    bool FoldBlockHighlight() const override { return false; }
    void ReleaseAllExtendedStyles() override {}
    void SetTechnology(int) override {}
    bool DrawsInMultiplePhases() const override { return false; }
    int LineOverlap() const override { return 0; }
    void LinesInsertedOrRemoved(Line, Line) override {}
    void ClearAllTabStops() override {}
    void DropPixmaps() override {}
    void InvalidateLayouts(int validity) override { lastLayoutValidity = validity; }
    void ReleaseAllLayouts() override {}
    void ClearWidthCache() override {}
    std::optional<std::uint32_t> ElementColour(int element) const override {
        const auto found = elementColours.find(element);
        return found == elementColours.end() ? std::nullopt : std::optional<std::uint32_t>(found->second);
    }
    void SetRepresentationDefaults(int codePage) override { representationCodePages.push_back(codePage); }
    // The view's answers are scripted: every message is recorded and gets
    // the reply set here.
    bool HandleViewMessage(const ViewMessage &message, ViewMessageReply &reply) override {
        viewMessages.push_back(message);
        reply = scriptedReply;
        return answersViewMessages;
    }

    int lineHeight = 10;
    int leftMargins = 0;
    int wrapMode = 0;
    bool annotationsVisible = false;
    bool marginSensitive = false;
    // Mouse: one hotspot style, whether margin 0 folds and its cursor.
    int hotspotStyle = -1;
    bool foldMargin = false;
    int marginCursor = 7;
    int lastLayoutValidity = -1;
    std::map<int, std::uint32_t> elementColours;
    std::vector<int> representationCodePages;
    std::vector<ViewMessage> viewMessages;
    ViewMessageReply scriptedReply;
    bool answersViewMessages = true;
};

// A 400 x 200 client area (20 lines of text) that counts invalidations.
class RecordingWindow : public PlatformWindow {
public:
    RectangleD GetClientPosition() const override { return client; }
    void InvalidateAll() override { invalidations.push_back(client); }
    void InvalidateRectangle(const RectangleD &area) override { invalidations.push_back(area); }
    void SetCursorKind(int kind) override { cursor = kind; }
    void Show(bool) override {}
    void Destroy() override {}

    RectangleD client{0, 0, 400, 200};
    std::vector<RectangleD> invalidations;
    int cursor = -1;
};

// A notification as recorded: the record plus a copy of its text, which is
// only valid while the notification is delivered.
struct RecordedNotification {
    ComponentNotification record;
    std::string text;
};

class TestEditor : public EditorFront {
public:
    TestEditor() : TestEditor(std::make_unique<FixedMetricsView>()) {}
    explicit TestEditor(std::unique_ptr<ViewServices> viewServices) : EditorFront(std::move(viewServices)) {
        AttachMainWindow(&window);
        InstallLexerInstanceMaker(&CreateLexerInstanceById);
    }

    FixedMetricsView &Metrics() { return static_cast<FixedMetricsView &>(View()); }

    // Messages as the application sends them, through the direct-call entry.
    MessageResult Call(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return DirectCall(this, message, wParam, lParam);
    }
    MessageResult CallText(unsigned int message, std::uintptr_t wParam, const char *text) {
        return Call(message, wParam, reinterpret_cast<std::intptr_t>(text));
    }
    std::string Text() {
        std::string text(static_cast<std::size_t>(Call(ECM_GET_LENGTH)), '\0');
        std::vector<char> buffer(text.size() + 1);
        Call(ECM_GET_TEXT, buffer.size(), reinterpret_cast<std::intptr_t>(buffer.data()));
        return std::string(buffer.data(), text.size());
    }
    // The editor's own document keeps no style bytes; this one does.
    void UseDocumentWithStyles() {
        const MessageResult handle = Call(ECM_CREATE_DOCUMENT, 0, 0);
        Call(ECM_SET_DOC_POINTER, 0, handle);
        Call(ECM_RELEASE_DOCUMENT, 0, handle);
    }
    // A document that takes at most `longest` bytes, so that a test reaches
    // the longest text with a few.
    void UseDocumentOfLongestText(Position longest) {
        auto *created = new TextDocument(0, longest);
        created->AddReference();
        const std::intptr_t handle = Address(static_cast<DocumentHandle *>(created));
        Call(ECM_SET_DOC_POINTER, 0, handle);
        Call(ECM_RELEASE_DOCUMENT, 0, handle);
    }
    std::vector<RecordedNotification> NotificationsOf(unsigned int code) const {
        std::vector<RecordedNotification> found;
        for (const RecordedNotification &n : notifications) {
            if (n.record.code == code)
                found.push_back(n);
        }
        return found;
    }

    // Host slots.
    void NotifyCaretLocation() override { caretLocationNotices++; }
    void PlaceSystemCaret() override {}
    void UpdateHorizontalScrollPosition() override {}
    bool SetScrollRanges(int maximum, int page) override {
        const bool changed = maximum != scrollMaximum || page != scrollPage;
        scrollMaximum = maximum;
        scrollPage = page;
        return changed;
    }
    // The clipboard keeps one text with its shape, as the host's does.
    void CopySelectionToClipboard(bool keepNul) override {
        clipboardCalls.push_back(keepNul ? "copy-raw" : "copy");
        ClipboardText copied;
        copied.keepNul = keepNul;
        CopySelectionText(copied, false);
        clipboard = copied;
    }
    void PasteFromClipboard() override {
        clipboardCalls.push_back("paste");
        if (!PasteAllowed())
            return;
        const int shape = clipboard.rectangular ? pasteRectangular : clipboard.lineCopy ? pasteLines : pasteStream;
        PasteOverSelection(static_cast<Position>(clipboard.text.size()), clipboard.text.data(), shape, false);
    }
    void SendChangeCommand(int code) override { changeCommands.push_back(code); }
    void SendNotification(ComponentNotification &notification) override {
        notification.window = this;
        notification.controlId = static_cast<std::uintptr_t>(controlId);
        // The text of a modification is not NUL-terminated.
        const bool terminatedText = notification.text && notification.code != ECN_MODIFIED;
        RecordedNotification recorded{notification, terminatedText ? std::string(notification.text) : ""};
        if (notification.code == ECN_MACRO_RECORD && notification.lParam != 0 &&
            notification.message == static_cast<int>(ECM_REPLACE_SEL))
            recorded.text = reinterpret_cast<const char *>(notification.lParam);
        if (notification.code == ECN_MODIFIED && notification.text)
            recorded.text.assign(notification.text, static_cast<std::size_t>(notification.length));
        notifications.push_back(recorded);
        if (whileSent)
            whileSent(notification);
    }
    // ASCII upper case for mapping 1, lower case for 2; the application's
    // conversion for 3 and above (nullopt keeps the text), else the text itself.
    std::string MapCase(const std::string &text, int mapping) override {
        if (mapping > 2 && convertForCommand) {
            std::optional<std::string> converted = convertForCommand(mapping, text);
            return converted ? std::move(*converted) : text;
        }
        std::string mapped = text;
        for (char &c : mapped) {
            if (mapping == 1 && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (mapping == 2 && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return mapped;
    }
    void PutTextOnClipboard(const ClipboardText &text) override {
        clipboardCalls.push_back("put:" + text.text);
        clipboard = text;
    }
    void BeginDragOfSelection() override { draggedTexts.push_back(dragText.text); }
    bool IsTimerRunning(int kind) const override { return timers.count(kind) != 0; }
    void StartTimer(int kind, int milliseconds, int tolerance) override { timers[kind] = {milliseconds, tolerance}; }
    void StopTimer(int kind) override { timers.erase(kind); }
    void EnableIdleProcessing(bool on) override { idleProcessing = on; }
    void CaptureMouse(bool on) override { capture = on; }
    bool OwnsMouseCapture() const override { return capture; }
    void UpdateSystemColours() override {}
    bool IsSupportedCodePage(int codePage) const override {
        return codePage == 0 || codePage == 65001 || codePage == 932 || codePage == 936 || codePage == 949 ||
               codePage == 950 || codePage == 1361;
    }
    std::string DocumentTextToUtf8(const std::string &text) override { return text; }
    std::string Utf8ToDocumentText(const std::string &text) override { return text; }
    MessageResult DefaultMessage(unsigned int message, std::uintptr_t, std::intptr_t) override {
        defaultMessages.push_back(message);
        return 0;
    }
    PlatformWindow *OpenCallTipWindow(const RectangleD &) override { return &callTipWindow; }

    // Mouse gestures as the host reports them; each press is 1000 ms after
    // the previous one unless a time is given, so presses are single clicks.
    void Press(PointD point, int modifiers = 0) { Press(point, clock += 1000, modifiers); }
    void Press(PointD point, unsigned int time, int modifiers) {
        clock = time;
        HandleButtonDown(point, time, modifiers);
    }
    void Release(PointD point, int modifiers = 0) { HandleButtonUp(point, clock, modifiers); }
    void Click(PointD point, int modifiers = 0) {
        Press(point, modifiers);
        Release(point, modifiers);
    }
    // A second click 100 ms after the last one.
    void ClickAgain(PointD point, int modifiers = 0) {
        Press(point, clock + 100, modifiers);
        Release(point, modifiers);
    }
    // Every move is applied: moves while captured otherwise skip every
    // second event.
    void DragTo(PointD point, int modifiers = 0) {
        autoScrollTicksToWait = 0;
        HandleMouseMove(point, modifiers);
    }

    RecordingWindow window;
    RecordingWindow callTipWindow;
    ClipboardText clipboard;
    std::vector<RecordedNotification> notifications;
    // Told of each notification as it is sent, once recorded: a container
    // whose answer the core waits for (a chosen completion) answers here.
    std::function<void(const ComponentNotification &)> whileSent;
    std::vector<unsigned int> defaultMessages;
    std::vector<std::string> clipboardCalls;
    std::vector<int> changeCommands;
    // The application's conversion commands behind case mappings 3 and above.
    std::function<std::optional<std::string>(int mapping, const std::string &text)> convertForCommand;
    struct TimerSetting {
        int period;
        int tolerance;
    };
    std::map<int, TimerSetting> timers;
    int scrollMaximum = -1;
    int scrollPage = -1;
    int caretLocationNotices = 0;
    bool idleProcessing = false;
    bool capture = false;
    unsigned int clock = 0;
    std::vector<std::string> draggedTexts;
};

} // namespace Tessera::Internal::Testing
