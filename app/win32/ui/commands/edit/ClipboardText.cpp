/*
 * Passes the text to the shared shell's clipboard service and returns its result.
 */
#include "app/win32/ui/commands/edit/ClipboardText.h"

#include "app/win32/ui/commands/CommandShellServices.h"

namespace Korvelin::App {

bool SetClipboardText(std::u16string_view text) {
    return MainCommandShell().clipboard.SetText(text);
}

} // namespace Korvelin::App
