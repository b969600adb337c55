// A test editor with the real view: view settings, layout and width caches,
// text view and margin painter, measuring on a surface where every character
// is 8 pixels wide and lines are 15 pixels high. No margin columns, so the
// text starts one pixel in (the left text margin).
#pragma once

#include <memory>
#include <string>

#include "TestHost.h"
#include "tests/support/RecordingSurface.h"
#include "view/editorview/EditorViewServices.h"

namespace Tessera::Internal::Testing {

class ViewedEditor : public TestEditor {
public:
    explicit ViewedEditor(LongLineLayoutSizes longLineSizes = {})
        : TestEditor(std::make_unique<EditorViewServices>(longLineSizes)) {
        Services().SetSurfaceFactory([](int) { return std::make_shared<RecordingSurface>(false); });
        for (MarginRecord &margin : Services().Settings().margins)
            margin.width = 0;
        Services().Settings().CalculateMarginWidths();
        Services().Text().bufferedDraw = false;
        forceSerialWrap = true;
        RestyleAndRedraw();
    }

    EditorViewServices &Services() { return static_cast<EditorViewServices &>(View()); }

    void SetText(const std::string &text) { CallText(ECM_INSERT_TEXT, 0, text.c_str()); }
    // Word wrapping on (or off) as the wrap-mode message will set it.
    void SetWrap(int mode) {
        Services().Settings().SetWrapMode(mode);
        RestyleAndRedraw();
    }
    void Resize(double width, double height) {
        window.client = RectangleD{0, 0, width, height};
        HandleResize();
    }
    // Every document line's display height, one digit a line.
    std::string Heights() const {
        std::string heights;
        for (Line line = 0; line < displayLines->DocumentLineCount(); line++)
            heights += std::to_string(displayLines->LineHeight(line)) + " ";
        return heights;
    }
    // A paint of the whole client area as the host does it.
    std::string Paint(RectangleD area) {
        RecordingSurface surface(true);
        paintState = 1;
        paintRectangle = area;
        PaintWindow(surface, area);
        lastPaintAbandoned = paintState == 2;
        paintState = 0;
        return surface.Text();
    }
    std::string Paint() { return Paint(window.client); }

    bool lastPaintAbandoned = false;
};

} // namespace Tessera::Internal::Testing
