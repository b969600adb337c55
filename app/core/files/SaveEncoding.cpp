#include "app/core/files/SaveEncoding.h"

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/Utf8Validation.h"
#include "app/core/encoding/UtfConversion.h"

#include <algorithm>
#include <optional>

namespace Korvelin::App {

namespace {

bool IsTrailByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

} // namespace

std::string SaveBytes::Joined() const {
    std::string all;
    for (const std::string_view piece : pieces)
        all += piece;
    return all;
}

bool SavesTextAsItIs(EncodingRowIndex row) {
    return RowHas(row, EncodingFlag::Ansi | EncodingFlag::Utf8);
}

std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t maxLength) noexcept {
    if (maxLength == 0)
        maxLength = 1;
    if (text.size() - start <= maxLength)
        return text.size();
    const std::size_t limit = start + maxLength;
    // Only the second half of the piece is searched: on a line longer than a
    // piece a search back from its end would cross every piece before it.
    const std::size_t half = start + maxLength / 2;
    const std::size_t lineEnd = text.substr(half, limit - half).rfind('\n');
    if (lineEnd != std::string_view::npos)
        return half + lineEnd + 1;
    std::size_t end = limit;
    while (end > start && IsTrailByte(text[end]))
        end--;
    if (end == start) {
        // A character longer than a piece goes whole.
        end = limit;
        while (end < text.size() && IsTrailByte(text[end]))
            end++;
    }
    return end;
}

namespace {

// Puts pieces of UTF-8 text in a converting row's form, one piece at a time.
class PieceConverter {
public:
    PieceConverter(EncodingRowIndex row, const EncodingEnvironment &env)
        : utf16(RowHas(row, EncodingFlag::Utf16)), bigEndian(RowHas(row, EncodingFlag::BigEndian)) {
        if (!utf16 && env.services != nullptr)
            encoder.emplace(*env.services, RowCodePage(row, env));
    }

    // The piece's bytes in output (replaced), or only checked when output is
    // null; lossy is set when a character becomes a placeholder.
    bool Convert(std::string_view piece, std::string *output, bool &lossy) {
        if (utf16) {
            if (output == nullptr)
                return IsValidUtf8(piece);
            if (!Utf8ToUtf16(piece, units))
                return false;
            BytesFromUtf16(units, bigEndian, *output);
            return true;
        }
        if (output != nullptr)
            output->clear();
        return encoder && encoder->Encode(piece, output, lossy);
    }

private:
    bool utf16;
    bool bigEndian;
    std::u16string units;
    std::optional<Utf8ToCodePageEncoder> encoder;
};

// Hands the text to each in pieces: pieces of the parts of at most
// pieceLength bytes, or the whole text at once for a code page with shift
// states; false as soon as each does.
template <typename Each>
bool ForEachPiece(SaveTextParts parts, EncodingRowIndex row, std::size_t pieceLength, Each each) {
    if (RowHas(row, EncodingFlag::Stateful7Bit)) {
        if (parts.size() == 1)
            return parts[0].empty() || each(parts[0]);
        std::string whole;
        for (const std::string_view part : parts)
            whole += part;
        return whole.empty() || each(std::string_view(whole));
    }
    for (const std::string_view text : parts) {
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = PieceEnd(text, start, pieceLength);
            if (!each(text.substr(start, end - start)))
                return false;
            start = end;
        }
    }
    return true;
}

std::string_view SignatureOf(const EncodingRow &row) {
    if (row.Has(EncodingFlag::Utf8Signature))
        return Signatures::Utf8;
    if (row.Has(EncodingFlag::Utf16Mark))
        return row.Has(EncodingFlag::BigEndian) ? Signatures::Utf16BigEndian : Signatures::Utf16LittleEndian;
    return {};
}

} // namespace

SavePlan PlanSave(SaveTextParts parts, EncodingRowIndex row, const EncodingEnvironment &env,
                  const LossyConsent &consent, std::size_t pieceLength) {
    SavePlan plan;
    if (!IsEncodingRow(row)) {
        plan.outcome = SavePlan::Outcome::Failed;
        return plan;
    }
    if (SavesTextAsItIs(row))
        return plan;
    PieceConverter converter(row, env);
    const bool convertible = ForEachPiece(
        parts, row, pieceLength, [&](std::string_view piece) { return converter.Convert(piece, nullptr, plan.lossy); });
    if (!convertible)
        plan.outcome = SavePlan::Outcome::Failed;
    else if (plan.lossy && !(consent && consent()))
        plan.outcome = SavePlan::Outcome::Refused;
    return plan;
}

bool StreamSaveBytes(SaveTextParts parts, EncodingRowIndex row, const EncodingEnvironment &env,
                     const SaveChunkWrite &write, std::size_t pieceLength) {
    if (!IsEncodingRow(row))
        return false;
    const std::string_view signature = SignatureOf(GetEncodingRow(row));
    if (!signature.empty() && !write(signature))
        return false;
    if (SavesTextAsItIs(row)) {
        // The component already holds these bytes.
        return std::all_of(parts.begin(), parts.end(),
                           [&](std::string_view part) { return part.empty() || write(part); });
    }
    PieceConverter converter(row, env);
    std::string buffer;
    bool lossy = false;
    return ForEachPiece(parts, row, pieceLength, [&](std::string_view piece) {
        return converter.Convert(piece, &buffer, lossy) && (buffer.empty() || write(buffer));
    });
}

SaveBytes PrepareSaveBytes(std::string_view text, EncodingRowIndex row, const EncodingEnvironment &env,
                           const LossyConsent &consent, std::size_t pieceLength) {
    SaveBytes result;
    const SaveTextParts parts(&text, 1);
    const SavePlan plan = PlanSave(parts, row, env, consent, pieceLength);
    result.outcome = plan.outcome;
    result.lossy = plan.lossy;
    if (plan.outcome != SavePlan::Outcome::Ready)
        return result;
    const bool streamed = StreamSaveBytes(
        parts, row, env,
        [&](std::string_view chunk) {
            result.pieces.push_back(result.converted.emplace_back(chunk));
            return true;
        },
        pieceLength);
    if (!streamed) {
        result.outcome = SavePlan::Outcome::Failed;
        result.pieces.clear();
        result.converted.clear();
    }
    return result;
}

} // namespace Korvelin::App
