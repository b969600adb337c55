// The built-in regular-expression engine's view of a document: one search
// range's bytes, the document's character boundaries and its byte classes.
#pragma once

#include <cstddef>

#include "document/basics/Positions.h"
#include "document/search/RegexCharacterAccessor.h"
#include "document/storage/SplitTextView.h"

namespace Tessera::Internal {

class TextDocument;
class DbcsCharacterTable;

// Reads a document for the built-in engine, bytes up to the range end.
class DocumentCharacterAccessor final : public RegexCharacterAccessor {
public:
    explicit DocumentCharacterAccessor(TextDocument &document_);

    const SplitTextView &Text() const noexcept { return text; }

    // Positions at or beyond the range end read as 0.
    void SetRangeEnd(Position rangeEnd) noexcept;

    int CharAt(Position position) const override {
        // Comparing as unsigned sends negative positions to 0 as well.
        const auto p = static_cast<std::size_t>(position);
        if (p < frontEnd)
            return static_cast<unsigned char>(text.front[position]);
        if (p < backEnd)
            return static_cast<unsigned char>(text.back[position]);
        return 0;
    }
    int CharAtIgnoringRange(Position position) const override {
        return static_cast<unsigned char>(text.ByteAtOrDefault(position, 0));
    }
    Position MovePositionOutsideChar(Position position, int direction) const override;
    int CharacterClassOf(int byteValue) const override;
    int PatternCharacterWidth(const unsigned char *bytes, Position available) const override;

private:
    TextDocument &document;
    const DbcsCharacterTable *dbcs;
    SplitTextView text;
    std::size_t frontEnd = 0;
    std::size_t backEnd = 0;
};

} // namespace Tessera::Internal
