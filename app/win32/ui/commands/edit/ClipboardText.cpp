#include "app/win32/ui/commands/edit/ClipboardText.h"

#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/system/PasteBoard.h"

namespace Korvelin::App {

bool SetClipboardText(std::u16string_view text) {
    IgnoreNextClipboardUpdate();
    return MainCommandShell().clipboard.SetText(text);
}

} // namespace Korvelin::App
