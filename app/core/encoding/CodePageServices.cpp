#include "app/core/encoding/CodePageServices.h"

#include "app/core/encoding/EncodingTable.h"
#include "app/core/encoding/Utf8Validation.h"
#include "app/core/encoding/UtfConversion.h"
#include "base/text/Utf16Surrogates.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"
#include "platform/OsServices.h"

#include <array>
#include <cstring>
#include <vector>

namespace Korvelin::App {

namespace {

std::optional<std::string> StrictBytes(unsigned codePage, std::u16string_view units) {
    const std::size_t needed =
        Tessera::Platform::Utf16ToMultiByte(static_cast<int>(codePage), units.data(), units.size(), nullptr, 0);
    if (needed == 0)
        return std::nullopt;
    std::string bytes(needed, '\0');
    Tessera::Platform::Utf16ToMultiByte(static_cast<int>(codePage), units.data(), units.size(), bytes.data(),
                                        bytes.size());
    return bytes;
}

// Length of the character starting at units[i]: 2 for a surrogate pair.
std::size_t CharacterUnits(std::u16string_view units, std::size_t i) {
    if (Tessera::Internal::IsLeadSurrogate(units[i]) && i + 1 < units.size() &&
        Tessera::Internal::IsTrailSurrogate(units[i + 1]))
        return 2;
    return 1;
}

constexpr char16_t PlaceholderUnit = u'?';

// Below this many bytes one conversion of the whole is cheaper than asking
// the system about every byte value of the code page.
constexpr std::size_t ChunkedConversionThreshold = 4096;
// The length of one conversion chunk of a multi-byte code page.
constexpr std::size_t ConversionChunkLength = 1u << 20;

// Code pages whose bytes change meaning with a shift state: converted whole.
bool IsStatefulCodePage(unsigned codePage) {
    for (const EncodingRow &row : EncodingTable) {
        if (row.codePage == codePage && row.Has(EncodingFlag::Stateful7Bit))
            return true;
    }
    return false;
}

// What every byte of a single-byte code page stands for: its UTF-8 form and
// whether the byte is valid (survives the strict way back).
struct SingleByteTable {
    std::array<char16_t, 256> units{};
    std::array<std::array<char, Tessera::Internal::Utf8MaxBytesPerCharacter + 1>, 256> utf8{};
    std::array<std::uint8_t, 256> length{};
    std::array<bool, 256> valid{};
    bool asciiAsItself = true; // bytes below 0x80 are valid and read as the same ASCII character
};

// The table of a code page in which every byte is one character on its own,
// whatever stands around it; nullopt for multi-byte and stateful code pages.
std::optional<SingleByteTable> SingleByteTableOf(const CodePageServices &services, unsigned codePage) {
    if (codePage == CodePages::Utf8 || IsStatefulCodePage(codePage))
        return std::nullopt;
    std::string ascending(256, '\0');
    std::string doubled(512, '\0');
    for (std::size_t b = 0; b < 256; b++) {
        ascending[b] = static_cast<char>(b);
        doubled[2 * b] = doubled[2 * b + 1] = static_cast<char>(b);
    }
    // A lead byte joins the byte after it in one of the two runs, so a
    // multi-byte code page gives fewer units than bytes.
    const std::optional<std::u16string> units = services.ToUtf16(codePage, ascending, false);
    const std::optional<std::u16string> pairs = services.ToUtf16(codePage, doubled, false);
    if (!units || units->size() != 256 || !pairs || pairs->size() != 512)
        return std::nullopt;
    SingleByteTable table;
    for (std::size_t b = 0; b < 256; b++) {
        const char16_t unit = (*units)[b];
        if ((*pairs)[2 * b] != unit || (*pairs)[2 * b + 1] != unit || Tessera::Internal::IsLeadSurrogate(unit) ||
            Tessera::Internal::IsTrailSurrogate(unit))
            return std::nullopt;
        table.units[b] = unit;
        table.length[b] = static_cast<std::uint8_t>(Tessera::Internal::EncodeCodePointUtf8(unit, table.utf8[b].data()));
        table.valid[b] = services.ToUtf16(codePage, std::string_view(&ascending[b], 1), true).has_value();
        if (b < 0x80 && (!table.valid[b] || unit != b))
            table.asciiAsItself = false;
    }
    return table;
}

inline bool EightAsciiBytes(const char *p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return (word & 0x8080808080808080ULL) == 0;
}

// The bytes through the table, into output when given (else only checked);
// false when strict and a byte is not valid in the code page.
bool ConvertSingleBytes(const SingleByteTable &table, std::string_view bytes, bool strict, std::string *output) {
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const char *run = p;
        if (table.asciiAsItself) {
            while (end - p >= 8 && EightAsciiBytes(p))
                p += 8;
            while (p < end && static_cast<unsigned char>(*p) < 0x80)
                p++;
            if (output != nullptr)
                output->append(run, static_cast<std::size_t>(p - run));
            if (p == end)
                break;
        }
        const auto b = static_cast<unsigned char>(*p++);
        if (strict && !table.valid[b])
            return false;
        if (output != nullptr)
            output->append(table.utf8[b].data(), table.length[b]);
    }
    return true;
}

// Where the chunk that starts at start ends: after a line feed, which is a
// whole character in every multi-byte code page without shift states.
std::size_t MultiByteChunkEnd(std::string_view bytes, std::size_t start) {
    if (bytes.size() - start <= ConversionChunkLength)
        return bytes.size();
    const std::size_t last = bytes.rfind('\n', start + ConversionChunkLength - 1);
    if (last != std::string_view::npos && last >= start)
        return last + 1;
    const std::size_t next = bytes.find('\n', start + ConversionChunkLength);
    return next == std::string_view::npos ? bytes.size() : next + 1;
}

// A multi-byte code page converted (or only checked) chunk by chunk.
bool ConvertMultiByteChunks(const CodePageServices &services, unsigned codePage, std::string_view bytes, bool strict,
                            std::string *output) {
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = MultiByteChunkEnd(bytes, start);
        const std::optional<std::u16string> units =
            services.ToUtf16(codePage, bytes.substr(start, end - start), strict);
        if (!units)
            return false;
        if (output != nullptr) {
            if (!Tessera::Internal::IsWellFormedUtf16(*units))
                return false;
            output->append(Tessera::Internal::Utf8StringFromWide(*units));
        }
        start = end;
    }
    return true;
}

