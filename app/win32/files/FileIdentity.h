// Which file a path names, as the file system numbers it: two names of one
// file (hard links) give the same identity, a file put in another's place a
// new one.
#pragma once

#include "app/core/files/FileWatchState.h"

#include <optional>
#include <string>

namespace Korvelin::App {

// The identity of the file the path names (see IdentityOfOpenFile). Nothing
// when the file cannot be opened or read.
std::optional<FileIdentityBytes> FileIdentity(const std::wstring &path);

// The last-write time, size and identity of the file the path names, as
// watching and saving compare them; `readable` false when it cannot be read.
WatchedFileFacts FileFacts(const std::wstring &path);

} // namespace Korvelin::App
