#include "commands/typing/InsertedPartners.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cassert>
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
    // Only the pairs around the new one can still hold the caret with it.
    std::erase_if(pairs, [&](const Pair &pair) { return pair.opening >= opening || pair.closing <= closing; });
    pairs.push_back({opening, closing});
    CheckInvariants();
}

void InsertedPartners::TextInserted(std::intptr_t position, std::intptr_t length) {
    for (Pair &pair : pairs) {
        if (position <= pair.opening)
            pair.opening += length;
        if (position <= pair.closing)
            pair.closing += length;
    }
    CheckInvariants();
}

void InsertedPartners::TextDeleted(std::intptr_t position, std::intptr_t length) {
    const std::intptr_t end = position + length;
    const auto removed = [&](std::intptr_t at) { return at >= position && at < end; };
    std::erase_if(pairs, [&](const Pair &pair) { return removed(pair.opening) || removed(pair.closing); });
    for (Pair &pair : pairs) {
        if (end <= pair.opening)
            pair.opening -= length;
        if (end <= pair.closing)
            pair.closing -= length;
    }
    CheckInvariants();
}

bool InsertedPartners::Holds(ComponentCaller &view, const Pair &pair, std::intptr_t caret) const {
    if (caret <= pair.opening || caret > pair.closing)
        return false;
    const std::intptr_t line = LineOfPosition(view, pair.opening);
    return LineOfPosition(view, pair.closing) == line && LineOfPosition(view, caret) == line;
}

void InsertedPartners::FollowCaret(ComponentCaller &view) {
    if (pairs.empty())
        return;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    std::erase_if(pairs, [&](const Pair &pair) { return !Holds(view, pair, caret); });
    CheckInvariants();
}

bool InsertedPartners::MayTypeOver(ComponentCaller &view, int typed) const {
    if (OpeningPartnerOf(typed) == 0)
        return false;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    return std::any_of(pairs.begin(), pairs.end(), [&](const Pair &pair) {
        return Holds(view, pair, caret) && Ecm::GetCharAt(view, pair.closing) == typed;
    });
}

bool InsertedPartners::TypeOver(ComponentCaller &view, int typed) {
    const int opening = OpeningPartnerOf(typed);
    // One caret in a stream selection, where a move right is one character.
    if (opening == 0 || pairs.empty() || Ecm::GetSelections(view) != 1 || !Ecm::GetSelectionEmpty(view) ||
        Ecm::GetSelectionMode(view) != StreamSelectionMode)
        return false;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const Pair &pair) {
        return pair.closing == caret && Holds(view, pair, caret);
    });
    // The characters are checked too: the document may have changed unseen.
    if (found == pairs.end() || Ecm::GetCharAt(view, caret) != typed || Ecm::GetCharAt(view, found->opening) != opening)
        return false;
    pairs.erase(found, pairs.end());
    // As a key would move it: the x kept for vertical moves follows.
    Ecm::CharRight(view);
    CheckInvariants();
    return true;
}

void InsertedPartners::CheckInvariants() const {
#ifndef NDEBUG
    for (std::size_t i = 0; i < pairs.size(); i++) {
        assert(pairs[i].opening >= 0 && pairs[i].opening < pairs[i].closing);
        // Each pair lies inside the one before it.
        assert(i == 0 || (pairs[i - 1].opening < pairs[i].opening && pairs[i].closing < pairs[i - 1].closing));
    }
#endif
}

} // namespace Korvelin::Commands
