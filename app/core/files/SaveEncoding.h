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

// The bytes of a save, in pieces written one after another: the signature,
// then the converted text, or the caller's own text where the row holds the
// component's bytes as they are (the pieces then point into that text).
struct SaveBytes {
    enum class Outcome {
        Ready,   // write the pieces
        Refused, // the user declined a lossy conversion: nothing may be written
        Failed,  // the text could not be converted: nothing may be written
    };
    Outcome outcome = Outcome::Ready;
    bool lossy = false; // some characters became placeholders (with the user's consent)
    std::vector<std::string_view> pieces;
    std::deque<std::string> converted; // the converted text the pieces point into (kept in place when moved)

    SaveBytes() = default;
    SaveBytes(SaveBytes &&) = default;
    SaveBytes &operator=(SaveBytes &&) = default;
    SaveBytes(const SaveBytes &) = delete;
    SaveBytes &operator=(const SaveBytes &) = delete;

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
// The same for a text held in parts (the two halves of the document's
// storage), each cut at a character boundary; a row that holds the
// component's bytes writes the parts themselves, without a copy.
SaveBytes PrepareSaveBytes(std::span<const std::string_view> parts, EncodingRowIndex row,
                           const EncodingEnvironment &env, const LossyConsent &consent,
                           std::size_t pieceLength = ConversionLimit);

// Whether the row's file bytes are the component's text as it is (after the signature).
bool SavesTextAsItIs(EncodingRowIndex row);

// Where the next piece ends: at most maxLength bytes, after the last line end
// in the second half of the range, else at a UTF-8 character boundary (past
// the limit only for a character longer than maxLength).
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t maxLength) noexcept;

} // namespace Korvelin::App
