// The application's handle on the edit view: the "Tessera" child window and the
// calls the application makes to it. Every call goes through Call(), which uses
// the component's direct-call entry when the window offers one and SendMessageW
// otherwise.
#pragma once

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Korvelin::App {

class EditView {
public:
    // Creates the "Tessera" child window and attaches to it: a client edge
    // only without visual styles, the dark theme in dark mode and the
    // right-to-left layout when "EditLayoutRTL" asks for it.
    HWND Create(HWND parent, int controlId, HINSTANCE instance);
    void Attach(HWND window);
    // Installs the direct-call entry and component pointer the window handed out.
    void SetDirectCall(Tessera::DirectFunction function, void *component);
    HWND Window() const { return window; }
    bool Exists() const { return window != nullptr; }

    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const;

    // The whole text of the current document in the component's code page.
    std::string Text() const;
    // The same text where the document stores it, without a copy: the parts
    // before and after the storage's gap (either may be empty), valid until
    // the next change. A gap inside a character is first moved to the end.
    std::array<std::string_view, 2> TextParts() const;
    std::intptr_t Length() const { return Tessera::Ecm::GetLength(*this); }
    bool IsModified() const { return Tessera::Ecm::IsModified(*this); }

    // Replaces the document's text with new content as a fresh document: no undo
    // history, no change marks; at its save point unless told otherwise.
    // False, with the document left empty, when the component could not take
    // the whole text (no memory, or longer than a document holds).
    bool SetNewDocumentText(std::string_view text, std::intptr_t lineCount, int changeHistory, bool undoSelections,
                            bool atSavePoint = true);
    // The same for a text of the given length handed over in pieces: handOver
    // calls take for each piece in order. The document reserves the whole
    // length before the first, so that the pieces never move it. A hand-over
    // that stops early (false, or out of memory) leaves the document empty too.
    using TextPieceTaker = std::function<bool(std::string_view piece)>;
    using TextHandOver = std::function<bool(const TextPieceTaker &take)>;
    bool SetNewDocumentText(std::size_t length, const TextHandOver &handOver, std::intptr_t lineCount,
                            int changeHistory, bool undoSelections, bool atSavePoint = true);

    // Keeps the window from painting and from laying out its scroll bars
    // while it lives; when the last hold ends the window does both once and
    // repaints whole. A new text and the settings that follow it (an opened
    // file's scheme) then show without the steps between.
    class RedrawHold {
    public:
        explicit RedrawHold(EditView &view);
        ~RedrawHold();
        RedrawHold(const RedrawHold &) = delete;
        RedrawHold &operator=(const RedrawHold &) = delete;

    private:
        EditView &view;
    };

private:
    HWND window = nullptr;
    int redrawHolds = 0;
    Tessera::DirectFunction direct = nullptr;
    void *component = nullptr;
};

} // namespace Korvelin::App
