/*
 * Builds the scheme tree's lists as pointers to the table's own records, so the table must outlive
 * them. Favourites are read off the front of the movable schemes, which relies on the table being
 * sorted by rank, while the folders come from a separately sorted list.
 */
#include "schemes/tree/SchemeTreeContent.h"

#include <algorithm>

namespace Korvelin::Schemes {

namespace {

// An extension longer than this is cut (the shell's path limit less "*.").
constexpr std::size_t IconExtensionCapacity = 258;
constexpr std::u16string_view PlainTextExtension = u"txt";

} // namespace

char16_t SchemeFolderLetter(std::u16string_view name) noexcept {
    if (name.empty())
        return 0;
    const char16_t first = name.front();
    return first >= u'a' && first <= u'z' ? static_cast<char16_t>(first - u'a' + u'A') : first;
}

// Compares each scheme only with the last folder, so the input must be sorted: names starting A,
// B, A would give two A folders.
std::vector<SchemeLetterFolder> GroupSchemesByLetter(std::span<const SchemeRecord *const> sorted) {
    std::vector<SchemeLetterFolder> folders;
    for (const SchemeRecord *scheme : sorted) {
        const char16_t letter = SchemeFolderLetter(scheme->name);
        if (folders.empty() || folders.back().letter != letter)
            folders.push_back({.letter = letter, .schemes = {}});
        folders.back().schemes.push_back(scheme);
    }
    return folders;
}

SchemeTreeContent SchemeTreeContentOf(const SchemeTable &table, bool withGlobalStyles) {
    SchemeTreeContent content;
    if (withGlobalStyles)
        content.top.push_back(&table.At(BuiltinGlobalStyles));
    content.top.push_back(&table.At(BuiltinTextFile));
    content.top.push_back(&table.At(BuiltinSecondTextFile));

    // Favourites stand first among the schemes that move, in rank order.
    for (int i = FirstMovableScheme; i < table.Count() && table.State(table.At(i)).favoriteRank != 0; i++)
        content.favorites.push_back(&table.At(i));

    // Favourites go in here too, so they also appear in their letter folder. Sorting pointers
    // leaves the table's order alone, and equal names keep that order.
    std::vector<const SchemeRecord *> sorted;
    for (int i = FirstMovableScheme; i < table.Count(); i++)
        sorted.push_back(&table.At(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SchemeRecord *a, const SchemeRecord *b) { return CompareSchemesByName(*a, *b) < 0; });
    content.folders = GroupSchemesByLetter(sorted);
    return content;
}

std::u16string SchemeIconExtension(const SchemeTable &table, const SchemeRecord &scheme) {
    std::u16string_view list = table.State(scheme).extensions;
    if (list.empty())
        list = scheme.defaultExtensions;
    // Without a semicolon find returns npos, so the minimum takes the whole item up to 258
    // characters. A list such as ";abc" has an empty first item and yields "txt".
    const std::u16string_view first = list.substr(0, std::min(list.find(u';'), IconExtensionCapacity));
    return std::u16string(first.empty() ? PlainTextExtension : first);
}

} // namespace Korvelin::Schemes
