/*
 * Ties one long-lived colour tip to the chrome's shared record of which call tip is up. Showing
 * and editing both consult that record first, so a literal whose tip has been replaced is
 * forgotten before use. Showing then updates the record from the outcome, while editing clears it
 * and passes the tip a host that runs the colour dialog.
 */
#include "app/win32/ui/commands/tools/ColourLiteralServices.h"

#include "app/core/settings/SettingsSection.h"
#include "app/core/ui/ComponentMessages.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/schemes/StylePickers.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/colour/ColourLiteralTip.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/ini/StyleSets.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

// The colour dialog on the scheme engine's 16 shared custom colours, which
// it edits in place; the initial colour when the user cancels.
class DialogColourHost final : public Commands::ColourLiteralHost {
public:
    explicit DialogColourHost(HWND owner) : owner(owner) {}

    Commands::LiteralColour PickColour(Commands::LiteralColour colour) override {
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        Schemes::ReloadStyles(engine, Schemes::Reload::NoSchemes);
        // Copied after the reload, so a later difference comes from the dialog. Edited custom
        // colours are marked dirty even if the pick itself was cancelled.
        const auto before = engine.customColours;
        const COLORREF picked = PickColor(owner, static_cast<COLORREF>(colour), engine);
        if (engine.customColours != before)
            engine.dirtyFlags |= Schemes::StyleDirty::CustomColours;
        return static_cast<Commands::LiteralColour>(picked);
    }
    bool UpperCaseDigits() override { return GetKeyState(VK_SHIFT) < 0; }

private:
    HWND owner;
};

Commands::ColourLiteralTip &TheColourLiteralTip() {
    static Commands::ColourLiteralTip tip;
    return tip;
}

// The tip forgets its literal when a message tip has taken its place.
Commands::ColourLiteralTip &SyncedColourLiteralTip() {
    Commands::ColourLiteralTip &tip = TheColourLiteralTip();
    if (TheChrome().callTip.kind != CallTipKind::ColourLiteral)
        tip.Forget();
    return tip;
}

} // namespace

void ShowColourLiteralTip(std::intptr_t position) {
    Commands::ColourLiteralTip &tip = SyncedColourLiteralTip();
    // Clamped before the cast below: a stored -1 becomes 0, and a value past Abgr becomes Abgr.
    const int order = Process().settings.Number(Setting::ShowCallTip);
    const bool wasShown = tip.Shown();
    tip.Show(ViewCaller(), position,
             static_cast<Commands::ColourDigitOrder>(
                 std::clamp(order, 0, static_cast<int>(Commands::ColourDigitOrder::Abgr))));
    // When nothing is shown, the kind is reset only if this tip was up before, which leaves
    // another tip's record alone.
    if (tip.Shown())
        TheChrome().callTip.kind = CallTipKind::ColourLiteral;
    else if (wasShown)
        TheChrome().callTip.kind = CallTipKind::None;
}

void EditColourLiteral(HWND owner) {
    Commands::ColourLiteralTip &tip = SyncedColourLiteralTip();
    // Cleared after the sync above, which would otherwise see a different kind and forget the
    // literal about to be edited.
    if (TheChrome().callTip.kind == CallTipKind::ColourLiteral)
        TheChrome().callTip.kind = CallTipKind::None;
    DialogColourHost host(owner);
    tip.Edit(ViewCaller(), host);
}

} // namespace Korvelin::App
