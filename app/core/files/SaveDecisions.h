// What a save decides before it writes: whether there is anything to save,
// whether writing over the file needs the user's word, and which fix-ups the
// writer may apply.
#pragma once

#include "app/core/files/FileWatchState.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::App {

// Flags of SaveFile.
namespace SaveFlag {
inline constexpr std::uint32_t Always = 0x01;
inline constexpr std::uint32_t Prompt = 0x02;
inline constexpr std::uint32_t NewName = 0x04;
inline constexpr std::uint32_t Copy = 0x08;
inline constexpr std::uint32_t Shutdown = 0x10;
inline constexpr std::uint32_t Untitled = 0x20;
inline constexpr std::uint32_t KeepTime = 0x40;
} // namespace SaveFlag

// Below this length an untitled document of blanks counts as empty.
inline constexpr std::size_t BlankUntitledLimit = 2048;

// What SaveFile does first.
enum class SaveStep {
    NothingToSave, // the autosave copies are dropped; the caller goes on
    Prompt,        // ask "Save changes to ...?"
    Write,         // write in place
    Dialog,        // choose a name
};

struct SaveState {
    bool named = false; // the document has a file path
    bool modified = false;
    bool encodingChanged = false; // the row differs from the row at load
    std::string_view text = {};   // consulted for short untitled documents
};

SaveStep FirstSaveStep(std::uint32_t flags, const SaveState &state);

// Only blanks (space and 0x09-0x0D) or nothing.
bool IsBlankText(std::string_view text) noexcept;

// Writing the document over its file would lose another program's change:
// the file is there and is not as the document last read or wrote it
// (`accepted`; null when nothing is known of it). A file that is gone holds
// nothing to lose.
bool OverwriteNeedsConsent(const WatchedFileFacts &onDisk, const WatchedFileFacts *accepted);

// Flags the writer sees.
namespace WriterFlag {
inline constexpr std::uint32_t KeepSavePoint = 0x08; // a copy: the document's save point stays
inline constexpr std::uint32_t NoFixUps = 0x10;      // shutdown or autosave: no changes to the text
inline constexpr std::uint32_t KeepTime = 0x40;
inline constexpr std::uint32_t TouchOnly = 0x80; // set the last-write time, write nothing
} // namespace WriterFlag

// Whether line endings and trailing blanks may be fixed before writing.
bool WriterAppliesFixUps(std::uint32_t writerFlags, bool readOnlyMode);

// Whether converting every line end stays within the component's limits:
// each line may add an undo action, and CR+LF may add a byte per line.
inline constexpr std::int64_t NormalizeLimit = 2'147'483'631;
bool CanNormalizeLineEndings(std::int64_t lines, std::int64_t undoActions, std::int64_t length, bool toCrLf);

} // namespace Korvelin::App
