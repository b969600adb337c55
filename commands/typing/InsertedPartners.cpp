#include "commands/typing/InsertedPartners.h"

#include "commands/ViewQueries.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

constexpr int StreamSelectionMode = 0;

// Each opening character above its closing partner.
constexpr std::string_view Openings = "([{<\"'`";
constexpr std::string_view Closings = ")]}>\"'`";

int PartnerIn(std::string_view from, std::string_view to, int c) noexcept {
    if (c <= 0 || c >= 0x80)
        return 0;
    const std::size_t i = from.find(static_cast<char>(c));
    return i == std::string_view::npos ? 0 : static_cast<unsigned char>(to[i]);
}

} // namespace

int ClosingPartnerOf(int opening) noexcept {
    return PartnerIn(Openings, Closings, opening);
}

int OpeningPartnerOf(int closing) noexcept {
    return PartnerIn(Closings, Openings, closing);
}

void InsertedPartners::Remember(std::intptr_t opening, std::intptr_t closing) {
    Add({.kind = Kind::Partner, .opening = opening, .start = closing, .closing = closing, .end = closing + 1});
}

void InsertedPartners::RememberClosingTag(std::intptr_t opening, std::intptr_t closing, std::intptr_t length) {
    Add({.kind = Kind::ClosingTag, .opening = opening, .start = closing, .closing = closing, .end = closing + length});
}

void InsertedPartners::RememberBlankAfterComma(std::intptr_t blank) {
    Add({.kind = Kind::BlankAfterComma, .opening = blank - 1, .start = blank, .closing = blank, .end = blank + 1});
}

void InsertedPartners::Add(const Pair &added) {
    // Only the pairs around the new one can still hold the caret with it.
    std::erase_if(pairs, [&](const Pair &pair) { return pair.opening >= added.opening || pair.start < added.end; });
    pairs.push_back(added);
    CheckInvariants();
}

void InsertedPartners::TextInserted(std::intptr_t position, std::intptr_t length) {
    // Text put inside an inserted closing text leaves it no longer the program's.
    std::erase_if(pairs, [&](const Pair &pair) { return position > pair.start && position < pair.end; });
    for (Pair &pair : pairs) {
        for (std::intptr_t *at : {&pair.opening, &pair.start, &pair.closing}) {
            if (position <= *at)
                *at += length;
        }
        // Text typed right after the closing text is not part of it.
        if (position < pair.end)
            pair.end += length;
    }
    CheckInvariants();
}

void InsertedPartners::TextDeleted(std::intptr_t position, std::intptr_t length) {
    const std::intptr_t end = position + length;
    std::erase_if(pairs, [&](const Pair &pair) {
        return (pair.opening >= position && pair.opening < end) || (position < pair.end && end > pair.start);
    });
    for (Pair &pair : pairs) {
        for (std::intptr_t *at : {&pair.opening, &pair.start, &pair.closing, &pair.end}) {
            if (end <= *at)
                *at -= length;
        }
    }
    CheckInvariants();
}

bool InsertedPartners::Holds(const Pair &pair, std::intptr_t caret) {
    // The comma's blank only while the caret stands right after it.
    if (pair.kind == Kind::BlankAfterComma)
        return caret == pair.end;
    // Lines in between do not matter: Enter typed before the closing text
    // carries it down with the caret, and it is still the one the user sees
    // and means to type.
    if (caret <= pair.opening || caret > pair.closing)
        return false;
    // A closing tag partly gone over holds only the caret going over it.
    return pair.closing == pair.start || caret == pair.closing;
}

void InsertedPartners::FollowCaret(ComponentCaller &view) {
    if (pairs.empty())
        return;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    std::erase_if(pairs, [&](const Pair &pair) { return !Holds(pair, caret); });
    CheckInvariants();
}

std::size_t InsertedPartners::Met(int typed, std::intptr_t caret) const {
    // The innermost pairs first: a comma's blank may end where the closing
    // bracket around it stands.
    for (std::size_t i = pairs.size(); i-- > 0;) {
        const Pair &pair = pairs[i];
        if (Holds(pair, caret) && (pair.kind != Kind::BlankAfterComma || typed == ' '))
            return i;
    }
    return pairs.size();
}

bool InsertedPartners::GoesOver(ComponentCaller &view, const Pair &pair, int typed, std::intptr_t caret) {
    if (pair.kind == Kind::BlankAfterComma)
        return true;
    // The characters are checked too: the document may have changed unseen.
    return pair.closing == caret && Ecm::GetCharAt(view, caret) == typed &&
           (pair.kind == Kind::ClosingTag || Ecm::GetCharAt(view, pair.opening) == OpeningPartnerOf(typed));
}

