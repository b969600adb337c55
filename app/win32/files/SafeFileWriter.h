// The one writer of whole files: the new content goes into a temporary file in
// the same folder, is flushed, and only then takes the old file's place. When
// no temporary file can be made beside the target, the old file is first
// copied elsewhere and verified, and the content is written in place; a
// failure then copies the old content back. Whatever fails, the old file is
// left as it was and the system's error code is reported.
#pragma once

#include "app/win32/files/FileSystem.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Korvelin::App {

struct FileWriteResult {
    bool written = false;
    DWORD error = ERROR_SUCCESS; // the system error of the step that failed
};

struct FileWriteOptions {
    bool keepTimes = false; // the file keeps its creation, access and write times
};

// Content handed to the writer chunk by chunk, so that a large text need not
// be held twice: the source calls `write` for each chunk in order and returns
// false when a chunk could not be produced (the write then fails as a whole).
using ContentWrite = std::function<bool(std::string_view chunk)>;
using ContentSource = std::function<bool(const ContentWrite &write)>;
// A source of one text held by the source.
ContentSource FixedContent(std::string text);

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, const ContentSource &content,
                                FileWriteOptions options = {});
FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, std::span<const std::string> pieces,
                                FileWriteOptions options = {});
FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path,
                                std::span<const std::string_view> pieces, FileWriteOptions options = {});

// Sets the file's last-write time to now without writing anything.
FileWriteResult TouchFile(const std::wstring &path);

} // namespace Korvelin::App
