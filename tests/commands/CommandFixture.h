// The real editor core behind the commands' component-call seam, with the
// shell stand-ins: what a command test drives.
#pragma once

#include "tests/editor/TestHost.h"
#include "tests/support/CommandShellStandIns.h"

#include <string>

namespace Korvelin::CommandsTest {

// The test editor reached through its direct-call entry, as the application
// reaches the edit view.
class EditorCaller : public ComponentCaller {
public:
    explicit EditorCaller(Tessera::Internal::Testing::TestEditor &editor) : editor(editor) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override {
        return editor.Call(message, wParam, lParam);
    }

private:
    Tessera::Internal::Testing::TestEditor &editor;
};

struct CommandFixture {
    Tessera::Internal::Testing::TestEditor editor;
    EditorCaller view{editor};
    ShellStandIns standIns;
    CommandShell shell = standIns.ShellFor(view);

    explicit CommandFixture(const std::string &text = {}, int codePage = 65001) {
        editor.Call(Tessera::ECM_SET_CODE_PAGE, static_cast<std::uintptr_t>(codePage));
        SetText(text);
    }
    void SetText(const std::string &text) {
        editor.Call(Tessera::ECM_CLEAR_ALL);
        editor.Call(Tessera::ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        editor.Call(Tessera::ECM_GOTO_POS, 0);
    }
    void Select(std::intptr_t anchor, std::intptr_t caret) { editor.Call(Tessera::ECM_SET_SEL, anchor, caret); }
    std::intptr_t Caret() { return editor.Call(Tessera::ECM_GET_CURRENT_POS); }
    std::intptr_t Anchor() { return editor.Call(Tessera::ECM_GET_ANCHOR); }
    std::string Text() { return editor.Text(); }
};

} // namespace Korvelin::CommandsTest
