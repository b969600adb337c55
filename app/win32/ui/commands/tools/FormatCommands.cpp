/*
 * Runs three menu commands through one handler, which gathers what the shared formatting code
 * needs: the command as an enum, the current scheme's language if it has one, the tab settings and
 * a clipboard to write to. The clipboard object is handed over with every command, whichever one
 * was chosen.
 */
#include "app/win32/ui/commands/tools/FormatCommands.h"

#include "app/core/ui/CommandSchemeFacts.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ClipboardBlocks.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "base/handles/ClipboardSession.h"
#include "base/handles/GdiHandles.h"
#include "commands/format/CopyAsRtfOrReformatCode.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <optional>

namespace Korvelin::App {

namespace {

using namespace Tessera;

constexpr wchar_t RtfClipboardFormat[] = L"Rich Text Format";

// The system clipboard, owned by the main window while the text is placed.
class SystemRtfClipboard final : public Commands::RtfClipboard {
public:
    explicit SystemRtfClipboard(HWND owner) : owner(owner) {}

    bool PutRtf(std::string_view rtf) override {
        const UINT format = RegisterClipboardFormatW(RtfClipboardFormat);
        // Registration returns 0 on failure, and then the clipboard is not touched. The length
        // passed is the text's byte count, without a terminator.
        return format != 0 && PutClipboardBlock(owner, format, rtf.data(), rtf.size());
    }

private:
    HWND owner;
};

// Copy as RTF is the default case, so a route added to the table below without its own case here
// would copy instead of reformatting.
Commands::FormatCommand FormatCommandOf(int command) {
    switch (command) {
    case CMD_TOOLS_WEB_CSS_JS_JSON_COMPRESS:
        return Commands::FormatCommand::Compress;
    case CMD_TOOLS_WEB_CSS_JS_JSON_PRETTY:
        return Commands::FormatCommand::PrettyPrint;
    default:
        return Commands::FormatCommand::CopyAsRtf;
    }
}

void CopyAsRtfOrReformatCode(HWND window, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const Schemes::SchemeEngine &engine = TheSchemeEngine();
    // Empty when no scheme is current or the scheme has no formattable language. The callee then
    // gets a null pointer; otherwise it points into this local, which outlives the call.
    const std::optional<Commands::CodeFormatLanguage> language =
        engine.current != nullptr ? CodeFormatLanguageOf(*engine.current) : std::nullopt;
    SystemRtfClipboard clipboard(window);
    Ecm::SetCursor(view, ECCURSOR_WAIT);
    Commands::CopyAsRtfOrReformatCode(view, FormatCommandOf(command), language ? &*language : nullptr,
                                      CurrentRtfSettings(), clipboard);
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
}

constexpr CommandRoute FormatRoutes[] = {
    {CMD_EDIT_COPY_AS_RTF, CopyAsRtfOrReformatCode},
    {CMD_TOOLS_WEB_CSS_JS_JSON_COMPRESS, CopyAsRtfOrReformatCode},
    {CMD_TOOLS_WEB_CSS_JS_JSON_PRETTY, CopyAsRtfOrReformatCode},
};

} // namespace

Commands::RtfSettings CurrentRtfSettings() {
    EditViewCaller &view = ViewCaller();
    // The view reports whether it uses tabs, and the setting asks the opposite: 0 from the view
    // gives tabsAsSpaces true.
    return {.systemCodePage = GetACP(), .tabWidth = Ecm::GetTabWidth(view), .tabsAsSpaces = Ecm::GetUseTabs(view) == 0};
}

std::span<const CommandRoute> FormatCommandRoutes() {
    return FormatRoutes;
}

} // namespace Korvelin::App
