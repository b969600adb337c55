/*
 * Handles the text conversion commands by turning each command id into the arguments of a call on
 * the main command shell or the edit view. Base64 and number base commands are looked up in the
 * two tables below; the other handlers compare the id or pass it on directly. Nothing is kept
 * between calls, and BusyCursorScope holds the wait cursor for the handlers that create one.
 */
#include "app/win32/ui/commands/edit/TextCommands.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/text/IcuCharacterNames.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "commands/text/encodings/CharacterInfo.h"
#include "commands/text/encodings/SelectionEncodings.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <string>

namespace Korvelin::App {

namespace {

// The busy cursor while a command runs.
class BusyCursorScope {
public:
    // The destructor sets the normal cursor on each way out, so the early return in Base64Command
    // needs no cleanup. It does not restore an earlier cursor: a nested scope would end the wait
    // cursor of the outer one.
    BusyCursorScope() { Tessera::Ecm::SetCursor(ViewCaller(), Tessera::ECCURSOR_WAIT); }
    ~BusyCursorScope() { Tessera::Ecm::SetCursor(ViewCaller(), Tessera::ECCURSOR_NORMAL); }
    BusyCursorScope(const BusyCursorScope &) = delete;
    BusyCursorScope &operator=(const BusyCursorScope &) = delete;
};

struct NumberBaseCommandRow {
    int command;
    int base;
};
constexpr NumberBaseCommandRow NumberBaseCommands[] = {
    {.command = CMD_EDIT_CONVERT_TO_BINARY, .base = 2},
    {.command = CMD_EDIT_CONVERT_TO_DECIMAL, .base = 10},
    {.command = CMD_EDIT_CONVERT_TO_OCTET, .base = 8},
    {.command = CMD_EDIT_CONVERT_TO_HEXADECIMAL, .base = 16},
};

// kind matters only to encoding rows and asHex only to decoding rows; the defaults let a row leave
// out the field that Base64Command does not read for it.
struct Base64CommandRow {
    int command;
    bool encode;
    Commands::Base64EncodeKind kind = Commands::Base64EncodeKind::Standard;
    bool asHex = false;
};
constexpr Base64CommandRow Base64Commands[] = {
    {.command = CMD_TOOLS_BASE64_STANDARD_ENCODE, .encode = true, .kind = Commands::Base64EncodeKind::Standard},
    {.command = CMD_TOOLS_BASE64_URL_SAFE_ENCODE, .encode = true, .kind = Commands::Base64EncodeKind::UrlSafe},
    {.command = CMD_TOOLS_BASE64_ENCODE_AS_HTML_EMBEDDED_IMAGE,
     .encode = true,
     .kind = Commands::Base64EncodeKind::HtmlImage},
    {.command = CMD_TOOLS_BASE64_DECODE, .encode = false},
    {.command = CMD_TOOLS_BASE64_DECODE_AS_HEX, .encode = false, .asHex = true},
};

} // namespace

void ConvertTextCommand(HWND, int command, LPARAM) {
    const BusyCursorScope busy;
    Tessera::Ecm::ChangeCase(ViewCaller(), command);
}

void UrlCommand(HWND, int command, LPARAM) {
    if (command == CMD_TOOLS_WEB_URL_DECODE)
        Commands::UrlDecodeSelection(MainCommandShell());
    else
        Commands::UrlEncodeSelection(MainCommandShell(), command == CMD_TOOLS_WEB_URL_COMPONENT_ENCODE);
}

void ShowHexCodeCommand(HWND, int, LPARAM) {
    const BusyCursorScope busy;
    Commands::ShowSelectionHexCode(MainCommandShell());
}

void ShowCharacterInfoCommand(HWND, int, LPARAM) {
    Commands::ShowCharacterInfo(MainCommandShell(), &TheCharacterNames());
}

void Base64Command(HWND, int command, LPARAM) {
    for (const Base64CommandRow &row : Base64Commands) {
        if (row.command != command)
            continue;
        const BusyCursorScope busy;
        if (row.encode) {
            const std::wstring &path = CurrentDocument().path;
            // wchar_t and char16_t are both 16 bits wide on Windows, so the view reads the path's
            // own buffer without a copy; a document with no path yields an empty view.
            Commands::Base64EncodeSelection(MainCommandShell(), row.kind,
                                            {reinterpret_cast<const char16_t *>(path.data()), path.size()});
        } else {
            Commands::Base64DecodeSelection(MainCommandShell(), row.asHex);
        }
        return;
    }
}

void NumberBaseCommand(HWND, int command, LPARAM) {
    // A command missing from the table matches no row, so nothing is converted.
    for (const NumberBaseCommandRow &row : NumberBaseCommands) {
        if (row.command == command)
            Commands::ConvertNumbersInSelection(MainCommandShell(), row.base);
    }
}

void StepNumberCommand(HWND, int command, LPARAM) {
    Commands::StepNumberInSelection(MainCommandShell(), command == CMD_NUMBER_INCREASE);
}

} // namespace Korvelin::App
