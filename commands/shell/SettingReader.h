// The settings values the editing commands read, by their ini key ("SelectOption"
// of [Settings], "TimeStamp" of [Settings2]); the shell owns and loads them.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::Commands {

class SettingReader {
public:
    virtual ~SettingReader() = default;
    // A number or flag setting; 0 for a key the shell does not know.
    virtual int Number(std::u16string_view key) const = 0;
    // A text setting; empty for a key the shell does not know.
    virtual std::u16string Text(std::u16string_view key) const = 0;
};

} // namespace Korvelin::Commands
