// The names within a Windows path taken as text: its root, the folder that holds
// its last item and that item's name, and the joining of a folder and a name.
// Both '\' and '/' separate. A root is never split: a drive with its separator
// ("C:\", "C:/") or without it ("C:"), a lone leading separator, a share
// ("\\server\share") and the same behind "\\?\" ("\\?\C:\",
// "\\?\UNC\server\share"). A path that ends in a separator names a folder
// with an empty name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Korvelin {

// The length of the root at the start of the path; 0 for a relative path.
std::size_t PathRootLength(std::u16string_view path) noexcept;
std::size_t PathRootLength(std::wstring_view path) noexcept;

// The name after the last separator (or after the root); empty when the path
// ends in a separator or is a root alone.
std::u16string_view FileNamePart(std::u16string_view path) noexcept;
std::wstring_view FileNamePart(std::wstring_view path) noexcept;

// The folder that holds the name: the path before the last separator, without
// separators at its end unless they belong to the root ("C:\a.txt" gives
// "C:\"); the root alone for a root; empty for a bare name.
std::u16string_view FolderPart(std::u16string_view path) noexcept;
std::wstring_view FolderPart(std::wstring_view path) noexcept;

// The folder and the name with a backslash between them unless the folder is
// empty or ends in a separator already.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

} // namespace Korvelin
