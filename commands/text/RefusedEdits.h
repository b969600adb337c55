// Telling the user of an edit the component refused because the text would
// grow longer than a document holds: once for each action, in a message that
// names the limit, however often a held key repeats the refused edit.
#pragma once

#include "commands/shell/CommandShell.h"

namespace Korvelin::Commands {

// Follows the user's actions: each input the user makes starts one, except
// those that go on with the action before them (a held key's repeats, the
// character a key press makes).
class RefusedEdits {
public:
    // Before an input is handled: the component's status is cleared, so that
    // what it reports afterwards comes from this input.
    void BeforeInput(ComponentCaller &view, bool continuesAction);
    // After it: an edit the component refused (its failure status; the
    // only failure a user's edit meets is a text that would grow too long)
    // is told unless the action has told one already. The status is cleared.
    // True when an edit was refused.
    bool AfterInput(CommandShell &shell);

private:
    bool toldInAction = false;
};

} // namespace Korvelin::Commands
