/*
 * Finds the value a single style falls back to, and resets the whole set of schemes. Both depend
 * on engine.theme: outside the dark theme the built-in defaults are enough, while the dark theme
 * consults its stored values first.
 */
#include "schemes/customize/StyleReset.h"

#include "schemes/apply/StyleReload.h"
#include "schemes/customize/IniValueLookup.h"
#include "schemes/ini/StyleSets.h"

namespace Korvelin::Schemes {

namespace {

// The marker the dark file's reader takes for an absent key.
constexpr std::u16string_view AbsentMarker = u"NULL";
constexpr std::size_t BuiltinDarkValueCapacity = 254;

} // namespace

// entry must be a valid index into scheme.styles; it is not checked here.
std::u16string StyleResetValue(SchemeEngine &engine, const SchemeRecord &scheme, std::size_t entry) {
    const StyleEntry &style = scheme.styles[entry];
    if (engine.theme != ThemeDark)
        return std::u16string(style.defaultValue);
    if (!engine.darkIniPath.empty()) {
        const IniLines lines = engine.ini.ReadSection(engine.darkIniPath, scheme.name).value_or(IniLines{});
        const auto value = FindIniValue(lines, style.name, static_cast<std::size_t>(StyleValueCapacity));
        // The marker counts as no value and lets the search go on to the built-in dark section,
        // but an empty value is returned as it stands.
        if (value && *value != AbsentMarker)
            return *value;
    }
    if (const auto section = FindBuiltinDarkSection(scheme.name)) {
        if (const auto value = FindIniValue(*section, style.name, BuiltinDarkValueCapacity))
            return *value;
    }
    return std::u16string(style.defaultValue);
}

void ResetAllCustomizedSchemes(SchemeEngine &engine) {
    if (engine.theme == ThemeDark) {
        ReloadStyles(engine, Reload::Everything);
        ResetAllSchemes(engine, false);
    } else {
        ResetAllSchemes(engine, true);
    }
}

} // namespace Korvelin::Schemes
