/*
 * Moves scheme styles, tab settings, file extensions and general style options between the ini
 * files and the SchemeEngine. LoadStyleSettings reads the main ini, settles the theme and then
 * fills the global and default schemes; EnsureSchemeStyles can load another scheme when it is
 * needed. The theme in engine.theme decides which file holds styles and custom colours, while
 * general options, extensions and tab reads use the main ini. Changes wait in memory behind
 * engine.dirtyFlags and a dirty mark per scheme until SaveSchemeSettings writes what differs from
 * the built-in records. The theme and the dark path must therefore be set before styles are loaded
 * or saved.
 */
#include "schemes/ini/StyleSets.h"

#include <algorithm>

#include "base/paths/FilePaths.h"
#include "base/text/DecimalNumber.h"
#include "document/text/CaseInsensitive.h"
#include "schemes/theme/BuiltinDarkStyles.h"

namespace Korvelin::Schemes {

namespace {

using Tessera::Internal::EqualsIgnoringCase;
using Tessera::Internal::ParseDecimal;

// Budget for a section taken from the built-in dark text, counted in UTF-16 units by
// ReadStyleSection.
constexpr std::size_t MaxSectionCharacters = 8192;

} // namespace

std::u16string DarkThemeIniPath(std::u16string_view mainIniPath) {
    return JoinPath(FolderPart(mainIniPath), DarkThemeIniName);
}

// A path that is already set is kept, so calling this again changes nothing.
void EnsureDarkIniPath(SchemeEngine &engine) {
    if (engine.darkIniPath.empty())
        engine.darkIniPath = DarkThemeIniPath(engine.mainIniPath);
}

// The literals read as RRGGBB and are stored with red in the low byte: 0xFF8000 becomes 0x0080FF.
// SaveSchemeSettings compares against this table by position, so changing or reordering an entry
// changes which colours get written.
const std::array<Colour, CustomColourCount> BuiltinCustomColours = {
    ColourFromRgb(0xB000B0), ColourFromRgb(0xFF8000), ColourFromRgb(0x008000), ColourFromRgb(0x608060),
    ColourFromRgb(0xA46000), ColourFromRgb(0x0080FF), ColourFromRgb(0xFFF1AB), ColourFromRgb(0xFFC040),
    ColourFromRgb(0x1E90FF), ColourFromRgb(0x648000), ColourFromRgb(0x006633), ColourFromRgb(0x408080),
    ColourFromRgb(0x008080), ColourFromRgb(0xFF0080), ColourFromRgb(0x408040), ColourFromRgb(0x0080C0),
};

// Returns a reference into the engine, so the result follows later changes to that path. Loading
// and saving both go through here, which keeps them on the same file for a given theme.
const std::u16string &ThemeIniPath(const SchemeEngine &engine) noexcept {
    return engine.theme == ThemeDark ? engine.darkIniPath : engine.mainIniPath;
}

// Scans line by line; body stays unset until the wanted header is met, so a section that exists
// but has no lines gives an empty list rather than nothing. The first section with a matching name
// wins, whatever the case of its letters.
std::optional<IniLines> FindBuiltinDarkSection(std::u16string_view name) {
    std::u16string_view text = BuiltinDarkStyleText();
    // With a byte-order mark left in place, a header on the first line would not start with '['
    // and would be missed.
    if (!text.empty() && text.front() == u'\xFEFF')
        text.remove_prefix(1);
    std::optional<IniLines> body;
    while (!text.empty()) {
        const std::size_t end = text.find(u'\n');
        const std::u16string_view line = TrimBlanks(text.substr(0, end));
        // A last line without a newline gives npos; the whole rest is then consumed, which ends
        // the loop.
        text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
        if (body) {
            // Any line starting with '[' closes the section, even without a closing bracket.
            if (!line.empty() && line.front() == u'[')
                return body;
            if (!line.empty())
                body->emplace_back(line);
        } else if (line.size() >= 2 && line.front() == u'[' && line.back() == u']' &&
                   EqualsIgnoringCase(line.substr(1, line.size() - 2), name)) {
            body.emplace();
        }
    }
    return body;
}

IniLines ReadStyleSection(SchemeEngine &engine, std::u16string_view path, std::u16string_view section) {
    if (engine.theme != ThemeDark)
        return engine.ini.ReadSection(path, section).value_or(IniLines{});
    // A non-empty section in the dark file replaces the built-in one as a whole; the two are not
    // merged. A missing file, a missing section and an empty section all lead to the built-in
    // text.
    if (!path.empty() && engine.ini.FileExists(path)) {
        IniLines lines = engine.ini.ReadSection(path, section).value_or(IniLines{});
        if (!lines.empty())
            return lines;
    }
    IniLines lines;
    std::size_t used = 0;
    if (const auto body = FindBuiltinDarkSection(section)) {
        for (const std::u16string &line : *body) {
            // Each line costs its length plus one, and one more unit must stay free. A first line
            // of 8190 units still fits, since 0 + 8190 + 2 is 8192; one of 8191 does not. Reading
            // stops at the first line that is too long, so the result holds whole lines.
            if (used + line.size() + 2 > MaxSectionCharacters)
                break;
            used += line.size() + 1;
            lines.push_back(line);
        }
    }
    return lines;
}

// Replaces the scheme's style values without looking at its dirty mark, so unsaved edits are lost.
// After it, styleValues runs parallel to scheme.styles, index for index.
void LoadSchemeStyles(SchemeEngine &engine, const SchemeRecord &scheme) {
    SchemeState &state = engine.table.State(scheme);
    // EnsureSchemeStyles compares this with engine.theme to notice values left from another theme.
    state.loadedTheme = engine.theme;
    IniKeyList keys(ReadStyleSection(engine, ThemeIniPath(engine), scheme.name));
    state.styleValues.resize(scheme.styles.size());
    if (keys.Empty()) {
        for (std::size_t i = 0; i < scheme.styles.size(); i++)
            state.styleValues[i] = std::u16string(scheme.styles[i].defaultValue);
        return;
    }
    if (const auto value = keys.TakeValue(u"UseDefaultCodeStyle")) {
        // Just the first character counts, and it must be 0 or 1; anything else leaves the flag as
        // it was.
        if (!value->empty() && ((*value)[0] == u'0' || (*value)[0] == u'1'))
            state.useDefaultCodeStyle = (*value)[0] == u'1';
    }
    for (std::size_t i = 0; i < scheme.styles.size(); i++) {
        std::optional<std::u16string> value = keys.TakeValue(scheme.styles[i].name);
        // Overlong values are cut to the capacity, not rejected.
        if (value && value->size() > static_cast<std::size_t>(StyleValueCapacity))
            value->resize(StyleValueCapacity);
        state.styleValues[i] = value ? std::move(*value) : std::u16string(scheme.styles[i].defaultValue);
    }
}

// Call this after a theme change and before using styleValues. As the reload overwrites them,
// edits made under the old theme have to be saved before engine.theme changes.
void EnsureSchemeStyles(SchemeEngine &engine, const SchemeRecord &scheme) {
    const SchemeState &state = engine.table.State(scheme);
    if (state.styleValues.empty() || state.loadedTheme != engine.theme)
        LoadSchemeStyles(engine, scheme);
}

// Starts from the scheme's built-in values and lets the ini override them one by one. The section
// comes from the main ini in the dark theme too, so tab settings do not depend on the theme.
bool LoadSchemeTabSettings(SchemeEngine &engine, const SchemeRecord &scheme) {
    IniKeyList keys(engine.ini.ReadSection(engine.mainIniPath, scheme.name).value_or(IniLines{}));
    // Gives nothing both for a missing key and for a number that does not parse, so either way the
    // built-in value stands.
    const auto number = [&keys](std::u16string_view key) -> std::optional<int> {
        const auto value = keys.TakeValue(key);
        return value ? ParseDecimal(*value) : std::nullopt;
    };
    TabSettings tabs{.tabWidth = scheme.tabWidth,
                     .indentWidth = scheme.indentWidth,
                     .tabsAsSpaces = scheme.Has(SchemeAttribute::TabsAsSpaces)};
    // A tab width of 0 is raised to 1, while an indent width of 0 is allowed below.
    if (const auto v = number(u"TabWidth"))
        tabs.tabWidth = std::clamp(*v, 1, 256);
    if (const auto v = number(u"IndentWidth"))
        tabs.indentWidth = std::clamp(*v, 0, 256);
    if (const auto v = number(u"TabsAsSpaces"))
        tabs.tabsAsSpaces = *v != 0;
    bool useGlobal = !scheme.Has(SchemeAttribute::OwnTabSettings);
    if (const auto v = number(u"UseGlobalTabSettings"))
        useGlobal = *v != 0;
    engine.schemeTabs = tabs;
    engine.useGlobalTabSettings = useGlobal;
    return useGlobal;
}

// Writes in three steps: the general options on each call, the extensions if flagged, then colours
// and schemes into the current theme's file. Settings equal to their defaults are left out, and
// LoadStyleSettings and LoadSchemeStyles fill in those defaults again for absent keys.
void SaveSchemeSettings(SchemeEngine &engine) {
    IniLines styles;
    styles.push_back(u"FavoriteSchemes=" + engine.favorites);
    const int defaultNumber = engine.DefaultScheme().stringId - SchemeStringIdBase;
    if (defaultNumber != 0)
        styles.push_back(u"DefaultScheme=" + DecimalText(defaultNumber));
    if (engine.styleTheme != -1)
        styles.push_back(u"StyleTheme=" + DecimalText(engine.styleTheme));
    if (!engine.autoSelect)
        styles.push_back(u"AutoSelect=0");
    engine.ini.WriteSection(engine.mainIniPath, u"Styles", styles);

    if (engine.dirtyFlags & StyleDirty::FileExtensions) {
        IniLines extensions;
        const auto builtin = BuiltinSchemes();
        // Starts at 1, as the loop in LoadStyleSettings does; the two must cover the same schemes.
        for (int i = 1; i < BuiltinSchemeCount; i++) {
            const SchemeRecord &scheme = *builtin[static_cast<std::size_t>(i)];
            const std::u16string &list = engine.table.State(scheme).extensions;
            if (!EqualsIgnoringCase(list, scheme.defaultExtensions))
                extensions.push_back(std::u16string(scheme.name) + u"=" + list);
        }
        engine.ini.WriteSection(engine.mainIniPath, u"File Extensions", extensions);
        // Cleared here rather than at the end because a failure to prepare the dark file returns
        // early, and the extensions are already written by then.
        engine.dirtyFlags &= ~StyleDirty::FileExtensions;
    }

    const unsigned schemeFlags = StyleDirty::SomeSchemes | StyleDirty::AllSchemes | StyleDirty::CustomColours;
    if (engine.dirtyFlags & schemeFlags) {
        const std::u16string &target = ThemeIniPath(engine);
        // On failure the colour and scheme flags and the per-scheme dirty marks stay set, so the
        // next save tries them again.
        if (engine.theme == ThemeDark && !engine.ini.PrepareFile(target)) {
            engine.host.ShowError(ErrorCreatingConfigFile);
            return;
        }
        if (engine.dirtyFlags & StyleDirty::CustomColours) {
            IniLines colours;
            for (int i = 0; i < CustomColourCount; i++) {
                const auto index = static_cast<std::size_t>(i);
                if (engine.customColours[index] == BuiltinCustomColours[index])
                    continue;
                // Keys count from 1 and have two digits: index 0 is written as "01" and index 15
                // as "16".
                std::u16string key = DecimalText(i + 1);
                if (key.size() < 2)
                    key.insert(0, u"0");
                colours.push_back(key + u"=" + HexColourText(engine.customColours[index]));
            }
            engine.ini.WriteSection(target, u"Custom Colors", colours);
        }
        if (engine.dirtyFlags & (StyleDirty::SomeSchemes | StyleDirty::AllSchemes)) {
            for (const SchemeRecord *scheme : BuiltinSchemes()) {
                SchemeState &state = engine.table.State(*scheme);
                if (!state.dirty)
                    continue;
                IniLines lines;
                if (state.useDefaultCodeStyle != (scheme->builtinUseDefaultCodeStyle != 0))
                    lines.push_back(state.useDefaultCodeStyle ? u"UseDefaultCodeStyle=1" : u"UseDefaultCodeStyle=0");
                // The second bound covers a scheme whose values were never loaded, where
                // styleValues is empty. The comparison ignores case, so a colour that differs just
                // in the case of its hex digits counts as unchanged.
                for (std::size_t i = 0; i < scheme->styles.size() && i < state.styleValues.size(); i++) {
                    if (!EqualsIgnoringCase(state.styleValues[i], scheme->styles[i].defaultValue))
                        lines.push_back(std::u16string(scheme->styles[i].name) + u"=" + state.styleValues[i]);
                }
                // engine.schemeTabs holds the tab settings of one scheme at a time, so they are
                // written for the current scheme alone. The light-theme condition matches
                // LoadSchemeTabSettings, which reads these keys from the main ini.
                if (scheme == engine.current && state.loadedTheme == ThemeLight) {
                    const TabSettings &tabs = engine.schemeTabs;
                    if (tabs.tabWidth != scheme->tabWidth)
                        lines.push_back(u"TabWidth=" + DecimalText(tabs.tabWidth));
                    if (tabs.indentWidth != scheme->indentWidth)
                        lines.push_back(u"IndentWidth=" + DecimalText(tabs.indentWidth));
                    if (tabs.tabsAsSpaces != scheme->Has(SchemeAttribute::TabsAsSpaces))
                        lines.push_back(tabs.tabsAsSpaces ? u"TabsAsSpaces=1" : u"TabsAsSpaces=0");
                    if (engine.useGlobalTabSettings != !scheme->Has(SchemeAttribute::OwnTabSettings))
                        lines.push_back(engine.useGlobalTabSettings ? u"UseGlobalTabSettings=1"
                                                                    : u"UseGlobalTabSettings=0");
                }
                engine.ini.WriteSection(target, scheme->name, lines);
                state.dirty = false;
            }
        }
    }
    engine.dirtyFlags = 0;
}

// Changes memory and sets the marks; nothing reaches the files until SaveSchemeSettings runs.
// Extensions and the default-code-style flag are reset in either case, style values and custom
// colours just when resetStyles is true.
void ResetAllSchemes(SchemeEngine &engine, bool resetStyles) {
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        SchemeState &state = engine.table.State(*scheme);
        state.extensions = std::u16string(scheme->defaultExtensions);
        state.dirty = true;
        state.useDefaultCodeStyle = scheme->builtinUseDefaultCodeStyle != 0;
        if (resetStyles) {
            state.styleValues.resize(scheme->styles.size());
            for (std::size_t i = 0; i < scheme->styles.size(); i++)
                state.styleValues[i] = std::u16string(scheme->styles[i].defaultValue);
        }
    }
    if (resetStyles)
        engine.customColours = BuiltinCustomColours;
    engine.dirtyFlags |= StyleDirty::AllSchemes | StyleDirty::FileExtensions | StyleDirty::CustomColours;
}

