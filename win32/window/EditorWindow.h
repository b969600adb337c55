// The Windows half of the editing component: one object per "Tessera"
// window. It turns window messages into editor calls, fills the host slots
// the editor core leaves to the platform (timers, clipboard, caret, cursor,
// notifications to the parent, code-page conversions) and is the boundary at
// which exceptions of the component become an error status.
#pragma once

#include <windows.h>

#include <imm.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/handles/GdiHandles.h"
#include "editor/core/EditorFront.h"
#include "win32/direct2d/WindowRenderTargets.h"
#include "win32/platform/HostWindow.h"
#include "win32/window/EditorDragDrop.h"

namespace Tessera::Win32 {

// Private messages the window posts to itself for idle work.
inline constexpr UINT HOST_IDLE_STEP = 5001;
inline constexpr UINT HOST_QUEUED_WORK = 5002;
// Sent to the parent with the block of dropped project items or files.
inline constexpr UINT APPM_DROP_FILES = 0x8007;

// Window timer ids: the idle timer, then one per editor timer kind.
inline constexpr UINT_PTR idleTimerId = 2;
inline constexpr UINT_PTR firstKindTimerId = 3;
inline constexpr int timerKindCount = 4;

// The clipboard formats registered by name.
struct ClipboardFormats {
    UINT columnSelect = 0;
    UINT blockType = 0;
    UINT lineSelect = 0;
    UINT lineCutTag = 0;
    UINT storageProjectItems = 0;
    UINT referenceProjectItems = 0;
};

class InputContext;
struct LineInUnits;

class EditorWindow : public Internal::EditorFront {
public:
    using MessageResult = Internal::MessageResult;
    using Position = Internal::Position;
    using PointD = Internal::PointD;
    using RectangleD = Internal::RectangleD;

    explicit EditorWindow(HWND window);
    ~EditorWindow() override;
    EditorWindow(const EditorWindow &) = delete;
    EditorWindow &operator=(const EditorWindow &) = delete;

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Handle() const noexcept { return host.Handle(); }
    const WindowRenderTargets &RenderTargets() const noexcept { return renderTargets; }
    const ClipboardFormats &Formats() const noexcept { return formats; }

    // ---- Host slots. ----
    void ShutDown() override;
    RectangleD ClientArea() const override;
    void RepaintRectangle(const RectangleD &area) override;
    void ShiftTextByLines(Internal::Line lines) override;
    void NotifyCaretLocation() override;
    void PlaceSystemCaret() override;
    void UpdateVerticalScrollPosition() override;
    void UpdateHorizontalScrollPosition() override;
    bool SetScrollRanges(int verticalMaximum, int verticalPage) override;
    void CopySelectionToClipboard(bool keepNul) override;
    bool PasteAllowed() override;
    void PasteFromClipboard() override;
    void SendChangeCommand(int code) override;
    void SendFocusNotification(bool gained) override;
    void SetControlId(int id) override;
    void SendNotification(ComponentNotification &notification) override;
    void SendDoubleClickNotification(PointD point, int modifiers) override;
    std::string MapCase(const std::string &text, int mapping) override;
    void PutTextOnClipboard(const Internal::ClipboardText &text) override;
    void SetCursorShape(int kind) override;
    bool IsDragDistance(PointD start, PointD now) const override;
    void BeginDragOfSelection() override;
    bool IsTimerRunning(int kind) const override;
    void StartTimer(int kind, int milliseconds, int tolerance) override;
    void StopTimer(int kind) override;
    void EnableIdleProcessing(bool on) override;
    void CaptureMouse(bool on) override;
    bool OwnsMouseCapture() const override;
    void UpdateSystemColours() override;
    void RunIdleWork() override;
    void ScheduleIdleWork(int items, Position position) override;
    bool InPaintArea(const RectangleD &area) const override;
    bool IsSupportedCodePage(int codePage) const override;
    std::string DocumentTextToUtf8(const std::string &text) override;
    std::string Utf8ToDocumentText(const std::string &text) override;
    MessageResult DefaultMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) override;
    MessageResult HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) override;
    Internal::PlatformWindow *OpenCallTipWindow(const RectangleD &area) override;
    // A batch of changes drawn once: modification events are held back and the
    // window is not redrawn until the outermost resume, which sends one summary
    // ECN_MODIFIED when the batch changed the document.
    void SuspendRedraw() override;
    void ResumeRedraw() override;
    bool RedrawSuspended() const override { return redrawSuspensions > 0; }

    // Text typed as UTF-16 units, one character (a surrogate pair together)
    // at a time, each converted by Utf16ToDocumentText; typed, when given,
    // hears of each character's first unit and its length in bytes.
    void TypeUtf16Characters(std::wstring_view units, int source,
                             const std::function<void(std::size_t, Position)> &typed = nullptr);
    // UTF-16 text in the document's encoding.
    std::string Utf16ToDocumentText(std::wstring_view units) const;

    // Drag and drop.
    EditorDropSource &DropSource() noexcept { return dropSource; }
    EditorDataObject &DataObject() noexcept { return dataObject; }
    EditorDropTarget &DropTarget() noexcept { return dropTarget; }
    HRESULT ProvideDragData(const FORMATETC *format, STGMEDIUM *medium);
    bool OffersDragFormat(const FORMATETC *format) const;
    HRESULT OnDragEnter(IDataObject *data, DWORD keyState, DWORD *effect);
    HRESULT OnDragOver(DWORD keyState, POINTL point, DWORD *effect);
    HRESULT OnDragLeave();
    HRESULT OnDrop(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect);

    // Reconversion requests of the input method: the size of the record,
    // written into the buffer when one is given; 0 when refused.
    MessageResult DocumentFeed(RECONVERTSTRING *buffer);
    MessageResult Reconvert(RECONVERTSTRING *buffer);

    // Replaces a backslash name before the caret by its character; false
    // when there is none to replace.
    bool ReplaceShortNameBeforeCaret();

    // Messages the clipboard owner receives for formats put on the clipboard
    // without data.
    void RenderClipboardFormat(UINT format);

