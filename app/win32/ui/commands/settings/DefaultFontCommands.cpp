// Default Code Font and Default Text Font: the font dialog over the Global
// Styles entry every scheme draws its base font from.
#include "app/resources/CommandIds.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/schemes/StylePickers.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/SchemeTable.h"

#include <string>

namespace Korvelin::App {

namespace {

// The theme may not switch style sets while the font dialog holds one of
// their values, so it is set again once the dialog is gone.
void DefaultFontCommand(HWND window, int command, LPARAM) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    const Schemes::SchemeRecord &global = engine.table.Builtin(Schemes::BuiltinGlobalStyles);
    Schemes::EnsureSchemeStyles(engine, global);
    Schemes::SchemeState &state = engine.table.State(global);
    const std::size_t entry =
        command == CMD_VIEW_DEFAULT_CODE_FONT ? Schemes::GlobalDefaultCodeStyle : Schemes::GlobalDefaultTextStyle;
    if (entry >= state.styleValues.size())
        return;
    engine.customizeDialogOpen = true;
    std::wstring text = ToWide(state.styleValues[entry]);
    if (PickStyleFont(window, text, static_cast<std::size_t>(Schemes::StyleValueCapacity), true, engine)) {
        state.styleValues[entry] = ToU16(text);
        state.dirty = true;
        engine.dirtyFlags |= Schemes::StyleDirty::SomeSchemes;
        ReapplySchemeAfterSystemChange(false);
    }
    engine.customizeDialogOpen = false;
    ApplyStyleTheme(CurrentStyleTheme());
}

constexpr CommandRoute DefaultFontRoutes[] = {
    {CMD_VIEW_DEFAULT_CODE_FONT, DefaultFontCommand},
    {CMD_VIEW_DEFAULT_TEXT_FONT, DefaultFontCommand},
};

} // namespace

std::span<const CommandRoute> DefaultFontCommandRoutes() {
    return DefaultFontRoutes;
}

} // namespace Korvelin::App
