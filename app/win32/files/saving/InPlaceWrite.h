// Writes new content over an existing file's old content in place, each step
// checked just before it is taken: nothing of the file is covered or cut
// until the file is found to hold there what it held when the write began, so
// that another program's write, cut or append meanwhile is found before
// anything of it is lost. When one is found, the writer's own steps are taken
// back, leaving the file as the other program left it.
#pragma once

#include "app/win32/files/saving/FileSystem.h"
#include "app/win32/files/saving/SafeFileWriter.h"

#include <windows.h>

#include <cstdint>

namespace Korvelin::App {

enum class InPlaceOutcome {
    Written,        // the file holds the content, as far as the steps' checks saw
    Failed,         // a call failed; the last error tells why
    ChangedOutside, // another program changed the file before a step that would have covered or cut its change
};

struct InPlaceResult {
    InPlaceOutcome outcome = InPlaceOutcome::Failed;
    // The writer wrote or cut the file (after a failure its old content is to be put back).
    bool touched = false;
    // With ChangedOutside: every step of the writer's was taken back, so the
    // file holds what the other program left and nothing of the writer's.
    // False where a step could not be: the other program's bytes came to lie
    // after an end the writer gave the file, or among the writer's bytes.
    bool takenBack = true;
};

// Writes the content, `length` bytes, over the file open as `file` for reading
// and writing, which held `oldSize` bytes when the write began, copied into
// the file open as `copy`. The file's old bytes are covered first, block by
// block, each block checked just before it is written: the file still holds
// there its old bytes and, where the block reaches the file's end, ends there
// (one read, the call right before the write). A longer content's bytes past
// the old end are then added the same way, each checked against the file's
// end. A shorter content's file is cut last, from its end back in blocks,
// each block of the old end checked, with the file's end, in the call right
// before its cut. On a change found, what the writer did is taken back where
// the file still holds it.
InPlaceResult WriteInPlace(FileSystem &files, HANDLE file, HANDLE copy, std::uint64_t oldSize,
                           const ContentSource &content, std::uint64_t length);

} // namespace Korvelin::App
