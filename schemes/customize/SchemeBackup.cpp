/*
 * Copies the editable state of the built-in schemes out of the engine, writes it back on request,
 * and compares it with the live state to decide what needs saving. Slot i of the saved array
 * belongs to entry i of BuiltinSchemes() throughout, so that order must stay the same for the life
 * of a backup. Restore leaves the dirty flags alone; Commit is the one that sets them.
 */
#include "schemes/customize/SchemeBackup.h"

#include "schemes/ini/StyleSets.h"

namespace Korvelin::Schemes {

SchemeBackup::SchemeBackup(const SchemeEngine &engine) {
    const auto builtin = BuiltinSchemes();
    for (std::size_t i = 0; i < builtin.size(); i++) {
        const SchemeState &state = engine.table.State(*builtin[i]);
        schemes[i] = {.extensions = state.extensions,
                      .useDefaultCodeStyle = state.useDefaultCodeStyle,
                      .values = state.styleValues};
    }
    colours = engine.customColours;
}

void SchemeBackup::Restore(SchemeEngine &engine) const {
    const auto builtin = BuiltinSchemes();
    for (std::size_t i = 0; i < builtin.size(); i++) {
        SchemeState &state = engine.table.State(*builtin[i]);
        state.extensions = schemes[i].extensions;
        state.useDefaultCodeStyle = schemes[i].useDefaultCodeStyle;
        state.styleValues = schemes[i].values;
    }
    engine.customColours = colours;
}

// Extension lists are left out on purpose of the result: Commit compares them separately and
// records them under their own StyleDirty bit.
bool SchemeBackup::Differs(const SchemeEngine &engine, std::size_t builtinIndex) const {
    const SchemeState &state = engine.table.State(*BuiltinSchemes()[builtinIndex]);
    const SavedScheme &saved = schemes[builtinIndex];
    return state.useDefaultCodeStyle != saved.useDefaultCodeStyle || state.styleValues != saved.values;
}

bool SchemeBackup::Commit(SchemeEngine &engine, bool previewed) const {
    const auto builtin = BuiltinSchemes();
    bool extensionsChanged = false;
    for (std::size_t i = 0; i < builtin.size(); i++)
        extensionsChanged = extensionsChanged || engine.table.State(*builtin[i]).extensions != schemes[i].extensions;
    if (extensionsChanged)
        engine.dirtyFlags |= StyleDirty::FileExtensions;
    if (engine.customColours != colours)
        engine.dirtyFlags |= StyleDirty::CustomColours;
    // When AllSchemes is already set the scan is skipped, so the individual dirty flags stay as
    // they are.
    if (!(engine.dirtyFlags & StyleDirty::AllSchemes)) {
        std::size_t dirtyCount = 0;
        for (std::size_t i = 0; i < builtin.size(); i++) {
            SchemeState &state = engine.table.State(*builtin[i]);
            // A scheme that was dirty before the dialog opened counts too, even if its values did
            // not change in it.
            if (state.dirty || Differs(engine, i))
                state.dirty = true;
            dirtyCount += state.dirty ? 1 : 0;
        }
        if (dirtyCount == builtin.size())
            engine.dirtyFlags |= StyleDirty::AllSchemes;
        else if (dirtyCount > 0)
            engine.dirtyFlags |= StyleDirty::SomeSchemes;
    }
    const bool globalChanged = Differs(engine, static_cast<std::size_t>(BuiltinGlobalStyles));
    // Without a current scheme this is false and the null pointer is not dereferenced.
    const bool currentChanged =
        engine.current && Differs(engine, static_cast<std::size_t>(SchemeTable::BuiltinIndexOf(*engine.current)));
    return previewed || globalChanged || currentChanged;
}

bool StyleChangesHaveNoIniFile(const SchemeEngine &engine) noexcept {
    // CustomColours is not among these bits, so a change to the custom colours alone does not make
    // the function return true.
    constexpr unsigned Saved = StyleDirty::SomeSchemes | StyleDirty::AllSchemes | StyleDirty::FileExtensions;
    return (engine.dirtyFlags & Saved) != 0 && ThemeIniPath(engine).empty();
}

} // namespace Korvelin::Schemes