// The conversion of a long text without building its UTF-16 form whole;
// nullopt when it must go whole (a stateful code page), else whether it succeeded.
std::optional<bool> ConvertLongText(const CodePageServices &services, unsigned codePage, std::string_view bytes,
                                    bool strict, std::string *output) {
    if (bytes.size() < ChunkedConversionThreshold || IsStatefulCodePage(codePage))
        return std::nullopt;
    if (output != nullptr)
        output->reserve(bytes.size());
    if (const std::optional<SingleByteTable> table = SingleByteTableOf(services, codePage))
        return ConvertSingleBytes(*table, bytes, strict, output);
    return ConvertMultiByteChunks(services, codePage, bytes, strict, output);
}

} // namespace

// A single-byte code page's byte for each UTF-16 unit it holds exactly, and its placeholder's bytes.
struct Utf8ToCodePageEncoder::ByteTable {
    static constexpr std::int16_t NoByte = -1;
    bool asciiAsItself = true;
    std::vector<std::int16_t> byteOf = std::vector<std::int16_t>(0x10000, NoByte);
    std::string placeholder;
};

namespace {

std::unique_ptr<Utf8ToCodePageEncoder::ByteTable> MakeByteTable(const CodePageServices &services, unsigned codePage) {
    using ByteTable = Utf8ToCodePageEncoder::ByteTable;
    const std::optional<SingleByteTable> singleBytes = SingleByteTableOf(services, codePage);
    if (!singleBytes)
        return nullptr;
    const std::optional<EncodedBytes> placeholder =
        services.FromUtf16(codePage, std::u16string_view(&PlaceholderUnit, 1));
    if (!placeholder || placeholder->lossy)
        return nullptr;
    auto table = std::make_unique<ByteTable>();
    table->asciiAsItself = singleBytes->asciiAsItself;
    table->placeholder = placeholder->bytes;
    for (std::size_t b = 0; b < 256; b++) {
        const char16_t unit = singleBytes->units[b];
        if (!singleBytes->valid[b] || table->byteOf[unit] != ByteTable::NoByte)
            continue;
        const std::optional<EncodedBytes> exact = services.FromUtf16(codePage, std::u16string_view(&unit, 1));
        if (exact && !exact->lossy && exact->bytes.size() == 1)
            table->byteOf[unit] = static_cast<unsigned char>(exact->bytes[0]);
    }
    return table;
}

// Well-formed UTF-8 as bytes of a single-byte code page: each character's
// byte where the code page holds it exactly, else the placeholder's bytes, as
// the character-by-character conversion gives them. Only checked when output is null.
void EncodeThroughTable(const Utf8ToCodePageEncoder::ByteTable &table, std::string_view text, std::string *output,
                        bool &lossy) {
    using ByteTable = Utf8ToCodePageEncoder::ByteTable;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p < end) {
        if (table.asciiAsItself) {
            const auto *run = p;
            while (end - p >= 8 && EightAsciiBytes(reinterpret_cast<const char *>(p)))
                p += 8;
            while (p < end && *p < 0x80)
                p++;
            if (output != nullptr)
                output->append(reinterpret_cast<const char *>(run), static_cast<std::size_t>(p - run));
            if (p == end)
                break;
        }
        const unsigned length = Tessera::Internal::Utf8SequenceLength(*p);
        const char32_t codePoint = Tessera::Internal::DecodeUtf8Unchecked(p, length);
        p += length;
        if (codePoint < table.byteOf.size() && table.byteOf[codePoint] != ByteTable::NoByte) {
            if (output != nullptr)
                output->push_back(static_cast<char>(table.byteOf[codePoint]));
        } else {
            if (output != nullptr)
                output->append(table.placeholder);
            lossy = true;
        }
    }
}

} // namespace

