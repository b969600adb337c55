// All indicator values of one document.
#pragma once

#include <memory>
#include <vector>

#include "document/basics/Positions.h"
#include "document/storage/Decoration.h"
#include "document/storage/RunList.h"

namespace Tessera::Internal {

// DecorationSet owns one Decoration per indicator that has a non-zero value
// somewhere, sorted by indicator number, keeps them the length of the text
// as text is inserted and removed, and fills ranges of the current
// indicator. The draw list mirrors the decorations for the view to walk.
// Indicators 0-7 belong to lexers and can be dropped together.
class DecorationSet {
public:
    DecorationSet();
    DecorationSet(const DecorationSet &) = delete;
    DecorationSet &operator=(const DecorationSet &) = delete;
    virtual ~DecorationSet();

    virtual const std::vector<const Decoration *> &DrawList() const noexcept;
    virtual void SelectIndicator(int indicator) noexcept;
    virtual int SelectedIndicator() const noexcept;
    // A fill value of 0 is stored as 1.
    virtual void SetFillValue(int value) noexcept;
    virtual int FillValue() const noexcept;
    virtual PaintResult PaintRange(Position position, int value, Position length);
    // Text was inserted.
    virtual void OpenSpace(Position position, Position length);
    // Text was deleted.
    virtual void CloseRange(Position position, Position length);
    virtual void DropLexerIndicators();
    // Bits of the indicators below 32 whose value at the position is not 0.
    virtual unsigned int IndicatorsSetAt(Position position) const noexcept;
    virtual int ValueOfIndicatorAt(int indicator, Position position) const noexcept;
    virtual Position IndicatorRunStart(int indicator, Position position) const noexcept;
    virtual Position IndicatorRunEnd(int indicator, Position position) const noexcept;
    virtual bool ClickWasNotified() const noexcept;
    virtual void SetClickWasNotified(bool notified) noexcept;

    Position TextLength() const noexcept { return textLength; }

private:
    Decoration *DecorationOf(int indicator) const noexcept;
    void RebuildDrawList();
    // Deletes the decorations for which drop is true; true when any went.
    template <typename Predicate>
    bool DeleteWhere(Predicate drop);

    int currentIndicator = 0;
    int fillValue = 1;
    Decoration *current = nullptr;
    Position textLength = 0;
    std::vector<std::unique_ptr<Decoration>> decorations;
    std::vector<const Decoration *> drawList;
    bool clickNotified = false;
};

// An empty set; the large-document flag makes no difference.
std::unique_ptr<DecorationSet> CreateDecorationSet(bool largeDocument);

} // namespace Tessera::Internal
