// The modeless Find and Replace dialog: one procedure over the Find and the
// Replace template, editing the program's find state. At most one of them
// is open; the main loop gives it accelerator table 101.
#pragma once

#include "base/handles/GdiHandles.h"
#include "commands/find/FindState.h"

#include <windows.h>

namespace Korvelin::App {

// Sent to the open dialog when Find or Replace is asked again.
inline constexpr UINT APPM_FIND_DIALOG_REFRESH = 0x8006;

// What the dialog asks of the program beyond the find state.
class FindDialogHost {
public:
    virtual ~FindDialogHost() = default;
    virtual Commands::CommandShell &Shell() = 0;
    // Find All (select off) and Select All (select on).
    virtual void MarkAll(Commands::FindState &state, bool select) = 0;
    // The code style's font for the monospaced option; null when none can be made.
    virtual Tessera::Win32::FontHandle CreateMonospacedFont(UINT dpi) = 0;
};

// Opens the Find (replace false) or Replace dialog; the same kind open is
// brought forward and takes the selection again, the other kind is
// replaced at the same place with the same texts.
void ShowFindReplaceDialog(HWND owner, bool replace, FindDialogHost &host);

// The find and replace histories, written at exit when "SaveFindReplace" is on.
void SaveFindHistoriesOnExit();

// The ini file was saved in the editor: histories already read are read
// again from it when they are remembered ("SaveFindReplace").
void ReloadFindHistoriesFromIni();

} // namespace Korvelin::App
