// Compress Whitespace on random texts and selections. The command writes its
// result where the document will keep it (over most of a large text the text
// takes that room as its storage, and the history reads the new text back
// from it): beside a second editor given the same result through the plain
// replacement, the text, style bytes, line starts, selection, change notices
// and the history with its texts agree after the command, after later edits
// across the new text and at every step of undo and redo, and undoing all
// gives back the original text. The result is that of a plain reading of the
// rule: a run of blanks becomes one space, or goes at a line's start or end
// (the document's ends count as line breaks).
//
// Input: flags (1: bit 1 a document with style bytes; bits 2-3 the code
// page; bits 0 and 4-7 all set a large text, the body repeated past the
// size whose removal is handed over, which takes seconds a run),
// anchor and caret as fractions of the text (1 each), where the later edits
// go (1), then the body.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/lines/LineRewrites.h"
#include "commands/text/ReplaceRangeAndSelect.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/EditorObservation.h"
#include "tests/support/FuzzCheck.h"

using namespace Tessera;
using Korvelin::CommandsTest::CommandFixture;

namespace {

// Past the smallest removal the document hands over instead of copying, also
// when a selection leaves out a fifth of the text.
constexpr std::size_t largeLength = (std::size_t{5} << 18) + 4096;
constexpr int codePages[] = {65001, 0, 932, 65001};

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsLineBreak(char ch) {
    return ch == '\r' || ch == '\n';
}

// The rule read plainly, a run of blanks at a time.
std::string CompressedPlainly(std::string_view text, char before, char after) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!IsBlank(text[at])) {
            result += text[at++];
            continue;
        }
        const char previous = at == 0 ? before : text[at - 1];
        while (at < text.size() && IsBlank(text[at]))
            at++;
        const char next = at == text.size() ? after : text[at];
        if (!IsLineBreak(previous) && !IsLineBreak(next))
            result += ' ';
    }
    return result;
}

// What the command tests compare of an editor, with its style bytes and
// line starts (of a large text some thousands spread over it).
std::vector<std::string> Seen(CommandFixture &fixture, bool styled) {
    std::vector<std::string> seen = Korvelin::CommandsTest::Observed(fixture);
    auto &editor = fixture.editor;
    const std::intptr_t length = editor.Call(ECM_GET_LENGTH);
    if (styled) {
        std::string styles(2 * static_cast<std::size_t>(length) + 2, '\0');
        TextRangeRecord range{0, length, styles.data()};
        editor.Call(ECM_GET_STYLED_TEXT_RANGE, 0, reinterpret_cast<std::intptr_t>(&range));
        seen.push_back(styles);
    }
    const std::intptr_t lines = editor.Call(ECM_GET_LINE_COUNT);
    std::string starts = std::to_string(lines) + ":";
    for (std::intptr_t line = 0; line < lines; line += 1 + lines / 4096)
        starts += std::to_string(editor.Call(ECM_POSITION_FROM_LINE, static_cast<std::uintptr_t>(line))) + " ";
    seen.push_back(starts);
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 5 || size > 4096)
        return 0;
    const std::uint8_t flags = data[0];
    const bool large = (flags & 0xF1) == 0xF1;
    const bool styled = (flags & 2) != 0;
    const std::string body(reinterpret_cast<const char *>(data + 4), size - 4);
    std::string text = body;
    while (large && text.size() < largeLength)
        text += body;
    const auto length = static_cast<std::intptr_t>(text.size());
    const std::intptr_t anchor = data[1] * length / 255;
    const std::intptr_t caret = data[2] * length / 255;

    CommandFixture inPlace;
    CommandFixture copied;
    for (CommandFixture *fixture : {&inPlace, &copied}) {
        if (styled)
            fixture->editor.UseDocumentWithStyles();
        fixture->editor.Call(ECM_SET_CODE_PAGE, static_cast<std::uintptr_t>(codePages[(flags >> 2) % 4]));
        fixture->SetText(text);
        if (styled) {
            // Runs of a style a byte of the body picks.
            fixture->editor.Call(ECM_START_STYLING, 0);
            for (std::intptr_t at = 0; at < length; at += 997)
                fixture->editor.Call(ECM_FILL_STYLES, 997, static_cast<std::uint8_t>(body[at % body.size()]) % 40);
        }
        fixture->Select(anchor, caret);
        fixture->editor.Call(ECM_EMPTY_UNDO_BUFFER);
        fixture->editor.Call(ECM_SET_SAVE_POINT);
        fixture->editor.notifications.clear();
    }

    Korvelin::Commands::CompressWhitespace(inPlace.view);
    // The selection as the editor took it: a position inside a character
    // moves to a character's edge.
    const std::intptr_t selectionStart = copied.editor.Call(ECM_GET_SELECTION_START);
    const std::intptr_t selectionEnd = copied.editor.Call(ECM_GET_SELECTION_END);
    const std::intptr_t start = selectionStart == selectionEnd ? 0 : selectionStart;
    const std::intptr_t end = selectionStart == selectionEnd ? length : selectionEnd;
    const std::string_view range =
        std::string_view(text).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    const std::string compressed =
        CompressedPlainly(range, start == 0 ? '\n' : text[static_cast<std::size_t>(start - 1)],
                          end == length ? '\n' : text[static_cast<std::size_t>(end)]);
    // An unchanged text is left alone, without a step in the history.
    if (compressed != range)
        Korvelin::Commands::ReplaceRangeAndSelect(copied.view, start, end, compressed);
    FUZZ_CHECK(Seen(inPlace, styled) == Seen(copied, styled));

    // An edit inside the new text and one across its start.
    for (CommandFixture *fixture : {&inPlace, &copied}) {
        const std::intptr_t now = fixture->editor.Call(ECM_GET_LENGTH);
        fixture->editor.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(std::min(start + data[3], now)),
                                 "\xC3\xA4\r\n");
        fixture->editor.Call(ECM_DELETE_RANGE, static_cast<std::uintptr_t>(start > 2 ? start - 2 : 0), 6);
    }
    FUZZ_CHECK(Seen(inPlace, styled) == Seen(copied, styled));
    for (const unsigned message : {ECM_UNDO, ECM_REDO, ECM_UNDO}) {
        while (inPlace.editor.Call(message == ECM_UNDO ? ECM_CAN_UNDO : ECM_CAN_REDO)) {
            inPlace.editor.Call(message);
            copied.editor.Call(message);
            FUZZ_CHECK(Seen(inPlace, styled) == Seen(copied, styled));
        }
    }
    FUZZ_CHECK(inPlace.Text() == text);
    return 0;
}
