// An edit view stand-in for the application's component calls: a one-line
// text with a caret and an anchor that answers the position, character, brace
// and selection messages and records every call.
#pragma once

#include "commands/ComponentCaller.h"
#include "editor/messages/EditorMessages.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Korvelin::AppTest {

// Stands in for the edit component in tests: Call first records a message, then answers it from a
// small text model, from the fixed answers, or with 0. Tests set the text, caret, anchor and
// answers beforehand, run the code under test, and then read the state or ask CallsOf and Sent.
// Positions are byte offsets into the text, and caret and anchor together form the selection.
struct RecordedCall {
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::string text; // the NUL-terminated text lParam pointed at, for the text messages
};

class FakeEditView : public Commands::ComponentCaller {
public:
    std::string text;
    std::intptr_t caret = 0;
    std::intptr_t anchor = 0;
    int codePage = 65001;
    int tabWidth = 4;
    // Looked up only for messages without a case of their own, and for the line count and line end
    // position. An entry for ECM_GET_LENGTH, for example, has no effect.
    std::map<unsigned, std::intptr_t> answers; // fixed answers of other messages
    std::vector<RecordedCall> calls;

    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        using namespace Tessera;
        RecordedCall call{message, wParam, lParam, {}};
        // Only for these messages is lParam read as a pointer to text; elsewhere it may be a plain
        // number. A further text message must be added here, or its recorded text stays empty.
        const bool textMessage = message == ECM_REPLACE_SEL || message == ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT ||
                                 message == ECM_SHOW_CALL_TIP_PLACED || message == ECM_TEXT_WIDTH ||
                                 message == ECM_SET_KEYWORDS || message == ECM_STYLE_SET_FONT;
        if (textMessage && lParam)
            call.text = reinterpret_cast<const char *>(lParam);
        // Stores a copy, because ECM_REPLACE_SEL still needs the text below.
        calls.push_back(call);
        const auto position = static_cast<std::intptr_t>(wParam);
        switch (message) {
        case ECM_GET_LENGTH:
            return static_cast<std::intptr_t>(text.size());
        case ECM_GET_CURRENT_POS:
            return caret;
        case ECM_GET_ANCHOR:
            return anchor;
        case ECM_GET_CHAR_AT:
            // The cast keeps bytes from 0x80 up positive; a position outside the text gives 0.
            return position >= 0 && position < Length() ? static_cast<unsigned char>(text[wParam]) : 0;
        case ECM_POSITION_BEFORE:
            return position > 0 ? position - 1 : 0;
        case ECM_GET_SELECTION_EMPTY:
            return caret == anchor;
        case ECM_SET_SEL:
            anchor = position;
            caret = lParam;
            return 0;
        case ECM_REPLACE_SEL: {
            // The caret may lie before the anchor. In "abcd" with anchor 3 and caret 1, inserting
            // "X" gives "aXd" with both at 2.
            const std::intptr_t start = std::min(caret, anchor), end = std::max(caret, anchor);
            text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), call.text);
            caret = anchor = start + static_cast<std::intptr_t>(call.text.size());
            return 0;
        }
        case ECM_CLEAR:
            if (caret == anchor && caret < Length())
                text.erase(static_cast<std::size_t>(caret), 1);
            return 0;
        case ECM_GET_COLUMN:
            return position; // one line
        case ECM_BRACE_MATCH:
            return BraceMatch(position);
        case ECM_COUNT_CHARACTERS_AND_COLUMNS: {
            // Slots 0 and 1 hold the range; slots 4 and 5 are added to, so the caller must set
            // their starting values.
            auto *counter = reinterpret_cast<std::int32_t *>(lParam);
            for (std::int32_t p = counter[0]; p < counter[1] && p < Length(); ++p) {
                ++counter[4];
                // A tab moves to the next multiple of tabWidth, which must not be 0: with 4,
                // column 5 goes to 8, and so does column 4.
                counter[5] =
                    text[static_cast<std::size_t>(p)] == '\t' ? (counter[5] / tabWidth + 1) * tabWidth : counter[5] + 1;
            }
            return 0;
        }
        case ECM_GET_LINE_COUNT:
            return answers.count(message) ? answers[message] : 1;
        case ECM_GET_LINE_END_POSITION:
            return answers.count(message) ? answers[message] : Length();
        case ECM_GET_SELECTION_START:
            return std::min(caret, anchor);
        case ECM_GET_SELECTION_END:
            return std::max(caret, anchor);
        case ECM_GET_CODE_PAGE:
            return codePage;
        default: {
            const auto found = answers.find(message);
            return found == answers.end() ? 0 : found->second;
        }
        }
    }

    std::intptr_t Length() const { return static_cast<std::intptr_t>(text.size()); }

    // The calls of one message, in order.
    std::vector<RecordedCall> CallsOf(unsigned message) const {
        std::vector<RecordedCall> found;
        for (const RecordedCall &call : calls) {
            if (call.message == message)
                found.push_back(call);
        }
        return found;
    }

    bool Sent(unsigned message) const { return !CallsOf(message).empty(); }

private:
    // Walks from the brace towards its partner, counting only that one kind, so other braces in
    // between are ignored. The starting brace itself raises the depth to 1: in "(())" from 0 the
    // depth runs 1, 2, 1, 0 and the result is 3. Without a partner it is -1.
    std::intptr_t BraceMatch(std::intptr_t position) const {
        // The two strings pair up by index, so their order must stay the same.
        static const std::string opens = "([{<", closes = ")]}>";
        if (position < 0 || position >= Length())
            return -1;
        const char c = text[static_cast<std::size_t>(position)];
        int direction = 0;
        char partner = 0;
        if (auto i = opens.find(c); i != std::string::npos)
            direction = 1, partner = closes[i];
        else if (auto j = closes.find(c); j != std::string::npos)
            direction = -1, partner = opens[j];
        else
            return -1;
        int depth = 0;
        for (std::intptr_t p = position; p >= 0 && p < Length(); p += direction) {
            if (text[static_cast<std::size_t>(p)] == c)
                ++depth;
            else if (text[static_cast<std::size_t>(p)] == partner && --depth == 0)
                return p;
        }
        return -1;
    }
};

} // namespace Korvelin::AppTest
