// A command fixture for the line commands: documents written with their
// selection marked in the text ("{" the anchor, "}" the caret), an empty
// undo history to start from, and what the tests check after a command.
#pragma once

#include "tests/commands/CommandFixture.h"

#include <string>

namespace Korvelin::CommandsTest {

class LinesFixture : public CommandFixture {
public:
    explicit LinesFixture(const std::string &marked = {}, int codePage = 65001) : CommandFixture({}, codePage) {
        if (!marked.empty())
            Load(marked);
    }

    // The text without the marks, selected as marked; no undo step yet.
    void Load(const std::string &marked) {
        std::string text;
        std::intptr_t anchor = -1;
        std::intptr_t caret = -1;
        for (const char c : marked) {
            if (c == '{')
                anchor = static_cast<std::intptr_t>(text.size());
            else if (c == '}')
                caret = static_cast<std::intptr_t>(text.size());
            else
                text += c;
        }
        SetText(text);
        if (caret < 0)
            caret = 0;
        Select(anchor < 0 ? caret : anchor, caret);
        editor.Call(Tessera::ECM_EMPTY_UNDO_BUFFER);
        original = text;
    }

    // The text with the selection marked as Load reads it.
    std::string Marked() {
        std::string text = Text();
        const auto caret = static_cast<std::size_t>(Caret());
        const auto anchor = static_cast<std::size_t>(Anchor());
        if (caret == anchor)
            return text.insert(caret, "}");
        if (caret > anchor)
            return text.insert(caret, "}").insert(anchor, "{");
        return text.insert(anchor, "{").insert(caret, "}");
    }

    // How many undo steps lead back to the loaded text (-1 when they do not).
    int UndoStepsToOriginal() {
        int steps = 0;
        while (editor.Call(Tessera::ECM_CAN_UNDO) && steps < 100) {
            editor.Call(Tessera::ECM_UNDO);
            steps++;
        }
        return Text() == original ? steps : -1;
    }

    std::string original;
};

} // namespace Korvelin::CommandsTest
