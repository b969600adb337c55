/*
 * Turns the scheme table into the filter list of a file dialog. BuildFileDialogFilter puts the
 * current scheme first, then walks the table from its start until the favourites end. Each scheme
 * goes through AddSchemeFilter, which has FilterPatterns rewrite the extension list as patterns
 * and appends to two lists in step. After each step schemeIds holds exactly one element more than
 * filters, so a 1-based dialog index reads the right id directly.
 */
#include "schemes/choose/FileDialogFilter.h"

#include "base/paths/FilePaths.h"
#include "document/text/CaseInsensitive.h"

namespace Korvelin::Schemes {

namespace {

// Display names are cut to this many characters.
constexpr std::size_t MaxDisplayName = 63;

std::u16string DisplayName(SchemeEngine &engine, const SchemeRecord &scheme) {
    if (std::optional<std::u16string> name = engine.host.LanguageString(scheme.stringId))
        return name->substr(0, MaxDisplayName);
    return std::u16string(scheme.name.substr(0, MaxDisplayName));
}

// Whether one of the ';'-separated patterns of the list is the pattern, case
// ignored: a pattern at the end of another ("*.old*.txt") does not name it.
bool HoldsPatternIgnoringCase(std::u16string_view list, std::u16string_view pattern) {
    std::size_t from = 0;
    // The test is <= so that an empty last item is looked at too; after the last item from becomes
    // size + 1, which ends the loop before substr could go out of range.
    while (from <= list.size()) {
        std::size_t end = list.find(u';', from);
        if (end == std::u16string_view::npos)
            end = list.size();
        if (Tessera::Internal::EqualsIgnoringCase(list.substr(from, end - from), pattern))
            return true;
        from = end + 1;
    }
    return false;
}

// The extension of the path's file name with its dot, or empty.
std::u16string_view ExtensionOf(std::u16string_view path) {
    const std::u16string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind(u'.');
    // Only the last dot counts: "a.tar.gz" gives ".gz", ".profile" gives ".profile" and "name."
    // gives a bare ".", which FilterPatterns ignores.
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot);
}

} // namespace

std::u16string FilterPatterns(std::u16string_view extensions, std::u16string_view currentExtension) {
    std::u16string patterns;
    std::size_t from = 0;
    while (from <= extensions.size()) {
        std::size_t end = extensions.find(u';', from);
        if (end == std::u16string_view::npos)
            end = extensions.size();
        std::u16string item;
        // Blanks inside an item go as well as those around it, and an item of blanks alone ends up
        // empty, so "c; ;h" gives "*.c;*.h".
        for (char16_t c : extensions.substr(from, end - from))
            if (c != u' ' && c != u'\t')
                item.push_back(c);
        if (!item.empty()) {
            if (!patterns.empty())
                patterns.push_back(u';');
            patterns += u"*." + item;
        }
        from = end + 1;
    }
    if (currentExtension.size() > 1) {
        const std::u16string wanted = u"*" + std::u16string(currentExtension);
        // Whole patterns are compared, so with "*.cpp" in the list ".CPP" adds nothing, while ".c"
        // still adds "*.c".
        if (!HoldsPatternIgnoringCase(patterns, wanted)) {
            if (!patterns.empty())
                patterns.push_back(u';');
            patterns += wanted;
        }
    }
    return patterns;
}

void AddSchemeFilter(FileDialogFilterList &list, const SchemeEngine &engine, const SchemeRecord &scheme,
                     std::u16string_view displayName, std::u16string_view currentExtension) {
    // Extensions held in the scheme's state replace the default list entirely; the defaults serve
    // only while the state's list is empty.
    const std::u16string &inUse = engine.table.State(scheme).extensions;
    const std::u16string patterns =
        FilterPatterns(inUse.empty() ? scheme.defaultExtensions : std::u16string_view(inUse), currentExtension);
    // Leaving before either push keeps the two lists in step; an id without its filter would shift
    // every later index by one.
    if (patterns.empty())
        return;
    list.filters.push_back(
        FileDialogFilterPair{.name = std::u16string(displayName) + u" (" + patterns + u")", .patterns = patterns});
    list.schemeIds.push_back(scheme.stringId);
}

FileDialogFilterList BuildFileDialogFilter(SchemeEngine &engine, unsigned flags, std::u16string_view allFiles,
                                           std::u16string_view currentPath) {
    FileDialogFilterList list;
    const std::vector<FileDialogFilterPair> allFilesPairs = ParseFilterText(allFiles);
    // This fills the unused index 0. With "All Files" last, the current scheme and one other, the
    // ids end as {default, current, other, 0} for three filters.
    list.schemeIds.push_back(0);
    if ((flags & FileDialogFilterFlag::AllFilesFirst) != 0 && !allFilesPairs.empty()) {
        list.filters.push_back(allFilesPairs.front());
        list.schemeIds.push_back(0);
    }
    const SchemeRecord *current = engine.current;
    if (current != nullptr)
        AddSchemeFilter(list, engine, *current, DisplayName(engine, *current), ExtensionOf(currentPath));
    for (int index = 1; index < engine.table.Count(); index++) {
        const SchemeRecord &scheme = engine.table.At(index);
        // Favourites stand first after the two text schemes; the first other scheme ends them.
        if (index >= FirstMovableScheme && engine.table.State(scheme).favoriteRank == 0)
            break;
        // The current scheme already has its filter, so it is passed over here by address. The
        // scheme at position 0 is outside the loop and appears only when it is current.
        if (&scheme != current)
            AddSchemeFilter(list, engine, scheme, DisplayName(engine, scheme), {});
    }
    if ((flags & FileDialogFilterFlag::AllFilesLast) != 0 && !allFilesPairs.empty()) {
        list.schemeIds[0] = engine.DefaultScheme().stringId;
        list.filters.push_back(allFilesPairs.front());
        list.schemeIds.push_back(0);
    }
    return list;
}

std::vector<FileDialogFilterPair> ParseFilterText(std::u16string_view text) {
    std::vector<FileDialogFilterPair> pairs;
    std::size_t from = 0;
    for (;;) {
        // For "All Files (*.*)|*.*|" the bars are at 15 and 19, giving one pair; the search from
        // 20 finds no bar and ends the loop.
        const std::size_t nameEnd = text.find(u'|', from);
        if (nameEnd == std::u16string_view::npos)
            break;
        const std::size_t patternEnd = text.find(u'|', nameEnd + 1);
        if (patternEnd == std::u16string_view::npos)
            break;
        pairs.push_back(
            FileDialogFilterPair{.name = std::u16string(text.substr(from, nameEnd - from)),
                                 .patterns = std::u16string(text.substr(nameEnd + 1, patternEnd - nameEnd - 1))});
        from = patternEnd + 1;
    }
    return pairs;
}

} // namespace Korvelin::Schemes