bool SystemCodePages::IsValidCodePage(unsigned codePage) const {
    if (codePage == CodePages::Utf8)
        return true;
    const char probe = 'A';
    return Tessera::Platform::MultiByteToUtf16(static_cast<int>(codePage), &probe, 1, nullptr, 0) > 0;
}

std::optional<std::u16string> SystemCodePages::ToUtf16(unsigned codePage, std::string_view bytes, bool strict) const {
    if (bytes.empty())
        return std::u16string();
    const int cp = static_cast<int>(codePage);
    const std::size_t needed = Tessera::Platform::MultiByteToUtf16(cp, bytes.data(), bytes.size(), nullptr, 0);
    if (needed == 0)
        return std::nullopt;
    std::u16string units(needed, u'\0');
    Tessera::Platform::MultiByteToUtf16(cp, bytes.data(), bytes.size(), units.data(), units.size());
    // The platform converts leniently; bytes are valid in the code page exactly
    // when the strict way back gives them again.
    if (strict) {
        const std::optional<std::string> back = StrictBytes(codePage, units);
        if (!back || *back != bytes)
            return std::nullopt;
    }
    return units;
}

std::optional<EncodedBytes> SystemCodePages::FromUtf16(unsigned codePage, std::u16string_view units) const {
    if (units.empty())
        return EncodedBytes{};
    if (std::optional<std::string> exact = StrictBytes(codePage, units))
        return EncodedBytes{.bytes = std::move(*exact), .lossy = false};
    // Character by character, a placeholder for each that has no exact form.
    const std::u16string_view placeholder(&PlaceholderUnit, 1);
    const std::optional<std::string> placeholderBytes = StrictBytes(codePage, placeholder);
    if (!placeholderBytes)
        return std::nullopt;
    EncodedBytes result{.bytes = {}, .lossy = true};
    for (std::size_t i = 0; i < units.size();) {
        const std::size_t n = CharacterUnits(units, i);
        if (std::optional<std::string> one = StrictBytes(codePage, units.substr(i, n)))
            result.bytes += *one;
        else
            result.bytes += *placeholderBytes;
        i += n;
    }
    return result;
}