void InitDefaultFontSizeForMonitor(SchemeEngine &engine, int monitorWidth, int monitorHeight) {
    // Both sides must be smaller: 1366 x 768 gives 1050, but an upright 1080 x 1920 screen gives
    // 1100.
    engine.defaultFontSize = (monitorWidth < 1920 && monitorHeight < 1080) ? 1050 : 1100;
    engine.fonts.baseSize = engine.defaultFontSize;
}

void LoadStyleSettings(SchemeEngine &engine) {
    IniKeyList styles(engine.ini.ReadSection(engine.mainIniPath, u"Styles").value_or(IniLines{}));
    engine.favorites = styles.TakeValue(u"FavoriteSchemes").value_or(u"").substr(0, 127);
    engine.defaultSchemeIndex = BuiltinTextFile;
    if (const auto value = styles.TakeValue(u"DefaultScheme")) {
        if (const auto number = ParseDecimal(*value)) {
            if (const SchemeRecord *scheme = engine.table.FindBySchemeNumber(*number))
                engine.defaultSchemeIndex = SchemeTable::BuiltinIndexOf(*scheme);
        }
    }
    // Text that is not a number becomes -1, the value SaveSchemeSettings leaves out; numbers
    // beyond the range are clamped, so 7 becomes 1.
    if (const auto value = styles.TakeValue(u"StyleTheme"))
        engine.styleTheme = std::clamp(ParseDecimal(*value).value_or(-1), -1, 1);
    // An empty value or one not starting with 0 turns the option on; a missing key keeps the
    // engine's current setting.
    if (const auto value = styles.TakeValue(u"AutoSelect"))
        engine.autoSelect = value->empty() || (*value)[0] != u'0';

    IniKeyList extensions(engine.ini.ReadSection(engine.mainIniPath, u"File Extensions").value_or(IniLines{}));
    const auto builtin = BuiltinSchemes();
    for (int i = 1; i < BuiltinSchemeCount; i++) {
        const SchemeRecord &scheme = *builtin[static_cast<std::size_t>(i)];
        if (auto list = extensions.TakeValue(scheme.name)) {
            list->resize(std::min<std::size_t>(list->size(), ExtensionCapacity));
            engine.table.State(scheme).extensions = std::move(*list);
        }
    }
    // Up to here defaultSchemeIndex counts built-in schemes. The record is held by reference
    // across LoadFavoriteSchemes, and the index is then replaced by the scheme's position in the
    // table, so these three lines must keep their order.
    const SchemeRecord &defaultScheme = *builtin[static_cast<std::size_t>(engine.defaultSchemeIndex)];
    engine.table.LoadFavoriteSchemes(engine.favorites);
    engine.defaultSchemeIndex = engine.table.IndexOf(defaultScheme);
    // The theme and the dark path come before the two loads below, which use them to choose their
    // file.
    engine.theme = engine.host.ResolveTheme(engine.styleTheme);
    if (engine.theme == ThemeDark)
        EnsureDarkIniPath(engine);
    LoadSchemeStyles(engine, engine.GlobalStyles());
    LoadSchemeStyles(engine, engine.DefaultScheme());
}

} // namespace Korvelin::Schemes
