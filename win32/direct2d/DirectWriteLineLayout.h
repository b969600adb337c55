// One sub-line laid out by DirectWrite for bidirectional display, with inline
// spacer objects standing in for representations and tabs.
#pragma once

#include <windows.h>

#include <dwrite.h>

#include <memory>
#include <string>
#include <vector>

#include "base/handles/ComReference.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

// A blank inline object of a fixed width. Its reference counting does
// nothing: it lives exactly as long as the layout that holds it.
class SpacerInlineObject final : public IDWriteInlineObject {
public:
    explicit SpacerInlineObject(double width_) noexcept : width(width_) {}
    virtual ~SpacerInlineObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Draw(void *context, IDWriteTextRenderer *renderer, FLOAT originX, FLOAT originY,
                                   BOOL isSideways, BOOL isRightToLeft, IUnknown *effect) override;
    HRESULT STDMETHODCALLTYPE GetMetrics(DWRITE_INLINE_OBJECT_METRICS *metrics) override;
    HRESULT STDMETHODCALLTYPE GetOverhangMetrics(DWRITE_OVERHANG_METRICS *overhangs) override;
    HRESULT STDMETHODCALLTYPE GetBreakConditions(DWRITE_BREAK_CONDITION *before,
                                                 DWRITE_BREAK_CONDITION *after) override;

    double Width() const noexcept { return width; }

private:
    double width;
};

// The layout of one sub-line: positions are bytes of its UTF-8 text.
class DirectWriteLineLayout final : public ScreenLineLayout {
public:
    // An empty layout for an empty sub-line or one whose first font has no
    // DirectWrite format; every query of an empty layout gives 0 or nothing.
    static std::unique_ptr<DirectWriteLineLayout> Create(const ScreenLineText &screenLine);

    std::size_t PositionFromX(double x, bool byCharacter) override;
    double XFromPosition(std::size_t position) override;
    std::vector<IntervalD> FindRangeIntervals(std::size_t start, std::size_t end) override;

    const std::vector<SpacerInlineObject> &Spacers() const noexcept { return spacers; }

private:
    UINT32 Utf16PositionOf(std::size_t position) const noexcept;

    std::string text;
    std::u16string units;
    // Reserved before the first spacer is added so that none ever moves: the
    // text layout keeps pointers to them.
    std::vector<SpacerInlineObject> spacers;
    Win32::ComReference<IDWriteTextLayout> layout;
};

} // namespace Tessera::Internal
