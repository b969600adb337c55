// The Scheme menu: choosing the scheme and the favourites, customising the
// schemes, and the switch between the Global Styles' "Default Code Style" and
// "Default Text Style" for the current scheme.
#include "app/resources/CommandIds.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/schemes/CustomizeSchemesCommand.h"
#include "app/win32/ui/schemes/WindowSchemes.h"

namespace Korvelin::App {

namespace {

// The scheme's switch is a style setting: it is saved with the styles and the scheme is styled again.
void UseDefaultCodeStyleCommand(HWND, int, LPARAM) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    if (engine.current == nullptr)
        return;
    Schemes::SchemeState &state = engine.table.State(*engine.current);
    state.useDefaultCodeStyle = !state.useDefaultCodeStyle;
    state.dirty = true;
    engine.dirtyFlags |= Schemes::StyleDirty::SomeSchemes;
    ReapplySchemeAfterSystemChange(false);
}

constexpr CommandRoute SchemeRoutes[] = {
    {CMD_SCHEME_SYNTAX_SCHEME, SelectSchemeCommand},
    {CMD_TOOLBAR_SELECT_SCHEME, SelectSchemeCommand},
    {CMD_SCHEME_FAVORITE_SCHEMES, FavoriteSchemesCommand},
    {CMD_SCHEME_CUSTOMIZE_SCHEMES, CustomizeSchemesCommand},
    {CMD_TOOLBAR_CUSTOMIZE_SCHEMES, CustomizeSchemesCommand},
    {CMD_SCHEME_USE_DEFAULT_CODE_STYLE, UseDefaultCodeStyleCommand},
};

} // namespace

std::span<const CommandRoute> SchemeCommandRoutes() {
    return SchemeRoutes;
}

} // namespace Korvelin::App
