/*
 * Copies style settings between the engine's scheme table and an ini file in both directions.
 * Import overlays what it finds on the current state, so a partial file changes only part of it,
 * and sets no dirty flags itself. Export writes the complete state, section by section, through
 * the store it is given.
 */
#include "schemes/customize/StyleTransfer.h"

#include "schemes/customize/IniValueLookup.h"
#include "schemes/ini/StyleSets.h"

namespace Korvelin::Schemes {

bool ImportStyleSettings(SchemeEngine &engine, std::u16string_view path) {
    if (!engine.ini.FileExists(path))
        return false;
    const auto builtin = BuiltinSchemes();
    const IniLines extensions = engine.ini.ReadSection(path, FileExtensionsSection).value_or(IniLines{});
    // Starts at 1 because the first built-in scheme has no extension line; the export loop skips
    // it as well.
    for (std::size_t i = 1; i < builtin.size(); i++) {
        const auto list = FindIniValue(extensions, builtin[i]->name, static_cast<std::size_t>(ExtensionCapacity));
        if (list && !list->empty())
            engine.table.State(*builtin[i]).extensions = *list;
    }
    for (const SchemeRecord *scheme : builtin) {
        const auto lines = engine.ini.ReadSection(path, scheme->name);
        if (!lines || lines->empty())
            continue;
        // Comes before the loop below, which indexes styleValues by the scheme's own style list.
        EnsureSchemeStyles(engine, *scheme);
        SchemeState &state = engine.table.State(*scheme);
        // With a capacity of 1 only the first character counts, so "10" reads as "1". Any other
        // character, or an empty value, leaves the switch unchanged.
        if (const auto value = FindIniValue(*lines, UseDefaultCodeStyleKey, 1)) {
            if (*value == u"0" || *value == u"1")
                state.useDefaultCodeStyle = *value == u"1";
        }
        for (std::size_t i = 0; i < scheme->styles.size(); i++) {
            // Unlike an extension list, a style key that is present but empty does replace the
            // current value.
            if (auto value = FindIniValue(*lines, scheme->styles[i].name, static_cast<std::size_t>(StyleValueCapacity)))
                state.styleValues[i] = std::move(*value);
        }
    }
    return true;
}

bool ExportStyleSettings(SchemeEngine &engine, IniStore &target, std::u16string_view path) {
    // A new file is created as the program creates its own ini files, so that
    // every character of a value survives. A file that may not be written
    // (read-only) is left alone.
    if (!target.PrepareFile(path))
        return false;
    const auto builtin = BuiltinSchemes();
    bool written = true;
    IniLines extensions;
    for (std::size_t i = 1; i < builtin.size(); i++)
        extensions.push_back(std::u16string(builtin[i]->name) + u"=" + engine.table.State(*builtin[i]).extensions);
    // The write stands to the left of && so that it still runs after an earlier failure; swapped,
    // the first failure would skip the remaining sections.
    written = target.WriteSection(path, FileExtensionsSection, extensions) && written;
    for (const SchemeRecord *scheme : builtin) {
        EnsureSchemeStyles(engine, *scheme);
        const SchemeState &state = engine.table.State(*scheme);
        IniLines lines;
        lines.push_back(std::u16string(UseDefaultCodeStyleKey) + (state.useDefaultCodeStyle ? u"=1" : u"=0"));
        for (std::size_t i = 0; i < scheme->styles.size(); i++)
            lines.push_back(std::u16string(scheme->styles[i].name) + u"=" + state.styleValues[i]);
        written = target.WriteSection(path, scheme->name, lines) && written;
    }
    return written;
}

} // namespace Korvelin::Schemes
