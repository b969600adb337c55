// A bidirectional iterator that shows a document as a sequence of UTF-16
// code units, so that Boost.Regex can match wide-character patterns over the
// document's bytes in place, whatever its encoding.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>

#include "document/TextDocument.h"
#include "document/basics/Positions.h"
#include "document/storage/SplitTextView.h"

namespace Tessera::Internal {

// The document and what the iterator reads of it while a search runs; the
// text must not change while iterators over it are in use.
struct DocumentUtf16Text {
    explicit DocumentUtf16Text(TextDocument &document_) : document(&document_) {
        document_.GetTextAndStyleViews(&text, nullptr);
        dbcs = document_.EncodingFamily() == TextEncoding::doubleByte;
    }
    TextDocument *document;
    SplitTextView text;
    bool dbcs = false;
};

// Walks the document a UTF-16 unit at a time. Each step reads one character
// of the document (an ASCII byte directly, anything else through the
// document's conversion of the character to UTF-16). Units are handed out as
// wchar_t: UTF-16 units even where wchar_t is 32 bits wide, so that a
// character outside the BMP is always two units, as in the pattern.
class DocumentUtf16Iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t *;
    using reference = const wchar_t &;

    DocumentUtf16Iterator() = default;
    DocumentUtf16Iterator(const DocumentUtf16Text *source_, Position position_) : source(source_), position(position_) {
        ReadCharacter();
    }

    reference operator*() const {
        assert(index < character.unitCount);
        return current;
    }

    DocumentUtf16Iterator &operator++() {
        if (index + 1 < character.unitCount) {
            index++;
            current = static_cast<wchar_t>(character.units[index]);
        } else {
            position += character.byteWidth;
            index = 0;
            ReadCharacter();
        }
        return *this;
    }
    DocumentUtf16Iterator operator++(int) {
        DocumentUtf16Iterator before = *this;
        ++*this;
        return before;
    }

    DocumentUtf16Iterator &operator--() {
        if (index > 0) {
            index--;
            current = static_cast<wchar_t>(character.units[index]);
            return *this;
        }
        const unsigned char before = ByteAt(position - 1);
        [[maybe_unused]] const Position after = position;
        if (before < 0x80 && !source->dbcs && position > 0)
            position--;
        else
            position = source->document->NextCharacterPosition(position, -1);
        // Stepping back undoes a step forwards, or Boost could walk past a
        // range end it compares for equality.
        assert(after == 0 || source->document->NextCharacterPosition(position, 1) == after);
        ReadCharacter();
        index = character.unitCount - 1;
        current = static_cast<wchar_t>(character.units[index]);
        return *this;
    }
    DocumentUtf16Iterator operator--(int) {
        DocumentUtf16Iterator before = *this;
        --*this;
        return before;
    }

    bool operator==(const DocumentUtf16Iterator &other) const noexcept {
        return position == other.position && index == other.index;
    }
    bool operator!=(const DocumentUtf16Iterator &other) const noexcept { return !(*this == other); }

    // Byte position of the character the iterator stands on.
    Position BytePosition() const noexcept { return position; }
    // The byte position after the character when the iterator stands on the
    // second unit of a surrogate pair (a group ending there holds the whole
    // character), else the character's own position.
    Position ByteEnd() const noexcept { return index > 0 ? position + character.byteWidth : position; }
    int UnitIndex() const noexcept { return index; }

private:
    unsigned char ByteAt(Position p) const noexcept {
        return static_cast<unsigned char>(source->text.ByteAtOrDefault(p, 0));
    }
    void ReadCharacter() {
        const unsigned char lead = ByteAt(position);
        if (lead < 0x80) {
            character.unitCount = 1;
            character.byteWidth = 1;
            character.units[0] = lead;
        } else {
            source->document->CharacterAsUtf16(position, character);
        }
        current = static_cast<wchar_t>(character.units[0]);
    }

    const DocumentUtf16Text *source = nullptr;
    Position position = 0;
    int index = 0;
    Utf16Character character;
    wchar_t current = 0;
};

} // namespace Tessera::Internal