bool InsertedPartners::MayTypeOver(ComponentCaller &view, int typed) const {
    if (pairs.empty())
        return false;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::size_t met = Met(typed, caret);
    return met < pairs.size() && GoesOver(view, pairs[met], typed, caret);
}

bool InsertedPartners::OneStreamCaret(ComponentCaller &view) {
    // One caret in a stream selection, where a move right is one character.
    return Ecm::GetSelections(view) == 1 && Ecm::GetSelectionEmpty(view) &&
           Ecm::GetSelectionMode(view) == StreamSelectionMode;
}

bool InsertedPartners::TypeOver(ComponentCaller &view, int typed) {
    if (pairs.empty() || !OneStreamCaret(view))
        return false;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::size_t met = Met(typed, caret);
    if (met == pairs.size())
        return false;
    Pair &pair = pairs[met];
    const auto inner = pairs.begin() + static_cast<std::ptrdiff_t>(met);
    if (GoesOver(view, pair, typed, caret)) {
        // A comma's blank typed again is taken as it is; a closing character
        // is gone over, before the move, so that the caret's update finds it held.
        const bool blank = pair.kind == Kind::BlankAfterComma;
        if (blank || ++pair.closing == pair.end)
            pairs.erase(inner, pairs.end());
        // As a key would move it: the x kept for vertical moves follows.
        if (!blank)
            Ecm::CharRight(view);
        CheckInvariants();
        return true;
    }
    if (pair.kind == Kind::ClosingTag && pair.closing == caret && pair.closing > pair.start) {
        // What was gone over began another tag ("<" then a name: a nested
        // one): it goes back in before the closing tag, as typed.
        const std::string goneOver = TextRangeBytes(view, pair.start, pair.closing);
        const std::intptr_t start = pair.start;
        pair.closing = start;
        Ecm::SetSel(view, start, start);
        Ecm::ReplaceSel(view, goneOver.c_str());
    }
    return false;
}

void InsertedPartners::TakeBackBlankBeforeLineBreak(ComponentCaller &view) {
    if (pairs.empty() || pairs.back().kind != Kind::BlankAfterComma || !OneStreamCaret(view))
        return;
    // The line break went in where the caret stood, right after the blank:
    // the caret starts the next line, the blank ends the one before.
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t line = LineOfPosition(view, caret);
    const std::intptr_t blank = pairs.back().start;
    if (line == 0 || caret != LineStart(view, line) || Ecm::GetLineEndPosition(view, line - 1) != blank + 1 ||
        Ecm::GetCharAt(view, blank) != ' ')
        return;
    pairs.pop_back();
    Ecm::DeleteRange(view, blank, 1);
    CheckInvariants();
}

bool InsertedPartners::DeleteBack(ComponentCaller &view) {
    if (pairs.empty() || !OneStreamCaret(view))
        return false;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const auto held = std::find_if(pairs.rbegin(), pairs.rend(), [&](const Pair &pair) { return Holds(pair, caret); });
    if (held == pairs.rend())
        return false;
    Pair &pair = *held;
    if (pair.kind == Kind::BlankAfterComma || pair.closing != caret)
        return false;
    if (pair.kind == Kind::ClosingTag) {
        // Inside a closing tag being gone over: back over what was gone over.
        if (pair.closing == pair.start)
            return false;
        pair.closing--;
        Ecm::CharLeft(view);
        CheckInvariants();
        return true;
    }
    const std::intptr_t opening = pair.opening;
    if (opening != caret - 1 || Ecm::GetCharAt(view, opening) != OpeningPartnerOf(Ecm::GetCharAt(view, caret)))
        return false;
    pairs.erase(std::prev(held.base()), pairs.end());
    Ecm::DeleteRange(view, opening, 2);
    CheckInvariants();
    return true;
}

void InsertedPartners::CheckInvariants() const {
#ifndef NDEBUG
    for (std::size_t i = 0; i < pairs.size(); i++) {
        const Pair &pair = pairs[i];
        assert(pair.opening >= 0 && pair.opening < pair.start && pair.start <= pair.closing && pair.closing < pair.end);
        // A partner and a blank are one character, the blank already gone over.
        assert(pair.kind == Kind::ClosingTag || (pair.closing == pair.start && pair.end == pair.start + 1));
        // Each pair lies inside the one before it.
        assert(i == 0 || (pairs[i - 1].opening < pair.opening && pair.end <= pairs[i - 1].start));
    }
#endif
}

} // namespace Korvelin::Commands
