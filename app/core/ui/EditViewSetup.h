// The fixed options and start-up settings the edit view gets once when the
// main window creates it, and the small routines that keep its margins, wrap
// markers and line endings in line with the settings afterwards.
#pragma once

#include "app/core/settings/SettingsSection.h"
#include "commands/ComponentCaller.h"
#include "schemes/SchemeEngine.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvelin::App {

// What the set-up needs from the scheme engine and the editing commands.
class EditViewSetupServices {
public:
    virtual ~EditViewSetupServices() = default;
    virtual void ApplyWrapIndent(int tabWidth, int indentWidth) = 0;
    virtual void ApplyLongLineMarkerColor() = 0;
    virtual void SetControlCharacterRepresentations(bool show) = 0;
};

// The first colours, taken from the Global Styles before any scheme is
// applied; a missing colour leaves the component's own.
struct FirstColours {
    std::uint32_t textFore = 0x000000;
    std::uint32_t textBack = 0xFFFFFF;
    std::uint32_t foldMargin = 0xFFFFFF;
    std::optional<std::uint32_t> marginFore;
    std::optional<std::uint32_t> marginBack;
};

// The style strings the first colours come from.
struct FirstColourSources {
    std::u16string_view baseEntry;          // "Default Code Style" or "Default Text Style" of Global Styles
    std::u16string_view defaultSchemeFirst; // the default scheme's first style
    std::u16string_view codeFolding;        // Global Styles "Code Folding"
    std::u16string_view marginAndLineNumber;
};

// The text colours from the base entry, else the default scheme's first
// style, else the system's window colours; the fold margin from "Code
// Folding", else the text background; the margin colours only where given.
FirstColours FirstColoursFrom(const FirstColourSources &sources, std::uint32_t windowText, std::uint32_t window);

// The sources as the scheme engine holds them now: the loaded style values,
// or the built-in ones before the first load.
FirstColours FirstColoursOfEngine(const Schemes::SchemeEngine &engine, std::uint32_t windowText, std::uint32_t window);

struct EditViewStart {
    FirstColours colours;
    bool simpleIndentGuides = false;         // [Settings2]
    bool schemeIndentGuidesLookBoth = false; // the current scheme's attribute bit 0x20
};

// Sends every fixed option and the start-up settings; reads back the rendering
// technology and bidirectional mode the view accepted.
void ConfigureEditView(Commands::ComponentCaller &view, SettingsValues &settings, const EditViewStart &start,
                       EditViewSetupServices &services);

// The indentation-guide mode for the settings and the scheme.
int IndentGuideMode(const SettingsValues &settings, bool simpleIndentGuides, bool schemeLookBoth) noexcept;

// Margin 0: two underscores and the line count measured in the margin style, or 0 when line numbers are off.
void UpdateLineNumberMarginWidth(Commands::ComponentCaller &view, const SettingsValues &settings);

// Margin 1: the line height less 2 when bookmarks or change history are shown, else 0.
void UpdateSymbolMarginWidth(Commands::ComponentCaller &view, const SettingsValues &settings);

struct WrapVisualFlags {
    int flags = 0;
    int location = 0;
    bool showLineNumbers = false; // the start marker in the margin needs the line numbers
};

// The wrap markers for a "WordWrapSymbols" code (units: end marker, tens: start marker).
WrapVisualFlags WrapVisualFlagsFor(int wordWrapSymbols) noexcept;

// Applies the wrap markers; a code of 0 becomes 2 and is stored back.
void ApplyWrapVisualFlags(Commands::ComponentCaller &view, SettingsValues &settings);

// Sets the document's line-ending mode and converts its line ends; returns the mode's name.
std::u16string_view SetLineEndingMode(Commands::ComponentCaller &view, int mode);

} // namespace Korvelin::App
