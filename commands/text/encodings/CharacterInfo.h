// Show Character Info: the code point, UTF-16 units, UTF-8 bytes and HTML
// reference of the character at the selection start, with its Unicode name
// and category where the system's character database is available; shown in
// a call tip and put on the clipboard.
#pragma once

#include "commands/shell/CommandShell.h"

#include <optional>
#include <string>

namespace Korvelin::Commands {

struct CharacterDescription {
    std::string name;
    std::string categoryShort; // "Lu"
    std::string categoryLong;  // "Uppercase_Letter"
};

// The system's Unicode character database.
class CharacterNames {
public:
    virtual ~CharacterNames() = default;
    // nullopt when the database is not available.
    virtual std::optional<CharacterDescription> Describe(char32_t codePoint) = 0;
};

// The text shown for a character value as the component reports it at a
// position (a code point in a UTF-8 document, else the byte or the lead and
// trail bytes); names may be null.
std::string CharacterInfoText(int value, int codePage, CharacterNames *names);

void ShowCharacterInfo(CommandShell &shell, CharacterNames *names);

} // namespace Korvelin::Commands
