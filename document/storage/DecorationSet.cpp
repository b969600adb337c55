// Filling, moving and dropping indicator values.
#include "document/storage/DecorationSet.h"

#include <algorithm>

namespace Tessera::Internal {

DecorationSet::DecorationSet() = default;

DecorationSet::~DecorationSet() = default;

const std::vector<const Decoration *> &DecorationSet::DrawList() const noexcept {
    return drawList;
}

// Null means that the indicator has no value anywhere in the text.
Decoration *DecorationSet::DecorationOf(int indicator) const noexcept {
    for (const std::unique_ptr<Decoration> &decoration : decorations) {
        if (decoration->indicator == indicator)
            return decoration.get();
    }
    return nullptr;
}

// The list holds plain pointers to decorations owned by the other vector, so it must be rebuilt
// after every insertion or removal there.
void DecorationSet::RebuildDrawList() {
    drawList.resize(decorations.size());
    std::transform(decorations.begin(), decorations.end(), drawList.begin(),
                   [](const std::unique_ptr<Decoration> &decoration) { return decoration.get(); });
}

template <typename Predicate>
bool DecorationSet::DeleteWhere(Predicate drop) {
    // The kept decorations stay in their order, so the vector remains sorted by indicator number.
    const auto kept =
        std::remove_if(decorations.begin(), decorations.end(),
                       [&drop](const std::unique_ptr<Decoration> &decoration) { return drop(*decoration); });
    if (kept == decorations.end())
        return false;
    decorations.erase(kept, decorations.end());
    // The selected decoration may be among those just destroyed. PaintRange looks it up again by
    // number when this is null.
    current = nullptr;
    RebuildDrawList();
    return true;
}

// Selecting creates nothing: current stays null for an indicator without values until PaintRange
// needs it. The fill value goes back to 1 on each selection.
void DecorationSet::SelectIndicator(int indicator) noexcept {
    currentIndicator = indicator;
    current = DecorationOf(indicator);
    fillValue = 1;
}

int DecorationSet::SelectedIndicator() const noexcept {
    return currentIndicator;
}

// 0 means not decorated, so a fill value of 0 is stored as 1.
void DecorationSet::SetFillValue(int value) noexcept {
    fillValue = value == 0 ? 1 : value;
}

int DecorationSet::FillValue() const noexcept {
    return fillValue;
}

// Creates the selected indicator's decoration on first use and removes it again once it is blank.
// Painting 0 for an absent indicator therefore creates and drops one within the same call.
PaintResult DecorationSet::PaintRange(Position position, int value, Position length) {
    if (!current)
        current = DecorationOf(currentIndicator);
    if (!current) {
        std::unique_ptr<Decoration> created = CreateDecoration(currentIndicator, false);
        // A new run list is empty and must cover the whole text before a range in it can be
        // painted.
        created->values.OpenSpace(0, textLength);
        // Inserting before the first number not below this one keeps the order: 5 goes between 2
        // and 8.
        const auto place =
            std::find_if(decorations.begin(), decorations.end(),
                         [this](const std::unique_ptr<Decoration> &d) { return d->indicator >= currentIndicator; });
        // The pointer has to be taken before the move, which leaves created empty.
        current = created.get();
        decorations.insert(place, std::move(created));
        RebuildDrawList();
    }
    const PaintResult result = current->values.PaintRange(position, value, length);
    if (current->IsBlank()) {
        const int indicator = currentIndicator;
        DeleteWhere([indicator](const Decoration &d) { return d.indicator == indicator; });
    }
    return result;
}

void DecorationSet::OpenSpace(Position position, Position length) {
    // Decorations always cover exactly the text: other insertions cannot happen.
    if (position < 0 || position > textLength || length <= 0)
        return;
    const Position oldLength = textLength;
    textLength += length;
    for (const std::unique_ptr<Decoration> &decoration : decorations)
        decoration->values.OpenSpace(position, length);
    // With 10 bytes of text and a run from 6 to 10, appending 3 bytes sets positions 10 to 12 to
    // 0, so the run still ends at 10.
    if (position == oldLength) {
        // An indicator that reached the end does not grow over appended text.
        for (const std::unique_ptr<Decoration> &decoration : decorations)
            decoration->values.PaintRange(position, 0, length);
    }
}

void DecorationSet::CloseRange(Position position, Position length) {
    // A range that runs past the end is ignored whole, not clipped: with 10 bytes of text,
    // removing 3 at 8 fails because 8 > 7. Subtracting also avoids overflow in position + length.
    if (position < 0 || length <= 0 || position > textLength - length)
        return;
    textLength -= length;
    for (const std::unique_ptr<Decoration> &decoration : decorations)
        decoration->values.CloseRange(position, length);
    // With no text left there is no position to hold a value, so every decoration goes.
    if (textLength == 0)
        DeleteWhere([](const Decoration &) { return true; });
    else
        DeleteWhere([](const Decoration &d) { return d.IsBlank(); });
}

// Indicators 8 and above keep their values. The cached selection is cleared even when nothing is
// dropped, but the selected number stays.
void DecorationSet::DropLexerIndicators() {
    DeleteWhere([](const Decoration &d) { return d.indicator <= 7; });
    current = nullptr;
    RebuildDrawList();
}

unsigned int DecorationSet::IndicatorsSetAt(Position position) const noexcept {
    unsigned int mask = 0;
    for (const std::unique_ptr<Decoration> &decoration : decorations) {
        const int indicator = decoration->indicator;
        // Numbers from 32 up have no bit in the mask, and shifting by them would be undefined.
        // Indicators 3 and 8 together give 0x108.
        if (indicator >= 0 && indicator < 32 && decoration->ValueAtPosition(position) != 0)
            mask |= 1u << indicator;
    }
    return mask;
}

int DecorationSet::ValueOfIndicatorAt(int indicator, Position position) const noexcept {
    const Decoration *decoration = DecorationOf(indicator);
    return decoration ? decoration->ValueAtPosition(position) : 0;
}

Position DecorationSet::IndicatorRunStart(int indicator, Position position) const noexcept {
    const Decoration *decoration = DecorationOf(indicator);
    return decoration ? decoration->RunStartAt(position) : 0;
}

// An absent indicator gives 0 here and in IndicatorRunStart, not the bounds of the text, so a
// caller stepping from run to run must not count on the result lying beyond position.
Position DecorationSet::IndicatorRunEnd(int indicator, Position position) const noexcept {
    const Decoration *decoration = DecorationOf(indicator);
    return decoration ? decoration->RunEndAt(position) : 0;
}

bool DecorationSet::ClickWasNotified() const noexcept {
    return clickNotified;
}

void DecorationSet::SetClickWasNotified(bool notified) noexcept {
    clickNotified = notified;
}

std::unique_ptr<DecorationSet> CreateDecorationSet(bool /*largeDocument*/) {
    return std::make_unique<DecorationSet>();
}

} // namespace Tessera::Internal
