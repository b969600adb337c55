// The ordered scheme table with the run-time state of every scheme: the
// extensions in use, the loaded style values, favourites. The order starts as
// the built-in order; favourites move schemes to the front (from index 3 on).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "schemes/table/BuiltinSchemes.h"

namespace Korvelin::Schemes {

// Positions of the Global Styles entries that applying a scheme reads.
enum GlobalStyle : int {
    GlobalDefaultCodeStyle = 0,
    GlobalDefaultTextStyle = 1,
    GlobalMarginAndLineNumber = 2,
    GlobalMatchingBrace = 3,
    GlobalMatchingBraceError = 4,
    GlobalControlCharacter = 5,
    GlobalIndentationGuide = 6,
    GlobalSelectedText = 7,
    GlobalWhitespace = 8,
    GlobalCurrentLine = 9,
    GlobalCaret = 10,
    GlobalImeIndicator = 11,
    GlobalLongLineMarker = 12,
    GlobalExtraLineSpacing = 13,
    GlobalCodeFolding = 14,
    GlobalFoldingMarker = 15,
    GlobalFoldEllipsis = 16,
    GlobalMarkOccurrences = 17,
    GlobalBookmark = 18,
    GlobalChangeHistoryMarker = 19,
    GlobalCallTip = 20,
    GlobalLink = 21,
};

inline constexpr int ExtensionCapacity = 255;  // characters of an extension list
inline constexpr int StyleValueCapacity = 127; // characters of a style value
inline constexpr int MaxFavorites = 31;
inline constexpr int FirstMovableScheme = 3; // Global Styles and the two text schemes never move

inline constexpr int ThemeNone = -1;
inline constexpr int ThemeLight = 0;
inline constexpr int ThemeDark = 1;

// The run-time fields of one scheme.
struct SchemeState {
    int loadedTheme = ThemeNone; // theme of styleValues; ThemeNone before the first load
    bool dirty = false;
    bool useDefaultCodeStyle = true;
    int favoriteRank = 0;
    std::u16string extensions;               // the list in use
    std::vector<std::u16string> styleValues; // one per entry once loaded
};

// Holds the scheme order and the state of every scheme.
class SchemeTable {
public:
    SchemeTable();

    int Count() const noexcept { return BuiltinSchemeCount; }
    const SchemeRecord &At(int index) const noexcept { return *order[static_cast<std::size_t>(index)]; }
    const SchemeRecord &Builtin(BuiltinScheme which) const noexcept;
    int IndexOf(const SchemeRecord &scheme) const noexcept;
    static int BuiltinIndexOf(const SchemeRecord &scheme) noexcept;

    SchemeState &State(const SchemeRecord &scheme) noexcept;
    const SchemeState &State(const SchemeRecord &scheme) const noexcept;

    // The scheme with the string id among indices 1-89, or null.
    const SchemeRecord *FindByStringId(int stringId) const noexcept;
    // The same by the scheme's number (any int, as read from the ini file).
    const SchemeRecord *FindBySchemeNumber(int number) const noexcept;

    // Reorders the table from a favourites text ("32,1" or "32 1").
    void LoadFavoriteSchemes(std::u16string_view favorites);

    // Sorts indices 3-89 by rank, then name (the favourites dialog's OK).
    void SortByFavoriteRank();

    // Restores the built-in order and clears every rank.
    void ResetOrder();

    void CheckInvariants() const;

private:
    std::array<const SchemeRecord *, BuiltinSchemeCount> order{};
    std::array<SchemeState, BuiltinSchemeCount> states{};
};

// Comparators for sorting scheme lists: higher rank first, then by name
// without regard to case.
int CompareSchemesByFavoriteRank(const SchemeTable &table, const SchemeRecord &a, const SchemeRecord &b);
int CompareSchemesByName(const SchemeRecord &a, const SchemeRecord &b);

} // namespace Korvelin::Schemes
