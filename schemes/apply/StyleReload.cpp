/*
 * Rebuilds the engine's custom colours and scheme styles from the theme's ini sections, and
 * switches themes. Both entry points can finish by restyling the current scheme. They share
 * engine.theme and customColoursLoaded: a theme switch clears that flag, so the next reload reads
 * the colours again.
 */
#include "schemes/apply/StyleReload.h"

#include <algorithm>

#include "base/text/DecimalNumber.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/ini/StyleSets.h"

namespace Korvelin::Schemes {

using Tessera::Internal::ParseDecimal;

void ReloadStyles(SchemeEngine &engine, unsigned flags) {
    if ((flags & Reload::Everything) || !engine.customColoursLoaded) {
        engine.customColoursLoaded = true;
        engine.customColours = BuiltinCustomColours;
        const IniKeyList keys(ReadStyleSection(engine, ThemeIniPath(engine), u"Custom Colors"));
        const std::size_t count = std::min<std::size_t>(keys.Size(), CustomColourCount);
        for (std::size_t i = 0; i < count; i++) {
            const auto &entry = keys.Entries()[i];
            const auto number = ParseDecimal(entry.key);
            const auto colour = ParseHashColour(entry.value);
            // The key picks the slot, not the reading order: key 1 fills index 0. A key out of
            // range or a value that does not parse leaves the built-in colour in place.
            if (number && *number >= 1 && *number <= CustomColourCount && colour)
                engine.customColours[static_cast<std::size_t>(*number - 1)] = *colour;
        }
    }
    if (!(flags & Reload::NoSchemes)) {
        for (const SchemeRecord *scheme : BuiltinSchemes()) {
            const SchemeState &state = engine.table.State(*scheme);
            if ((flags & Reload::Everything) || state.styleValues.empty() || state.loadedTheme != engine.theme)
                LoadSchemeStyles(engine, *scheme);
        }
    }
    if ((flags & Reload::ApplyCurrent) && engine.current) {
        LoadSchemeTabSettings(engine, *engine.current);
        ApplyScheme(engine, engine.current, ApplyMode::Restyle);
    }
}

void SetStyleTheme(SchemeEngine &engine, int value) {
    engine.styleTheme = value;
    const int newTheme = engine.host.ResolveTheme(value);
    if (newTheme == engine.theme || engine.customizeDialogOpen)
        return;
    if (newTheme == ThemeDark)
        EnsureDarkIniPath(engine);
    bool anyDirty = engine.dirtyFlags != 0;
    for (const SchemeRecord *scheme : BuiltinSchemes())
        anyDirty = anyDirty || engine.table.State(*scheme).dirty;
    // Unsaved changes are saved while engine.theme still holds the old theme; below the
    // assignment, the save would run with the new one in force.
    if (anyDirty)
        engine.host.SaveSettingsQuietly();
    engine.theme = newTheme;
    engine.customColoursLoaded = false;
    if (engine.current)
        ApplyScheme(engine, engine.current, ApplyMode::Restyle);
}

} // namespace Korvelin::Schemes