std::optional<std::string> ConvertCodePageToUtf8(const CodePageServices &services, unsigned codePage,
                                                 std::string_view bytes, bool strict) {
    if (codePage == CodePages::Utf8) {
        if (IsValidUtf8(bytes))
            return std::string(bytes);
        if (strict)
            return std::nullopt;
    }
    std::string text;
    if (const std::optional<bool> converted = ConvertLongText(services, codePage, bytes, strict, &text))
        return *converted ? std::optional<std::string>(std::move(text)) : std::nullopt;
    std::optional<std::u16string> units = services.ToUtf16(codePage, bytes, strict);
    if (!units)
        return std::nullopt;
    return Utf16ToUtf8(*units);
}

bool CodePageFits(const CodePageServices &services, unsigned codePage, std::string_view bytes) {
    if (codePage == CodePages::Utf8)
        return IsValidUtf8(bytes);
    if (const std::optional<bool> fits = ConvertLongText(services, codePage, bytes, true, nullptr))
        return *fits;
    std::optional<std::u16string> units = services.ToUtf16(codePage, bytes, true);
    return units && Tessera::Internal::IsWellFormedUtf16(*units);
}

std::optional<EncodedBytes> ConvertUtf8ToCodePage(const CodePageServices &services, unsigned codePage,
                                                  std::string_view text) {
    Utf8ToCodePageEncoder encoder(services, codePage);
    EncodedBytes result;
    if (!encoder.Encode(text, &result.bytes, result.lossy))
        return std::nullopt;
    return result;
}

struct SingleByteToUtf8::Table {
    SingleByteTable bytes;
};

SingleByteToUtf8::SingleByteToUtf8(std::unique_ptr<Table> table) : table(std::move(table)) {}

SingleByteToUtf8::~SingleByteToUtf8() = default;

std::unique_ptr<SingleByteToUtf8> SingleByteToUtf8::For(const CodePageServices &services, unsigned codePage) {
    std::optional<SingleByteTable> bytes = SingleByteTableOf(services, codePage);
    if (!bytes || !bytes->asciiAsItself)
        return nullptr;
    return std::unique_ptr<SingleByteToUtf8>(new SingleByteToUtf8(std::make_unique<Table>(Table{*bytes})));
}

bool SingleByteToUtf8::Fits(std::string_view bytes) const {
    return ConvertSingleBytes(table->bytes, bytes, true, nullptr);
}

std::size_t SingleByteToUtf8::Utf8Length(std::string_view bytes) const {
    std::size_t length = 0;
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        const char *run = p;
        while (end - p >= 8 && EightAsciiBytes(p))
            p += 8;
        while (p < end && static_cast<unsigned char>(*p) < 0x80)
            p++;
        length += static_cast<std::size_t>(p - run);
        if (p < end)
            length += table->bytes.length[static_cast<unsigned char>(*p++)];
    }
    return length;
}

void SingleByteToUtf8::Convert(std::string_view bytes, std::string &output) const {
    ConvertSingleBytes(table->bytes, bytes, false, &output);
}

Utf8ToCodePageEncoder::Utf8ToCodePageEncoder(const CodePageServices &services, unsigned codePage)
    : services(services), codePage(codePage) {}

Utf8ToCodePageEncoder::~Utf8ToCodePageEncoder() = default;

bool Utf8ToCodePageEncoder::Encode(std::string_view piece, std::string *output, bool &lossy) {
    if (codePage == CodePages::Utf8) {
        if (!IsValidUtf8(piece))
            return false;
        if (output != nullptr)
            output->append(piece);
        return true;
    }
    // A long piece is worth the table of a single-byte code page; later pieces use it whatever their length.
    if (!tableTried && piece.size() >= ChunkedConversionThreshold && !IsStatefulCodePage(codePage)) {
        tableTried = true;
        table = MakeByteTable(services, codePage);
    }
    if (table) {
        if (!IsValidUtf8(piece))
            return false;
        if (output != nullptr && output->empty())
            output->reserve(piece.size());
        EncodeThroughTable(*table, piece, output, lossy);
        return true;
    }
    const std::optional<std::u16string> units = Utf8ToUtf16(piece);
    if (!units)
        return false;
    std::optional<EncodedBytes> encoded = services.FromUtf16(codePage, *units);
    if (!encoded)
        return false;
    lossy = lossy || encoded->lossy;
    if (output != nullptr)
        output->append(encoded->bytes);
    return true;
}

} // namespace Korvelin::App
