// Shell shortcuts (".lnk" files): what they point to.
#pragma once

#include <optional>
#include <string>

namespace Korvelin::App {

// The target of a ".lnk" file, variables expanded and the path canonicalised;
// nothing when the path is not a shortcut or the shortcut has no file target.
std::optional<std::wstring> ResolveShortcut(const std::wstring &path);

} // namespace Korvelin::App
