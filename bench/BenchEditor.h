// An editor with the real view on the measuring surface, showing a document
// of the benchmark's text in a 1280 x 1024 window with word wrapping: the
// setup the wrapping and typing benchmarks share.
#pragma once

#include <string>

#include "document/TextDocument.h"
#include "tests/editor/ViewedEditor.h"
#include "tests/support/RecordingSurface.h"

namespace Korvelin::Bench {

constexpr double benchWindowWidth = 1280;
constexpr double benchWindowHeight = 1024;

// Shows the document (the editor takes its own reference) in a wrapping window.
inline void ShowInWrappingWindow(Tessera::Internal::Testing::ViewedEditor &editor,
                                 Tessera::Internal::TextDocument *document) {
    using namespace Tessera::Internal;
    editor.AttachDocument(document);
    editor.Resize(benchWindowWidth, benchWindowHeight);
    editor.SetWrap(1);
}

// One paint of the whole window as the host does it, drawing nothing.
inline void PaintWindowOnce(Tessera::Internal::Testing::ViewedEditor &editor) {
    using namespace Tessera::Internal;
    Testing::RecordingSurface surface(false, static_cast<int>(benchWindowWidth), static_cast<int>(benchWindowHeight));
    const RectangleD client = editor.ClientArea();
    editor.paintState = 1;
    editor.paintRectangle = client;
    editor.PaintWindow(surface, client);
    const bool abandoned = editor.paintState == 2;
    editor.paintState = 0;
    if (abandoned) {
        editor.paintState = 1;
        editor.PaintWindow(surface, client);
        editor.paintState = 0;
    }
}

} // namespace Korvelin::Bench
