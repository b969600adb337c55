// The system clipboard's text as the editing commands read and write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

class ClipboardAccess {
public:
    virtual ~ClipboardAccess() = default;
    // The clipboard's Unicode text; nullopt when it offers none or cannot be opened.
    virtual std::optional<std::u16string> Text() = 0;
    // Puts the text on the clipboard; false when it cannot be opened.
    virtual bool SetText(std::u16string_view text) = 0;
};

} // namespace Korvelin::Commands
