/*
 * Fetches the selected bytes, has a converter from the neighbouring headers work out the new text,
 * and writes it back through one shared helper. SelectionToRewrite is the gate that most commands
 * pass first, and a missing value from it ends the command before the document is touched. The URL
 * commands go through UTF-16 and back in the view's code page, while the Base64, number and hex
 * commands work on the raw bytes. Number stepping makes its own checks so that it can measure the
 * selection before reading it, and the hex command inserts beside the selection instead of
 * replacing it.
 */
#include "commands/text/encodings/SelectionEncodings.h"

#include "base/paths/FilePaths.h"
#include "commands/ViewQueries.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "commands/text/ReplaceRangeAndSelect.h"
#include "commands/text/encodings/Base64.h"
#include "commands/text/encodings/HexDigits.h"
#include "commands/text/encodings/NumberBases.h"
#include "commands/text/encodings/UrlEscaping.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <optional>

namespace Korvelin::Commands {

namespace {

using namespace Tessera;

// Longer selections are not a number to step.
constexpr std::size_t LongestSteppedNumber = 31;

bool SelectionEmpty(ComponentCaller &view) {
    return Ecm::GetSelectionStart(view) >= Ecm::GetSelectionEnd(view);
}

// False, after telling the user, for a rectangular selection.
bool StreamSelection(CommandShell &shell) {
    if (!Ecm::IsRectangularSelection(shell.view))
        return true;
    shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
    return false;
}

// The main selection's bytes (NUL bytes kept) when the command may rewrite it.
std::optional<std::string> SelectionToRewrite(CommandShell &shell) {
    // The empty test comes first, so a command run on nothing ends silently and the warning
    // appears only for a rectangular selection that holds text.
    if (SelectionEmpty(shell.view) || !StreamSelection(shell))
        return std::nullopt;
    return SelectedBytes(shell.view);
}

// Both strings hold document bytes, so the comparison is exact. An equal result never reaches the
// replace call, and the document and selection stay as they are.
void ReplaceSelectionIfChanged(ComponentCaller &view, const std::string &before, const std::string &after) {
    if (after != before)
        ReplaceSelectionAndSelect(view, after);
}

// The current file's extension without its dot, A-Z lowered and each unit
// kept as its low byte.
std::string ImageType(std::u16string_view filePath) {
    const std::u16string_view name = FileNamePart(filePath);
    // The last dot counts, so "Logo.min.PNG" gives "png". A name without a dot gives an empty
    // type, as does one ending in a dot.
    const std::size_t dot = name.rfind(u'.');
    std::string type;
    if (dot == std::u16string_view::npos)
        return type;
    for (char16_t unit : name.substr(dot + 1)) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        type += static_cast<char>(unit & 0xFF);
    }
    return type;
}

} // namespace

void UrlEncodeSelection(CommandShell &shell, bool component) {
    const std::optional<std::string> selected = SelectionToRewrite(shell);
    if (!selected)
        return;
    // The same code page serves both directions, so the escaped text returns in the encoding the
    // selection was read in.
    const int codePage = CodePageOf(shell.view).codePage;
    const std::u16string units = DocumentTextToUtf16(codePage, *selected);
    const std::u16string_view trimmed = TrimUrlBlanks(units);
    // A selection of nothing but blanks is left alone; going on would replace it with empty text.
    if (trimmed.empty())
        return;
    // Only the trimmed part is escaped, yet the whole selection is replaced, so outer blanks
    // disappear: " a b " becomes "a%20b".
    const std::u16string escaped = UrlEscape(trimmed, component ? UrlEscapeMode::Component : UrlEscapeMode::WholeUrl);
    ReplaceSelectionIfChanged(shell.view, *selected, Utf16ToDocumentText(codePage, escaped));
}

