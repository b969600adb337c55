// Which file a path names, as the file system numbers it: two names of one
// file (hard links) give the same identity, a file put in another's place a
// new one.
#pragma once

#include "app/core/files/FileWatchState.h"

#include <optional>
#include <string>

namespace Korvelin::App {

// The identity of a file, 24 bytes: FILE_ID_INFO on Windows 8 and later,
// else (or when that fails) the volume serial number widened to 64 bits, the
// 64-bit file index and zeros. Nothing when the file cannot be opened or read.
std::optional<FileIdentityBytes> FileIdentity(const std::wstring &path);

} // namespace Korvelin::App
