/*
 * Describes one character as text and shows it to the user. The value read at the selection start
 * is decoded together with the view's code page, because the same number means a code point in
 * UTF-8 and raw bytes elsewhere. From the decoded code point and units each line of the text is
 * built, and that text goes to the call tip and, converted to UTF-16, to the clipboard.
 */
#include "commands/text/encodings/CharacterInfo.h"

#include "base/text/Utf16Surrogates.h"
#include "commands/ViewQueries.h"
#include "commands/text/DocumentText.h"
#include "document/text/TextEncoding.h"
#include "document/text/UnicodeText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdio>

namespace Korvelin::Commands {

namespace {

using namespace Tessera::Internal;

// The tip and clipboard text's room, as a fixed buffer would give it.
constexpr std::size_t InfoTextLimit = 255;
constexpr std::size_t ClipboardUnitLimit = 256;
constexpr int LastAsciiValue = 127;

// The defaults stand when the bytes decode to nothing: code point 0 and no units.
struct DecodedCharacter {
    char32_t codePoint = 0;
    std::u16string units;
};

// ASCII values and values from a UTF-8 document already are code points. Any other is one byte, or
// two with the lead byte in the high half: 0x82A0 in code page 932 becomes the bytes 82 A0 and
// decodes to U+3042.
DecodedCharacter Decode(int value, int codePage) {
    DecodedCharacter decoded;
    const auto unsignedValue = static_cast<char32_t>(value);
    if (value <= LastAsciiValue || codePage == Utf8CodePage) {
        decoded.codePoint = unsignedValue;
        if (unsignedValue >= FirstSupplementaryCodePoint)
            decoded.units = {LeadSurrogateOf(unsignedValue), TrailSurrogateOf(unsignedValue)};
        else
            decoded.units = {static_cast<char16_t>(unsignedValue)};
        return decoded;
    }
    std::string bytes;
    if (unsignedValue > 0xFF)
        bytes += static_cast<char>((unsignedValue >> 8) & 0xFF);
    bytes += static_cast<char>(unsignedValue & 0xFF);
    decoded.units = DocumentTextToUtf16(codePage, bytes);
    // Units that are not exactly one surrogate pair are represented by the first of them, though
    // all are kept for the UTF-16 and UTF-8 lines.
    if (decoded.units.size() == 2 && IsLeadSurrogate(decoded.units[0]) && IsTrailSurrogate(decoded.units[1]))
        decoded.codePoint = CombineSurrogates(decoded.units[0], decoded.units[1]);
    else if (!decoded.units.empty())
        decoded.codePoint = decoded.units[0];
    return decoded;
}

} // namespace

std::string CharacterInfoText(int value, int codePage, CharacterNames *names) {
    const DecodedCharacter decoded = Decode(value, codePage);
    char part[64];
    // Four digits at least, six beyond the first plane: U+0041, but U+01F600.
    std::snprintf(part, sizeof part, "Unicode: U+%0*X\n", decoded.codePoint > 0xFFFF ? 6 : 4,
                  static_cast<unsigned>(decoded.codePoint));
    std::string text = part;
    text += "UTF-16:";
    for (const char16_t unit : decoded.units) {
        std::snprintf(part, sizeof part, " %04X", static_cast<unsigned>(unit));
        text += part;
    }
    text += "\nUTF-8:";
    for (const char byte : Utf8StringFromWide(decoded.units)) {
        // Without the inner cast a signed char such as C3 would be extended and printed as
        // FFFFFFC3.
        std::snprintf(part, sizeof part, " %02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
        text += part;
    }
    std::snprintf(part, sizeof part, "\nHTML: &#%u;", static_cast<unsigned>(decoded.codePoint));
    text += part;
    // Without names, or when the database gives no description, the text simply ends after the
    // HTML line.
    if (names) {
        if (const std::optional<CharacterDescription> description = names->Describe(decoded.codePoint)) {
            text += "\nName: " + description->name;
            text += "\nCategory: " + description->categoryShort + " " + description->categoryLong;
        }
    }
    // The name and category come last, so a long one is what the cut shortens, not the code point
    // or byte lines.
    if (text.size() > InfoTextLimit)
        text.resize(InfoTextLimit);
    return text;
}

void ShowCharacterInfo(CommandShell &shell, CharacterNames *names) {
    const std::intptr_t start = Tessera::Ecm::GetSelectionStart(shell.view);
    const auto value = Tessera::Ecm::GetCharacterAt(shell.view, start);
    const std::string text = CharacterInfoText(value, CodePageOf(shell.view).codePage, names);
    shell.callTips.ShowTextTip(TipBelow(start), text);
    std::u16string units = WideStringFromUtf8(text);
    if (units.size() > ClipboardUnitLimit)
        units.resize(ClipboardUnitLimit);
    shell.clipboard.SetText(units);
}

} // namespace Korvelin::Commands
