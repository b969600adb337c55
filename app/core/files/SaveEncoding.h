// Turning the document's text into the bytes of its encoding row for a save.
#pragma once

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/files/FileSizeLimits.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

// Asked when characters would be replaced by placeholders; true to go on.
using LossyConsent = std::function<bool()>;

// The text converted at a time while a save streams: what a save holds beside
// the document is a few times this, whatever the document's length.
inline constexpr std::size_t SaveChunkLength = std::size_t{1} << 20;

// Whether a save may go ahead, decided over the whole text before anything is
// written: its characters checked against the row's form, and the question
// about lost characters asked.
struct SavePlan {
    enum class Outcome {
        Ready,   // stream the bytes
        Refused, // the user declined a lossy conversion: nothing may be written
        Failed,  // the text cannot be put in the row's form: nothing may be written
    };
    Outcome outcome = Outcome::Ready;
    bool lossy = false; // some characters become placeholders (with the user's consent)
};

// The document's text (UTF-8, or ANSI bytes for an ANSI row) held in parts
// (the two halves of the document's storage), each cut at a character boundary.
using SaveTextParts = std::span<const std::string_view>;

SavePlan PlanSave(SaveTextParts parts, EncodingRowIndex row, const EncodingEnvironment &env,
                  const LossyConsent &consent, std::size_t pieceLength = SaveChunkLength);

// Receives a save's bytes chunk by chunk, in order; false stops the save.
using SaveChunkWrite = std::function<bool(std::string_view chunk)>;

// Streams the bytes of the text in the row's form through write: its
// signature, then the text. A row that holds the component's bytes writes the
// parts themselves, without a copy; other rows convert pieces of at most
// pieceLength bytes cut at line ends (or character boundaries) into one
// reused buffer, except the code pages with shift states, converted whole so
// that their bytes do not depend on where the pieces fall. False when a
// conversion or a write failed.
bool StreamSaveBytes(SaveTextParts parts, EncodingRowIndex row, const EncodingEnvironment &env,
                     const SaveChunkWrite &write, std::size_t pieceLength = SaveChunkLength);

// The bytes of a save held in memory, as the chunks the stream gave (for short texts and checks).
struct SaveBytes {
    using Outcome = SavePlan::Outcome;
    Outcome outcome = SavePlan::Outcome::Ready;
    bool lossy = false;
    std::vector<std::string_view> pieces;
    std::deque<std::string> converted; // the chunks the pieces point into (kept in place when moved)

    SaveBytes() = default;
    SaveBytes(SaveBytes &&) = default;
    SaveBytes &operator=(SaveBytes &&) = default;
    SaveBytes(const SaveBytes &) = delete;
    SaveBytes &operator=(const SaveBytes &) = delete;

    std::string Joined() const;
};

// The plan and, when it is ready, the streamed bytes.
SaveBytes PrepareSaveBytes(std::string_view text, EncodingRowIndex row, const EncodingEnvironment &env,
                           const LossyConsent &consent, std::size_t pieceLength = SaveChunkLength);

// Whether the row's file bytes are the component's text as it is (after the signature).
bool SavesTextAsItIs(EncodingRowIndex row);

// Where the next piece ends: at most maxLength bytes, after the last line end
// in the second half of the range, else at a UTF-8 character boundary (past
// the limit only for a character longer than maxLength).
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t maxLength) noexcept;

} // namespace Korvelin::App