void UrlDecodeSelection(CommandShell &shell) {
    const std::optional<std::string> selected = SelectionToRewrite(shell);
    if (!selected)
        return;
    const int codePage = CodePageOf(shell.view).codePage;
    const std::u16string units = DocumentTextToUtf16(codePage, *selected);
    if (units.empty())
        return;
    // A decoded character the code page cannot hold leaves the selection as
    // it was rather than putting a substitute into the document.
    const std::string decoded = Utf16ToDocumentText(codePage, UrlUnescape(units));
    if (!decoded.empty())
        ReplaceSelectionIfChanged(shell.view, *selected, decoded);
}

void ShowSelectionHexCode(CommandShell &shell) {
    const std::optional<std::string> selected = SelectionToRewrite(shell);
    if (!selected)
        return;
    std::string hex = "[";
    for (std::size_t i = 0; i < selected->size(); i++) {
        const auto byte = static_cast<unsigned char>((*selected)[i]);
        // A blank goes before every byte but the first, so n bytes give 3n + 1 characters: two
        // bytes make the seven of "[41 42]".
        if (i)
            hex += ' ';
        AppendHexByte(hex, byte);
    }
    hex += ']';
    // The end is read once, before inserting, and serves as both the insert position and the start
    // of the new selection. The original bytes lie before it and are not changed.
    const std::intptr_t end = Ecm::GetSelectionEnd(shell.view);
    Ecm::InsertText(shell.view, end, hex.c_str());
    Ecm::SetSel(shell.view, end, end + static_cast<std::intptr_t>(hex.size()));
}

void Base64EncodeSelection(CommandShell &shell, Base64EncodeKind kind, std::u16string_view filePath) {
    const std::optional<std::string> selected = SelectionToRewrite(shell);
    if (!selected)
        return;
    // The HTML image shares the standard alphabet with the plain kind; only UrlSafe switches to
    // the other one.
    const std::string encoded =
        Base64Encode(*selected, kind == Base64EncodeKind::UrlSafe ? Base64Alphabet::UrlSafe : Base64Alphabet::Standard);
    if (kind != Base64EncodeKind::HtmlImage) {
        ReplaceSelectionIfChanged(shell.view, *selected, encoded);
        return;
    }
    // The image type comes from the file's name alone, not from the selected bytes, so a name
    // without an extension leaves it empty.
    ReplaceSelectionIfChanged(shell.view, *selected,
                              "<img src=\"data:image/" + ImageType(filePath) + ";base64," + encoded + "\" />");
}

void Base64DecodeSelection(CommandShell &shell, bool asHex) {
    const std::optional<std::string> selected = SelectionToRewrite(shell);
    if (!selected)
        return;
    const std::string decoded = Base64Decode(*selected);
    // An empty result counts as nothing decoded and keeps the selection, which would otherwise be
    // deleted.
    if (decoded.empty())
        return;
    // As hex, the decoded bytes are laid out with the view's own line ends; otherwise they go into
    // the document as they are.
    ReplaceSelectionIfChanged(shell.view, *selected, asHex ? HexLines(decoded, LineEndOf(shell.view)) : decoded);
}

void ConvertNumbersInSelection(CommandShell &shell, int base) {
    const std::optional<std::string> selected = SelectionToRewrite(shell);
    if (!selected)
        return;
    ReplaceSelectionIfChanged(shell.view, *selected, ConvertNumbersToBase(*selected, base));
}

void StepNumberInSelection(CommandShell &shell, bool up) {
    if (SelectionEmpty(shell.view))
        return;
    const std::intptr_t length = Ecm::GetSelectionEnd(shell.view) - Ecm::GetSelectionStart(shell.view);
    // The length is known to be positive here, so the cast cannot wrap. It is tested before the
    // selection's shape, so an overlong rectangular selection is ignored without a warning.
    if (static_cast<std::size_t>(length) > LongestSteppedNumber || !StreamSelection(shell))
        return;
    const std::string selected = SelectedBytes(shell.view);
    // Text without a number yields no value and stays unchanged.
    if (const std::optional<std::string> stepped = StepNumber(selected, up))
        ReplaceSelectionIfChanged(shell.view, selected, *stepped);
}

} // namespace Korvelin::Commands
