// Making a scheme the one in force: the lexer, its properties and keyword
// lists, the Global Styles and the scheme's style strings turned into the
// component's styles, colours, markers, indicators and margins.
#pragma once

#include <optional>
#include <string>

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

enum class ApplyMode {
    Restyle = 0,  // the scheme is current; theme or style values changed
    Chosen = 1,   // chosen (again) for the document
    Switched = 2, // the user switched schemes: styles are cleared as well
    // The document's tab became active: its scheme's styles and tab settings
    // come back to the view; the document keeps its lexer, its styling and
    // its line endings and encoding as they are.
    Activated = 3,
};

// scheme null means the default scheme (and clears the sub-scheme).
void ApplyScheme(SchemeEngine &engine, const SchemeRecord *scheme, ApplyMode mode);

// Applies entries 1.. of a scheme at their style numbers plus offset.
void ApplySchemeStyles(SchemeEngine &engine, const SchemeRecord &scheme, int offset);

// The value "lexer.lang" gets for a scheme and sub-scheme, as the bytes sent;
// nothing when the property is not sent.
std::optional<std::string> LexerLangValue(const SchemeRecord &scheme, int subSchemeCommand, std::uint32_t csvOptions);

// The bytes "lexer.lang" carries for a dialect number: its digit below 10,
// else the four bytes of the word, low byte first, NULs included.
std::string LexerLangText(std::uint32_t value);

std::u16string GetSchemeDisplayName(SchemeEngine &engine);

// Reads a loaded file's variables into the engine's active settings block; the
// scheme's own tab settings count as unset until the next ApplyScheme.
void LoadFileVariables(SchemeEngine &engine, std::string_view text);

// The lexer a scheme's language id selects today: the id itself when the
// catalogue holds that lexer, else the null lexer (1) until it is built.
int LexerIdForApply(int languageId) noexcept;

// Pixel metrics from style texts scaled by DPI x zoom / 9600, rounded.
int ScaleForDisplay(const SchemeEngine &engine, int pixels) noexcept;

void ApplyCaretStyle(SchemeEngine &engine);
void UpdateFoldMarginWidth(SchemeEngine &engine);
void ApplyLongLineMarkerColor(SchemeEngine &engine);
void ApplyCurrentLineHighlight(SchemeEngine &engine);
void ApplyGlobalViewMetrics(SchemeEngine &engine, const SchemeRecord &scheme);
void ApplyBookmarkMarker(SchemeEngine &engine);
void ApplyFontLocale(SchemeEngine &engine, std::u16string_view baseStyle);

// The Global Styles value of an entry (loaded values, else the default).
std::u16string_view GlobalStyleValue(const SchemeEngine &engine, GlobalStyle entry);

} // namespace Korvelin::Schemes
