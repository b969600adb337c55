/*
 * Turns the component's failure status into a warning, at most one for each action. BeforeInput
 * has to run before the input reaches the component, and AfterInput once it has been handled.
 * Between them toldInAction carries what was told from one input to the next.
 */
#include "commands/text/RefusedEdits.h"

#include "commands/shell/CommandStringIds.h"
#include "document/storage/TextLengthLimit.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

using namespace Tessera;

void RefusedEdits::BeforeInput(ComponentCaller &view, bool continuesAction) {
    if (!continuesAction)
        toldInAction = false;
    if (Ecm::GetStatus(view) != STATUS_OK)
        Ecm::SetStatus(view, STATUS_OK);
}

bool RefusedEdits::AfterInput(CommandShell &shell) {
    if (Ecm::GetStatus(shell.view) != STATUS_FAILURE)
        return false;
    Ecm::SetStatus(shell.view, STATUS_OK);
    if (toldInAction)
        return true;
    toldInAction = true;
    // The limit as the message for a file too large to open names sizes.
    constexpr std::int64_t limit = Internal::MaxTextLength;
    const std::u16string size = shell.messages.ByteSize(limit);
    const std::u16string bytes = shell.messages.GroupedNumber(limit);
    // The views point into size and bytes, which must live until Show returns.
    const std::u16string_view arguments[] = {size, bytes};
    shell.messages.Show(MessageFlags::Warning, IDS_MSG_EDIT_TOO_LARGE, arguments);
    return true;
}

} // namespace Korvelin::Commands
