#include "app/core/files/SaveEncoding.h"

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/UtfConversion.h"

namespace Korvelin::App {

namespace {

bool IsTrailByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

} // namespace

std::uint64_t SaveBytes::Size() const {
    std::uint64_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    return size;
}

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
    const std::size_t lineEnd = text.rfind('\n', limit - 1);
    if (lineEnd != std::string_view::npos && lineEnd >= start + maxLength / 2)
        return lineEnd + 1;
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

SaveBytes PrepareSaveBytes(std::string_view text, EncodingRowIndex row, const EncodingEnvironment &env,
                           const LossyConsent &consent, std::size_t pieceLength) {
    return PrepareSaveBytes(std::span<const std::string_view>(&text, 1), row, env, consent, pieceLength);
}

SaveBytes PrepareSaveBytes(std::span<const std::string_view> parts, EncodingRowIndex row,
                           const EncodingEnvironment &env, const LossyConsent &consent, std::size_t pieceLength) {
    SaveBytes result;
    if (!IsEncodingRow(row)) {
        result.outcome = SaveBytes::Outcome::Failed;
        return result;
    }
    const EncodingRow &r = GetEncodingRow(row);
    if (r.Has(EncodingFlag::Utf8Signature))
        result.pieces.push_back(Signatures::Utf8);
    else if (r.Has(EncodingFlag::Utf16Mark))
        result.pieces.push_back(r.Has(EncodingFlag::BigEndian) ? Signatures::Utf16BigEndian
                                                               : Signatures::Utf16LittleEndian);

    if (SavesTextAsItIs(row)) {
        // The component already holds these bytes.
        for (const std::string_view part : parts) {
            if (!part.empty())
                result.pieces.push_back(part);
        }
        return result;
    }

    for (const std::string_view text : parts) {
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = PieceEnd(text, start, pieceLength);
            const std::string_view piece = text.substr(start, end - start);
            if (r.Has(EncodingFlag::Utf16)) {
                const std::optional<std::u16string> units = Utf8ToUtf16(piece);
                if (!units) {
                    result.outcome = SaveBytes::Outcome::Failed;
                    return result;
                }
                result.converted.push_back(BytesFromUtf16(*units, r.Has(EncodingFlag::BigEndian)));
            } else {
                std::optional<EncodedBytes> encoded =
                    env.services ? ConvertUtf8ToCodePage(*env.services, RowCodePage(row, env), piece) : std::nullopt;
                if (!encoded) {
                    result.outcome = SaveBytes::Outcome::Failed;
                    return result;
                }
                result.lossy = result.lossy || encoded->lossy;
                result.converted.push_back(std::move(encoded->bytes));
            }
            result.pieces.push_back(result.converted.back());
            start = end;
        }
    }
    if (result.lossy && !(consent && consent())) {
        result.outcome = SaveBytes::Outcome::Refused;
        result.pieces.clear();
        result.converted.clear();
    }
    return result;
}

} // namespace Korvelin::App
