// The values of one indicator over the text of a document.
#pragma once

#include <cstdint>
#include <memory>

#include "document/basics/Positions.h"
#include "document/storage/RunList.h"

namespace Tessera::Internal {

class DecorationSet;

// Decoration holds one indicator's 32-bit values over every text position
// as a run list; 0 means not decorated. It exists only while the value is
// non-zero somewhere, and its owning DecorationSet keeps it the length of
// the text.
class Decoration {
public:
    explicit Decoration(int indicator);
    Decoration(const Decoration &) = delete;
    Decoration &operator=(const Decoration &) = delete;
    virtual ~Decoration();

    // True when the whole text holds value 0.
    virtual bool IsBlank() const noexcept;
    virtual int IndicatorNumber() const noexcept;
    virtual Position CoveredLength() const noexcept;
    virtual int ValueAtPosition(Position position) const noexcept;
    virtual Position RunStartAt(Position position) const noexcept;
    virtual Position RunEndAt(Position position) const noexcept;
    virtual void PaintPosition(Position position, int value);
    virtual void OpenSpace(Position position, Position length);
    virtual Position RunCount() const noexcept;

private:
    friend class DecorationSet;

    int indicator;
    RunList<std::int32_t> values;
};

// A decoration with no values yet; both forms of the large-document flag
// give the same 32-bit form.
std::unique_ptr<Decoration> CreateDecoration(int indicator, bool largeDocument);

} // namespace Tessera::Internal
