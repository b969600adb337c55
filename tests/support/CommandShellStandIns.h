// Stand-ins for the shell services the editing commands ask for: message
// boxes, call tips, the clipboard and settings. Each records what it was
// asked and answers as the test sets it.
#pragma once

#include "commands/shell/CommandShell.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {

using namespace Korvelin::Commands;

struct ShownMessage {
    unsigned flags = 0;
    std::u16string key; // empty for a message that cannot be turned off
    unsigned id = 0;
    std::vector<std::u16string> arguments;
};

class RecordingMessages : public ShellMessages {
public:
    int Show(unsigned flags, unsigned id, MessageArguments arguments = {}) override {
        return Record(flags, {}, id, arguments);
    }
    int ShowSuppressible(unsigned flags, std::u16string_view key, unsigned id,
                         MessageArguments arguments = {}) override {
        if (suppressed.count(std::u16string(key)))
            return MessageAnswer::Ok;
        return Record(flags, key, id, arguments);
    }
    std::u16string GroupedNumber(std::int64_t value) override {
        std::u16string digits;
        for (char c : std::to_string(value))
            digits += static_cast<char16_t>(c);
        for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3)
            digits.insert(static_cast<std::size_t>(at), u",");
        return digits;
    }
    // The grouped number with a unit, so that a test tells the two forms apart.
    std::u16string ByteSize(std::int64_t bytes) override { return GroupedNumber(bytes) + u" B"; }

    // Ids of the messages shown, in order.
    std::vector<unsigned> Ids() const {
        std::vector<unsigned> ids;
        for (const ShownMessage &message : shown)
            ids.push_back(message.id);
        return ids;
    }

    std::vector<ShownMessage> shown;
    std::map<std::u16string, bool> suppressed;
    int answer = MessageAnswer::Ok; // the button every box is answered with

private:
    int Record(unsigned flags, std::u16string_view key, unsigned id, MessageArguments arguments) {
        ShownMessage message{flags, std::u16string(key), id, {}};
        for (std::u16string_view argument : arguments)
            message.arguments.emplace_back(argument);
        shown.push_back(message);
        return answer;
    }
};

struct ShownTip {
    std::intptr_t where = 0;
    unsigned id = 0; // 0 for a text tip
    std::string text;
};

class RecordingCallTips : public CallTips {
public:
    void ShowMessageTip(std::intptr_t where, unsigned id, MessageArguments = {}) override {
        shown.push_back({where, id, {}});
    }
    void ShowTextTip(std::intptr_t where, std::string_view text) override {
        shown.push_back({where, 0, std::string(text)});
    }
    std::vector<ShownTip> shown;
};

class FakeClipboard : public ClipboardAccess {
public:
    std::optional<std::u16string> Text() override {
        reads++;
        return text;
    }
    bool SetText(std::u16string_view value) override {
        text = std::u16string(value);
        return true;
    }
    std::optional<std::u16string> text;
    int reads = 0;
};

class FakeSettings : public SettingReader {
public:
    int Number(std::u16string_view key) const override {
        const auto found = numbers.find(std::u16string(key));
        return found == numbers.end() ? 0 : found->second;
    }
    std::u16string Text(std::u16string_view key) const override {
        const auto found = texts.find(std::u16string(key));
        return found == texts.end() ? std::u16string() : found->second;
    }
    std::map<std::u16string, int> numbers;
    std::map<std::u16string, std::u16string> texts;
};

// The four stand-ins together, bound to a view as a command shell.
struct ShellStandIns {
    RecordingMessages messages;
    RecordingCallTips callTips;
    FakeClipboard clipboard;
    FakeSettings settings;

    CommandShell ShellFor(ComponentCaller &view) { return CommandShell{view, messages, callTips, clipboard, settings}; }
};

} // namespace Korvelin::CommandsTest
