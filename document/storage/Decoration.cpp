// One indicator's run list.
#include "document/storage/Decoration.h"

namespace Tessera::Internal {

Decoration::Decoration(int indicator_) : indicator(indicator_) {}

Decoration::~Decoration() = default;

// DecorationSet asks this after painting or deleting text and drops the decoration when it is
// true.
bool Decoration::IsBlank() const noexcept {
    return values.IsSingleRunOf(0);
}

int Decoration::IndicatorNumber() const noexcept {
    return indicator;
}

Position Decoration::CoveredLength() const noexcept {
    return values.TotalLength();
}

int Decoration::ValueAtPosition(Position position) const noexcept {
    return values.ValueAtPosition(position);
}

Position Decoration::RunStartAt(Position position) const noexcept {
    return values.RunStartAt(position);
}

Position Decoration::RunEndAt(Position position) const noexcept {
    return values.RunEndAt(position);
}

void Decoration::PaintPosition(Position position, int value) {
    values.PaintPosition(position, value);
}

// Lengthens this run list alone. DecorationSet::OpenSpace also updates its own text length and
// goes to the values directly.
void Decoration::OpenSpace(Position position, Position length) {
    values.OpenSpace(position, length);
}

Position Decoration::RunCount() const noexcept {
    return values.RunCount();
}

// The result covers no text yet, so space for the whole text must be opened before painting, as
// DecorationSet::PaintRange does.
std::unique_ptr<Decoration> CreateDecoration(int indicator, bool /*largeDocument*/) {
    return std::make_unique<Decoration>(indicator);
}

} // namespace Tessera::Internal
