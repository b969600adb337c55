/*
 * Expands packed case data into one sorted lookup table per conversion and converts UTF-8 text
 * with it. Build gathers records from ranges, pairs and special strings, sorts them and splits
 * them into the two parallel arrays that Find searches. Convert walks the text, asks Find about
 * each character and copies what has no conversion. Callers reach the three shared tables through
 * CaseConversionTableOf, which builds each one under a lock on first use; after that they are only
 * read.
 */
#include "document/text/CaseConversionTable.h"

#include "document/text/UnicodeText.h"
#include "document/text/tables/CaseData.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace Tessera::Internal {

namespace {

// Decodes one well-formed sequence of 1-4 bytes (already classified).
char32_t DecodeSequence(const unsigned char *s, std::size_t length) noexcept {
    // Each continuation byte adds six bits: CE 90 gives 0x0E << 6, which is 0x380, plus 0x10, so
    // U+0390.
    switch (length) {
    case 1:
        return s[0];
    case 2:
        return (static_cast<char32_t>(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    case 3:
        return (static_cast<char32_t>(s[0] & 0x0F) << 12) | (static_cast<char32_t>(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    default:
        return (static_cast<char32_t>(s[0] & 0x07) << 18) | (static_cast<char32_t>(s[1] & 0x3F) << 12) |
               (static_cast<char32_t>(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
    }
}

// The slot starts zeroed and at most seven bytes are copied, so the last byte stays NUL and strlen
// on a slot ends inside it.
CaseConversionTable::TextSlot SlotOf(std::string_view text) {
    assert(text.size() < sizeof(CaseConversionTable::TextSlot));
    CaseConversionTable::TextSlot slot{};
    std::memcpy(slot.data(), text.data(), std::min(text.size(), slot.size() - 1));
    return slot;
}

CaseConversionTable::TextSlot SlotOfCodePoint(char32_t codePoint) {
    CaseConversionTable::TextSlot slot{};
    EncodeCodePointUtf8(codePoint, slot.data());
    return slot;
}

CaseConversionTable tables[3];
// Set once a table is built; the lock only guards building, so lookups after
// the first use never wait.
std::atomic<bool> tableReady[3];
std::mutex buildLock;

} // namespace

void CaseConversionTable::Build(CaseConversion kind) {
    try {
        buildList.clear();
        // Fold and Lower both map upper to lower here; the two tables can differ only through the
        // special conversions below.
        const auto addPair = [&](char32_t lower, char32_t upper) {
            if (kind == CaseConversion::Upper)
                buildList.push_back({static_cast<std::int32_t>(lower), SlotOfCodePoint(upper)});
            else
                buildList.push_back({static_cast<std::int32_t>(upper), SlotOfCodePoint(lower)});
        };
        for (const CaseRangeEntry &range : CaseRanges) {
            // The upper 24 bits hold the first code point and the low 8 bits the length or the
            // pitch: 0x611A with 0x4101 would mean 26 pairs one apart, from a/A to z/Z.
            const char32_t lower = range.lowerAndLength >> 8;
            const char32_t upper = range.upperAndPitch >> 8;
            const unsigned length = range.lowerAndLength & 0xFF;
            const unsigned pitch = range.upperAndPitch & 0xFF;
            for (unsigned k = 0; k < length; k++)
                addPair(lower + k * pitch, upper + k * pitch);
        }
        for (const CasePairEntry &pair : CasePairs)
            addPair(pair.lower, pair.upper);

        // Records of four '|'-terminated fields: source, fold, upper, lower.
        const std::size_t field = static_cast<std::size_t>(kind) + 1;
        std::string_view rest(CaseSpecialConversions);
        while (!rest.empty()) {
            std::string_view fields[4];
            for (std::string_view &f : fields) {
                const std::size_t bar = rest.find('|');
                assert(bar != std::string_view::npos);
                f = rest.substr(0, bar);
                rest.remove_prefix(bar + 1);
            }
            // An empty field means that the character has no special conversion of this kind.
            if (!fields[field].empty()) {
                const auto *source = reinterpret_cast<const unsigned char *>(fields[0].data());
                buildList.push_back(
                    {static_cast<std::int32_t>(DecodeSequence(source, fields[0].size())), SlotOf(fields[field])});
            }
        }

        // The three sources were appended one after another, while Find needs ascending order. A
        // code point may come from only one of them, as the assertion below checks.
        std::sort(buildList.begin(), buildList.end(),
                  [](const BuildRecord &a, const BuildRecord &b) { return a.codePoint < b.codePoint; });
        codePoints.reserve(buildList.size());
        texts.reserve(buildList.size());
        for (const BuildRecord &record : buildList) {
            assert(codePoints.empty() || codePoints.back() < record.codePoint);
            codePoints.push_back(record.codePoint);
            texts.push_back(record.text);
        }
        buildList.clear();
        buildList.shrink_to_fit();
    } catch (...) {
        // Empty looks at codePoints alone, so a partly filled array would pass for a finished
        // table. Clearing all three lets the next use build again.
        buildList = {};
        codePoints = {};
        texts = {};
        throw;
    }
}

const char *CaseConversionTable::Find(char32_t codePoint) const noexcept {
    const auto key = static_cast<std::int32_t>(codePoint);
    const auto it = std::lower_bound(codePoints.begin(), codePoints.end(), key);
    if (it == codePoints.end() || *it != key)
        return nullptr;
    return texts[static_cast<std::size_t>(it - codePoints.begin())].data();
}

std::size_t CaseConversionTable::Convert(char *out, std::size_t capacity, const char *in, std::size_t length) const {
    std::size_t written = 0;
    // Appends bytes; false once the output reaches its capacity.
    const auto put = [&](const char *bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; i++) {
            if (written >= capacity)
                return false;
            out[written++] = bytes[i];
        }
        // An exact fit counts as full: three bytes put into a capacity of 3 make Convert return 0.
        return written < capacity;
    };
    std::size_t i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            const char *converted = Find(lead);
            if (!(converted ? put(converted, std::strlen(converted)) : put(in + i, 1)))
                return 0;
            i++;
            continue;
        }
        // Cut to the bytes that remain, so a sequence broken off at the end of the text is
        // classified without reading past it.
        const std::string_view sequence(in + i, std::min<std::size_t>(length - i, Utf8MaxBytesPerCharacter));
        const int code = ClassifyUtf8Sequence(sequence);
        if (code & Utf8ClassInvalidFlag) {
            if (!put(in + i, 1))
                return 0;
            i++;
            continue;
        }
        const std::size_t width = static_cast<std::size_t>(code & Utf8ClassLengthMask);
        const char *converted = Find(DecodeSequence(reinterpret_cast<const unsigned char *>(in + i), width));
        if (!(converted ? put(converted, std::strlen(converted)) : put(in + i, width)))
            return 0;
        i += width;
    }
    return written;
}

const CaseConversionTable &CaseConversionTableOf(CaseConversion kind) {
    const auto index = static_cast<std::size_t>(kind);
    assert(index < 3);
    CaseConversionTable &table = tables[index];
    // The acquire pairs with the release store below: a thread that sees true also sees the
    // finished arrays. If Build throws, the flag stays false and a later call tries again.
    if (!tableReady[index].load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> guard(buildLock);
        // Checked again under the lock, since another thread may have built the table while this
        // one waited.
        if (table.Empty())
            table.Build(kind);
        tableReady[index].store(true, std::memory_order_release);
    }
    return table;
}

const char *FoldedTextOfCharacter(char32_t codePoint, CaseConversion kind) {
    return CaseConversionTableOf(kind).Find(codePoint);
}

std::string ConvertUtf8Case(std::string_view text, CaseConversion kind) {
    // Convert would return 0 for empty text, the same value it uses for output that does not fit.
    if (text.empty())
        return {};
    const CaseConversionTable &table = CaseConversionTableOf(kind);
    // Convert fails when its output reaches the room, so one byte more than the
    // largest growth lets text made only of the most growing characters (such
    // as U+0390, whose upper case is three times as long) convert whole.
    if (text.size() > (std::string().max_size() - 1) / CaseExpansionLimit)
        throw std::length_error("text too long to convert its case");
    std::string result(text.size() * CaseExpansionLimit + 1, '\0');
    const std::size_t converted = table.Convert(result.data(), result.size(), text.data(), text.size());
    assert(converted > 0);
    result.resize(converted);
    return result;
}

} // namespace Tessera::Internal