private:
    MessageResult HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, bool &handled);
    MessageResult HandleEditControlMessage(UINT message, WPARAM wParam, LPARAM lParam, bool &handled);
    MessageResult HandleHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool &handled);
    MessageResult CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

    // Input.
    MessageResult HandleKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    MessageResult HandleCharacter(wchar_t unit);
    MessageResult HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    MessageResult HandleWheel(UINT message, WPARAM wParam, LPARAM lParam);
    void HandleVerticalScroll(int request);
    void HandleHorizontalScroll(int request);
    void HandleFocusMessage(UINT message, HWND other);
    void HandleTimer(UINT_PTR id);
    void HandleIdleStep(WPARAM startTick, LPARAM skipInputTest);
    void ReadMouseSettings();
    void CreateSystemCaret();
    void DestroySystemCaret();
    void SetScrollBarPosition(int bar, int position);
    struct ScrollRange {
        int maximum;
        int page;
    };
    ScrollRange HorizontalScrollRange() const;
    int TextAreaWidth() const;
    int CursorKindAtPoint(PointD point);

    // Input methods.
    MessageResult HandleImeMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void HandleInlineComposition(LPARAM lParam);
    void ReadKeyboardLanguage();
    bool InlineComposition() const;
    void PlaceCompositionWindow();
    void PlaceCandidateWindow(const InputContext &context);
    void CompleteComposition();
    void SetCompositionIndicatorLooks();
    void ShowBlockCaretOverComposition(bool block);
    void TypeComposition(const InputContext &context, const std::wstring &composition, LPARAM lParam);
    MessageResult HandleImeRequest(WPARAM request, LPARAM lParam);
    // Document text in UTF-16.
    std::wstring DocumentUtf16(Position start, Position end) const;
    LineInUnits LineInUnitsAt(Position position) const;
    void HandleImeKeyDown(WPARAM key);
    void StartHanjaModeAtCaret();
    void ConvertSelectionWithHanjaDictionary();

    // Painting.
    void HandlePaint();
    void HandleSize();
    // False when the Direct2D target was lost and the caller must repaint.
    bool PaintWithSurface(HDC dc);
    void PaintWithGdi(HDC dc);
    bool PaintOnTarget(ID2D1RenderTarget *target);
    void HandlePrintClient(HDC dc);
    void PrintWithDcTarget(HDC dc);
    void RepaintImmediately();
    bool IsCompatibleDC(HDC dc) const;
    // The window's own device capabilities that a print context must share,
    // read once and again after display, setting and DPI changes.
    mutable std::optional<std::array<int, 5>> windowCapabilities;
    void EnsureRenderTarget(HDC dc);
    void CreateRenderTarget();
    void ReleaseRenderTargets();
    void UpdateRenderingParams(bool force);

    Internal::VirtualPosition DropPositionAt(POINTL screenPoint);
    std::optional<HRESULT> DropRefusal(const IDataObject *data, DWORD *effect) const;

    HostWindow host;
    ClipboardFormats formats;
    // Formats a drop is read in, in the order tried.
    std::array<UINT, 4> dropFormats{};
    EditorDropSource dropSource{*this};
    EditorDataObject dataObject{*this};
    EditorDropTarget dropTarget{*this};
    bool dropAcceptable = false;
    WORD keyboardLanguage = 0x0400;
    bool lastKeyConsumed = false;
    bool idlePosted = false;
    wchar_t pendingHighSurrogate = 0;
    bool mouseCaptured = false;
    bool trackingMouseLeave = false;
    bool pointerHidden = false;
    using CoalescableTimerFunction = UINT_PTR(WINAPI *)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
    CoalescableTimerFunction setCoalescableTimer = nullptr;
    bool hidePointerWhileTyping = false;
    int wheelLines = 3;
    int wheelCharacters = 3;
    int verticalWheelDelta = 0;
    int horizontalWheelDelta = 0;
    int dpi = 96;
    CursorHandle reverseArrow;
    bool reverseArrowCurrent = false;
    RectangleD clientRectangle;
    // A rectangle asked to be repainted since the last paint began: still in
    // the update region, so asking again for a part of it is skipped.
    RectangleD pendingRepaint;
    HRGN paintRegion = nullptr;
    WindowRenderTargets renderTargets;
    std::array<UINT_PTR, timerKindCount> timerIds{};
    bool idleProcessing = false;
    BitmapHandle caretBitmap;
    int caretWidth = 0;
    int caretHeight = 0;
    bool systemCaretMade = false;
    HWND callTip = nullptr;
    std::unique_ptr<HostWindow> callTipWindow;
    // Host options the editor's messages set; kept here until the core
    // keeps them.
    bool captureOnButtonDown = true;
    bool wheelOutsideWindow = true;
    bool verticalScrollBar = true;
    bool horizontalScrollBar = true;
    // The redraw batch: its depth and what its outermost level saved.
    int redrawSuspensions = 0;
    unsigned int suspendedEventMask = 0;
    int suspendedActionCount = 0;
    Internal::Line suspendedLineCount = 0;
};

} // namespace Tessera::Win32
