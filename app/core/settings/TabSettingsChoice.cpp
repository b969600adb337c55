/*
 * Settles the tab settings in a chain from global to scheme to document, where each level either
 * takes over the one before it or has its own typed numbers. StoreTabSettingsChoice writes the
 * result to its targets, and SchemeTabKeys then tells which keys the scheme's ini section needs.
 * Typed numbers pass through ClampTypedTabs before they are stored.
 */
#include "app/core/settings/TabSettingsChoice.h"

#include "app/core/settings/SettingsDialogRules.h"

namespace Korvelin::App {

namespace {

// Shares BackspaceUnindents with bit 0, so the key's default of 2 means smart delete without
// unindenting.
constexpr int SmartDeleteBit = 0x2;

// Nothing means the key is to be deleted: 8 against a default of 4 gives "8", 4 against 4 gives
// nothing.
std::optional<std::u16string> UnlessDefault(int value, int defaultValue) {
    return value == defaultValue ? std::nullopt : std::optional<std::u16string>(DecimalText(value));
}

std::optional<std::u16string> UnlessDefault(bool value, bool defaultValue) {
    return value == defaultValue ? std::nullopt : std::optional<std::u16string>(value ? u"1" : u"0");
}

} // namespace

Schemes::TabSettings ClampTypedTabs(const TypedTabs &typed) noexcept {
    return {.tabWidth = ClampTypedSetting(Setting::TabWidth, typed.tabWidth),
            .indentWidth = ClampTypedSetting(Setting::IndentWidth, typed.indentWidth),
            .tabsAsSpaces = typed.tabsAsSpaces};
}

void StoreTabSettingsChoice(const TabSettingsChoice &choice, const TabSettingsTargets &targets) noexcept {
    SettingsValues &settings = targets.settings;
    const Schemes::TabSettings global = ClampTypedTabs(choice.global);
    settings.SetNumber(Setting::TabWidth, global.tabWidth);
    settings.SetNumber(Setting::IndentWidth, global.indentWidth);
    settings.SetFlag(Setting::TabsAsSpaces, global.tabsAsSpaces);

    targets.schemeUsesGlobal = choice.schemeUsesGlobal;
    // Holds the global numbers too when the scheme uses them, because the document's step below
    // reads from here.
    targets.schemeTabs = choice.schemeUsesGlobal ? global : ClampTypedTabs(choice.scheme);

    Schemes::FileVariables &document = targets.document;
    const Schemes::TabSettings file = choice.fileUsesScheme ? targets.schemeTabs : ClampTypedTabs(choice.file);
    document.tabWidth = file.tabWidth;
    document.indentWidth = file.indentWidth;
    document.tabsAsSpaces = file.tabsAsSpaces;
    // Clearing the bits makes the document count as having no tab settings of its own, though the
    // numbers in force are still stored in it.
    if (choice.fileUsesScheme)
        document.found &= ~DocumentTabBits;
    else
        document.found |= DocumentTabBits;

    settings.SetFlag(Setting::TabIndents, choice.tabIndents);
    settings.SetNumber(Setting::BackspaceUnindents,
                       (choice.backspaceUnindents ? 1 : 0) | (choice.backspaceSmartDelete ? SmartDeleteBit : 0));
    settings.SetFlag(Setting::DetectIndentation, choice.detectIndentation);
}

std::array<SchemeTabKey, 4> SchemeTabKeys(const Schemes::SchemeRecord &scheme, const Schemes::TabSettings &tabs,
                                          bool usesGlobal) {
    using Schemes::SchemeAttribute::OwnTabSettings;
    // The last default is inverted: a scheme marked OwnTabSettings does not use the global ones
    // unless told to.
    return {{
        {.key = u"TabWidth", .value = UnlessDefault(tabs.tabWidth, int{scheme.tabWidth})},
        {.key = u"IndentWidth", .value = UnlessDefault(tabs.indentWidth, int{scheme.indentWidth})},
        {.key = u"TabsAsSpaces",
         .value = UnlessDefault(tabs.tabsAsSpaces, scheme.Has(Schemes::SchemeAttribute::TabsAsSpaces))},
        {.key = u"UseGlobalTabSettings", .value = UnlessDefault(usesGlobal, !scheme.Has(OwnTabSettings))},
    }};
}

} // namespace Korvelin::App
