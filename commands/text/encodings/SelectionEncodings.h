// The commands that rewrite the main selection from one notation into
// another (URL escapes, Base64, number bases, a number stepped by one) and
// Show Hex Code, which adds the selection's bytes after it. Each refuses a
// rectangular selection and does nothing on an empty one; a result equal to
// the selection changes nothing.
#pragma once

#include "commands/shell/CommandShell.h"

#include <string_view>

namespace Korvelin::Commands {

void UrlEncodeSelection(CommandShell &shell, bool component);
void UrlDecodeSelection(CommandShell &shell);

// "[41 42]" after the selection, selected.
void ShowSelectionHexCode(CommandShell &shell);

enum class Base64EncodeKind {
    Standard,
    UrlSafe,
    HtmlImage
};
// The HTML image names the file's extension as its image type.
void Base64EncodeSelection(CommandShell &shell, Base64EncodeKind kind, std::u16string_view filePath);
void Base64DecodeSelection(CommandShell &shell, bool asHex);

// base: 2, 8, 10 or 16.
void ConvertNumbersInSelection(CommandShell &shell, int base);
void StepNumberInSelection(CommandShell &shell, bool up);

} // namespace Korvelin::Commands
