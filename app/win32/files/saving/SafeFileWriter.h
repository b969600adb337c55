// The one writer of whole files. An existing file is written in place, so that
// it stays the same file (owner, access, mode, other names, streams): its old
// content is first copied to a flushed file in this user's temporary folder
// (or, where that folder cannot take it, beside the file with the file's own
// access list), and that copy goes only once the new content is written,
// flushed and read back; a failure puts the old content back. A copy is named
// incomplete until it is whole. A new file is written under a temporary name
// and then takes its own. Whatever fails, the old content is kept and the
// system's error code is reported with the step that failed. A written file's
// time, size and identity are read through the handle that wrote it, before
// it closes, as those of the bytes it wrote, and the writer never sets a time
// over another program's write.
// A write over an existing file reports success only when the file at the
// path is the one written and holds exactly the bytes written. Another
// program's write or cut meanwhile, or another file put at the path, makes it
// report the change instead, with the file as found: as that program left it,
// the old content or the new one with its change, the writer's steps before
// the change taken back. Where one cannot be, the copy of the old content is
// kept, and the result names it. Given the state the caller last knew the
// file in, the writer also compares the file with it once more, just before
// it touches the file.
#pragma once

#include "app/core/files/FileWatchState.h"
#include "app/win32/files/saving/FileSystem.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The part of a write that failed.
enum class FileWriteStep {
    File,       // the file itself (or a new file's temporary name)
    SafetyCopy, // the copy of an existing file's old content: the file was not touched
};

struct FileWriteResult {
    bool written = false;
    DWORD error = ERROR_SUCCESS; // the system error of the step that failed
    FileWriteStep failed = FileWriteStep::File;
    // Not written: the file was no longer in the state the caller expected,
    // or another program wrote, cut, replaced or removed it while it was
    // written (what that program did is kept). `facts` tell the file at the
    // path as found.
    bool changedOutside = false;
    // The file as this write left it (not readable when the handle could not
    // tell): the bytes written and the time set. What another program changes
    // meanwhile or afterwards differs from it.
    WatchedFileFacts facts;
    // Not written: the copy of the file's old content, kept because the file
    // may no longer hold it and may hold bytes of this write's (a step that
    // could not be taken back, or a failure the old content could not be put
    // back after); empty when the file holds nothing of this write's.
    std::wstring keptCopy;
};

struct FileWriteOptions {
    bool keepTimes = false; // the file keeps its creation, access and write times
    // The state the caller last knew an existing file in (null: none): a file
    // that differs from it when it is about to be cut is not written. A file
    // that is gone holds nothing to lose and is written.
    const WatchedFileFacts *expected = nullptr;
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
FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, std::span<const std::string_view> pieces,
                                FileWriteOptions options = {});

// Sets the file's last-write time to now without writing anything; a missing
// file is created, empty. The file is opened for reading and writing, so a
// read-only file (or one another program holds without sharing it) keeps its
// time and gives the error. Nothing is written, so `written` is always false;
// `error` is ERROR_SUCCESS when the time was set, and `facts` then tell the
// touched file.
FileWriteResult TouchFile(const std::wstring &path);

} // namespace Korvelin::App
