/*
 * The root, name, folder and joining rules are written once as templates over the character type,
 * and the exported overloads only choose the UTF-16 or the wide instance. Splitting first measures
 * the root and then searches backwards for a separator without going below it, so a root is never
 * cut. The views returned point into the caller's text and last only as long as it does; only
 * joining allocates.
 */
#include "base/paths/FilePaths.h"

namespace Korvelin {

namespace {

template <typename Char>
constexpr bool IsSeparator(Char c) noexcept {
    return c == Char('\\') || c == Char('/');
}

template <typename Char>
constexpr bool IsDriveLetter(Char c) noexcept {
    return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
}

template <typename Char>
std::size_t NextSeparator(std::basic_string_view<Char> path, std::size_t from) noexcept {
    while (from < path.size() && !IsSeparator(path[from]))
        from++;
    return from;
}

// "server\share" from start on: through the share's name.
template <typename Char>
std::size_t ShareRootEnd(std::basic_string_view<Char> path, std::size_t start) noexcept {
    // In "\\server\share\a" with start 2 the server's name ends at 8 and the share's at 14, so the
    // separator after the share stays outside the root.
    const std::size_t server = NextSeparator(path, start);
    return server >= path.size() ? path.size() : NextSeparator(path, server + 1);
}

template <typename Char>
std::size_t RootLength(std::basic_string_view<Char> path) noexcept {
    std::size_t at = 0;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const bool device = path.size() >= 4 && (path[2] == Char('?') || path[2] == Char('.')) && IsSeparator(path[3]);
        if (!device)
            return ShareRootEnd(path, 2);
        at = 4;
        // Subtracting 32 from every unit from 'a' up is enough, since only 'u', 'n' and 'c' can
        // land on the letters compared.
        const auto upper = [&path](std::size_t i) { return path[i] >= Char('a') ? Char(path[i] - 32) : path[i]; };
        if (path.size() >= 8 && upper(4) == Char('U') && upper(5) == Char('N') && upper(6) == Char('C') &&
            IsSeparator(path[7]))
            return ShareRootEnd(path, 8);
    }
    // Here at is 0, or 4 behind a device prefix: "\\?\C:\x" gives 7, "C:\x" gives 3 and "C:x"
    // gives 2.
    if (path.size() >= at + 2 && IsDriveLetter(path[at]) && path[at + 1] == Char(':'))
        return at + 2 + (path.size() > at + 2 && IsSeparator(path[at + 2]) ? 1 : 0);
    if (at > 0)
        return at; // a device or volume name follows the prefix
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// The index of the last separator after the root, or npos.
template <typename Char>
std::size_t LastSeparator(std::basic_string_view<Char> path, std::size_t root) noexcept {
    // i stays one past the unit tested, so the unsigned index cannot wrap below zero when the root
    // is empty.
    for (std::size_t i = path.size(); i > root; i--) {
        if (IsSeparator(path[i - 1]))
            return i - 1;
    }
    return std::basic_string_view<Char>::npos;
}

template <typename Char>
std::basic_string_view<Char> NamePart(std::basic_string_view<Char> path) noexcept {
    const std::size_t root = RootLength(path);
    const std::size_t cut = LastSeparator(path, root);
    // Without a separator the name starts right at the root's end: "C:a.txt" gives "a.txt".
    return path.substr(cut == std::basic_string_view<Char>::npos ? root : cut + 1);
}

template <typename Char>
std::basic_string_view<Char> HoldingFolder(std::basic_string_view<Char> path) noexcept {
    const std::size_t root = RootLength(path);
    std::size_t end = LastSeparator(path, root);
    if (end == std::basic_string_view<Char>::npos)
        return path.substr(0, root);
    // Drops a whole run of separators: "C:\dir\\a" is cut at 7, then shortened to 6, giving
    // "C:\dir".
    while (end > root && IsSeparator(path[end - 1]))
        end--;
    return path.substr(0, end);
}

template <typename Char>
std::basic_string<Char> Joined(std::basic_string_view<Char> folder, std::basic_string_view<Char> name) {
    std::basic_string<Char> path(folder);
    // The test for empty comes first because back() needs at least one unit.
    if (!path.empty() && !IsSeparator(path.back()))
        path.push_back(Char('\\'));
    path.append(name);
    return path;
}

} // namespace

std::size_t PathRootLength(std::u16string_view path) noexcept {
    return RootLength(path);
}

std::size_t PathRootLength(std::wstring_view path) noexcept {
    return RootLength(path);
}

std::u16string_view FileNamePart(std::u16string_view path) noexcept {
    return NamePart(path);
}

std::wstring_view FileNamePart(std::wstring_view path) noexcept {
    return NamePart(path);
}

std::u16string_view FolderPart(std::u16string_view path) noexcept {
    return HoldingFolder(path);
}

std::wstring_view FolderPart(std::wstring_view path) noexcept {
    return HoldingFolder(path);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    return Joined(folder, name);
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    return Joined(folder, name);
}

} // namespace Korvelin
