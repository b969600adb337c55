// What the command tests compare of an editor from outside: the text,
// selection, modified and history state, the change notices since the last
// look (long texts by length and hash) and the texts of the history.
#pragma once

#include "tests/commands/CommandFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {

// Flattens the editor's state into labelled strings, so two editors, or two moments of one,
// compare as plain lists. Looking is not neutral: the recorded notices are emptied, so a second
// call lists only later ones, while the history is listed in full each time. Editors to be
// compared must therefore be looked at after the same steps.
inline std::vector<std::string> Observed(CommandFixture &fixture) {
    using namespace Tessera;
    auto &editor = fixture.editor;
    const std::string text = fixture.Text();
    // Anchor comes before caret, so direction counts: anchor 8 with caret 6 gives "selection 8-6",
    // not "6-8". std::hash is only sure to repeat within one run, so these strings can't serve as
    // stored expectations.
    std::vector<std::string> seen{
        "text " + std::to_string(text.size()) + " " + std::to_string(std::hash<std::string>()(text)),
        "selection " + std::to_string(fixture.Anchor()) + "-" + std::to_string(fixture.Caret()),
        "modified " + std::to_string(editor.Call(ECM_IS_MODIFIED)) + " undo " +
            std::to_string(editor.Call(ECM_CAN_UNDO)) + " redo " + std::to_string(editor.Call(ECM_CAN_REDO)) +
            " current " + std::to_string(editor.Call(ECM_GET_CURRENT_ACTION))};
    for (const auto &notice : editor.notifications) {
        const auto &n = notice.record;
        if (n.code != ECN_MODIFIED && n.code != ECN_SAVE_POINT_REACHED && n.code != ECN_SAVE_POINT_LEFT)
            continue;
        seen.push_back("notice " + std::to_string(n.code) + " " + std::to_string(n.modificationType) + " " +
                       std::to_string(n.position) + " " + std::to_string(n.length) + " " +
                       std::to_string(n.linesAdded) + " " + std::to_string(std::hash<std::string>()(notice.text)));
    }
    // Must follow the loop, which reads the notices by reference; the kinds skipped above are
    // dropped here too.
    editor.notifications.clear();
    const auto actions = static_cast<int>(editor.Call(ECM_GET_UNDO_ACTION_COUNT));
    for (int action = 0; action < actions; action++) {
        // Called with 0 for the buffer, the message supplies the length that sizes the string
        // before the second call fills it.
        std::string actionText(static_cast<std::size_t>(editor.Call(ECM_GET_ACTION_TEXT, action, 0)), '\0');
        editor.Call(ECM_GET_ACTION_TEXT, action, reinterpret_cast<std::intptr_t>(actionText.data()));
        seen.push_back("action " + std::to_string(editor.Call(ECM_GET_ACTION_TYPE, action)) + " " +
                       std::to_string(editor.Call(ECM_GET_ACTION_POSITION, action)) + " " +
                       std::to_string(actionText.size()) + " " + std::to_string(std::hash<std::string>()(actionText)));
    }
    return seen;
}

} // namespace Korvelin::CommandsTest
