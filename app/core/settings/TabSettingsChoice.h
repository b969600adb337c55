// What the Tab Settings dialog stores: the global tab settings, the current
// scheme's own ones (or its use of the global ones), the document's (or its
// use of the scheme's) and the indentation keys; and which of the scheme's tab
// keys its ini section keeps, each written only while it differs from the
// scheme's built-in default.
#pragma once

#include "app/core/settings/SettingsSection.h"
#include "schemes/filevars/FileVariables.h"
#include "schemes/table/SchemeRecord.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The document's found-mask bits of its own tab settings.
inline constexpr std::uint32_t DocumentTabBits = Schemes::FileVariableFound::TabWidth |
                                                 Schemes::FileVariableFound::IndentWidth |
                                                 Schemes::FileVariableFound::TabsAsSpaces;

// Tab width and indentation size as typed (read without sign), with the tabs-as-spaces box.
struct TypedTabs {
    unsigned tabWidth = 0;
    unsigned indentWidth = 0;
    bool tabsAsSpaces = false;
};

// The typed values kept within the tab keys' ranges (width 1-256, indentation 0-256).
Schemes::TabSettings ClampTypedTabs(const TypedTabs &typed) noexcept;

struct TabSettingsChoice {
    TypedTabs global;
    bool schemeUsesGlobal = true;
    TypedTabs scheme; // read only while the scheme has its own
    bool fileUsesScheme = true;
    TypedTabs file; // read only while the document has its own
    bool tabIndents = false;
    bool backspaceUnindents = false;
    bool backspaceSmartDelete = false;
    bool detectIndentation = false;
};

// Where the choice lands.
struct TabSettingsTargets {
    SettingsValues &settings;
    Schemes::TabSettings &schemeTabs;
    bool &schemeUsesGlobal;
    Schemes::FileVariables &document;
};

void StoreTabSettingsChoice(const TabSettingsChoice &choice, const TabSettingsTargets &targets) noexcept;

// One tab key of the scheme's ini section: the value to write, or nothing to
// delete the key.
struct SchemeTabKey {
    std::u16string_view key;
    std::optional<std::u16string> value;
};

// "TabWidth", "IndentWidth", "TabsAsSpaces" and "UseGlobalTabSettings" for
// the scheme's tab settings, each deleted where it equals the scheme's default.
std::array<SchemeTabKey, 4> SchemeTabKeys(const Schemes::SchemeRecord &scheme, const Schemes::TabSettings &tabs,
                                          bool usesGlobal);

} // namespace Korvelin::App
