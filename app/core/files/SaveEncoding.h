// Turning the document's text into the bytes of its encoding row for a save,
// and the decisions a save takes before anything touches the file.
#pragma once

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/files/FileSizeLimits.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

// The bytes of a save, in pieces written one after another.
struct SaveBytes {
    enum class Outcome {
        Ready,   // write the pieces
        Refused, // the user declined a lossy conversion: nothing may be written
        Failed,  // the text could not be converted: nothing may be written
    };
    Outcome outcome = Outcome::Ready;
    bool lossy = false; // some characters became placeholders (with the user's consent)
    std::vector<std::string> pieces;

    std::uint64_t Size() const;
    std::string Joined() const;
};

// Asked when characters would be replaced by placeholders; true to go on.
using LossyConsent = std::function<bool()>;

// The bytes of the document's text (UTF-8, or ANSI bytes for an ANSI row) in
// the row's form: its signature, then the converted text. A text above
// pieceLength bytes is converted in pieces cut at line ends (or character
// boundaries), so that a large document keeps its encoding. Every conversion
// is done, and the question asked, before the caller opens the file.
SaveBytes PrepareSaveBytes(std::string_view text, EncodingRowIndex row, const EncodingEnvironment &env,
                           const LossyConsent &consent, std::size_t pieceLength = ConversionLimit);

// Where the next piece ends: at most maxLength bytes, after the last line end
// in the second half of the range, else at a UTF-8 character boundary (past
// the limit only for a character longer than maxLength).
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t maxLength) noexcept;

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

} // namespace Korvelin::App
