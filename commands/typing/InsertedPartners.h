// The text that typing put beside the caret on its own (the partner of a
// typed bracket or quote, the bracket of a chosen completion, the closing tag
// of a markup element, the blank after a comma): while the caret has stayed
// inside its pair, on its line or on the lines Enter put between, the same
// text typed there moves over it instead of going in a second time, and
// Backspace right after an opening character takes its partner with it.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <vector>

namespace Korvelin::Commands {

// Remembers the pairs whose closing text the program inserted, innermost
// last, and keeps their positions on their characters while the text changes.
class InsertedPartners {
public:
    // The program just put the partner of the character at `opening` at `closing`.
    void Remember(std::intptr_t opening, std::intptr_t closing);
    // The program just put a closing tag of `length` bytes at `closing`, after
    // the opening tag whose ">" is at `opening`.
    void RememberClosingTag(std::intptr_t opening, std::intptr_t closing, std::intptr_t length);
    // The program just put a blank at `blank`, after the comma before it; the caret stands after the blank.
    void RememberBlankAfterComma(std::intptr_t blank);

    // After a change of the text: the positions follow their characters, and a
    // pair that lost one of its characters, or got text inside its closing
    // text, is forgotten.
    void TextInserted(std::intptr_t position, std::intptr_t length);
    void TextDeleted(std::intptr_t position, std::intptr_t length);

    // Forgets the pairs that no longer hold the caret.
    void FollowCaret(ComponentCaller &view);
    void Forget() { pairs.clear(); }

    // Whether typing `typed` at the caret would move over a remembered
    // partner: the caret stands at the next closing character of the
    // innermost pair holding it and that is `typed`, or right after a
    // comma's blank and `typed` is a blank.
    bool MayTypeOver(ComponentCaller &view, int typed) const;
    // With one empty selection at a remembered closing character that is
    // `typed`: moves the caret over it (a comma's blank typed again is taken
    // as it is). A closing tag is gone over a character at a time; a
    // character other than the tag's next one gives back the characters gone
    // over, before the tag, as the user's own text. False when the character
    // is to be typed as usual.
    bool TypeOver(ComponentCaller &view, int typed);
    // After a line break the caret typed right after a comma's blank: takes
    // the blank back, as a blank typed there would have been, so that the
    // line does not end in it.
    void TakeBackBlankBeforeLineBreak(ComponentCaller &view);
    // Backspace with one empty selection right between an opening character
    // and the partner the program put after it: deletes both, or inside a
    // closing tag being typed over, goes back one character. False when
    // Backspace is to work as usual.
    bool DeleteBack(ComponentCaller &view);

    bool Empty() const noexcept { return pairs.empty(); }
    void CheckInvariants() const;

private:
    enum class Kind {
        Partner,
        ClosingTag,
        BlankAfterComma
    };
    struct Pair {
        Kind kind;
        std::intptr_t opening; // the opening character, the ">" of the opening tag, the comma
        std::intptr_t start;   // the closing text the program inserted, start..end
        std::intptr_t closing; // its next character to go over (for the blank: its start)
        std::intptr_t end;
    };
    void Add(const Pair &pair);
    static bool Holds(const Pair &pair, std::intptr_t caret);
    // The index of the innermost pair holding the caret that `typed` meets
    // (a comma's blank only a blank), pairs.size() for none.
    std::size_t Met(int typed, std::intptr_t caret) const;
    // Whether `typed` goes over the closing text of that pair.
    static bool GoesOver(ComponentCaller &view, const Pair &pair, int typed, std::intptr_t caret);
    static bool OneStreamCaret(ComponentCaller &view);

    std::vector<Pair> pairs;
};

// The partners of the characters typing pairs: ")" for "(", "]", "}" and ">"
// likewise, a quote for itself; and the way back. Other characters have none (0).
int ClosingPartnerOf(int opening) noexcept;
int OpeningPartnerOf(int closing) noexcept;

} // namespace Korvelin::Commands
