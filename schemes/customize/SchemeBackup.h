// A copy of everything the Customize Schemes dialog edits in place (every
// scheme's extension list, "UseDefaultCodeStyle" and style values, and the 16
// custom colours), so that Cancel can put it back and OK can tell what changed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

// The state of all schemes when the dialog opened.
class SchemeBackup {
public:
    explicit SchemeBackup(const SchemeEngine &engine);

    // Cancel: puts every scheme and the custom colours back as they were.
    void Restore(SchemeEngine &engine) const;

    // OK: marks what changed for saving (the StyleDirty bits and each changed
    // scheme's dirty flag); true when the current scheme must be applied
    // again (a preview happened, or Global Styles or the current scheme changed).
    bool Commit(SchemeEngine &engine, bool previewed) const;

private:
    struct SavedScheme {
        std::u16string extensions;
        bool useDefaultCodeStyle = true;
        std::vector<std::u16string> values;
    };
    bool Differs(const SchemeEngine &engine, std::size_t builtinIndex) const;

    std::array<SavedScheme, BuiltinSchemeCount> schemes;
    std::array<Colour, CustomColourCount> colours{};
};

// After OK: something is to be saved but no ini file is in use for the theme.
bool StyleChangesHaveNoIniFile(const SchemeEngine &engine) noexcept;

} // namespace Korvelin::Schemes
