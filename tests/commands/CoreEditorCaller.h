// A command fixture whose document keeps style bytes, with what the
// navigation, bookmark and fold tests look at: lines, fold levels written
// directly as a folder would write them, and what is shown.
#pragma once

#include "commands/folding/ViewRedraw.h"
#include "tests/commands/CommandFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {

class CoreEditorCaller : public CommandFixture {
public:
    CoreEditorCaller() {
        editor.UseDocumentWithStyles();
        editor.Call(Tessera::ECM_SET_CODE_PAGE, 65001);
    }
    // Handed to the commands as the edit view.
    operator ComponentCaller &() { return view; }

    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return view.Call(message, wParam, lParam);
    }
    std::intptr_t CaretLine() { return LineOf(Caret()); }
    std::intptr_t LineOf(std::intptr_t position) {
        return Call(Tessera::ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(position));
    }
    std::intptr_t LineStart(std::intptr_t line) {
        return Call(Tessera::ECM_POSITION_FROM_LINE, static_cast<std::uintptr_t>(line));
    }
    void PutCaret(std::intptr_t position) { Call(Tessera::ECM_GOTO_POS, static_cast<std::uintptr_t>(position)); }
    // A header adds the header flag to its level.
    void SetFoldLevels(const std::vector<int> &levels, const std::vector<bool> &headers) {
        for (std::size_t line = 0; line < levels.size(); line++)
            Call(Tessera::ECM_SET_FOLD_LEVEL, line, levels[line] | (headers[line] ? 0x2000 : 0));
    }
    bool Visible(std::intptr_t line) {
        return Call(Tessera::ECM_GET_LINE_VISIBLE, static_cast<std::uintptr_t>(line)) != 0;
    }
    bool Expanded(std::intptr_t line) {
        return Call(Tessera::ECM_GET_FOLD_EXPANDED, static_cast<std::uintptr_t>(line)) != 0;
    }
};

// Records what the fold commands ask of the window: "-" redraw off, "+" on, "!" repaint.
class RecordingRedraw : public Commands::ViewRedraw {
public:
    void SetRedraw(bool on) override { calls += on ? '+' : '-'; }
    void InvalidateView() override { calls += '!'; }
    std::string calls;
};

} // namespace Korvelin::CommandsTest
