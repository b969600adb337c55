#include "win32/print/PageFormatter.h"

#include <algorithm>
#include <memory>

#include "document/TextDocument.h"
#include "view/ViewModel.h"
#include "view/editorview/EditorViewServices.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Win32 {

namespace {

// Printers are drawn on with GDI whatever the window's technology: a
// Direct2D render target can't be bound to a printer's device context.
constexpr int printingTechnology = 0;

// Restores a device context's state when the page is done, so the caller's
// pens, fonts and clipping are as it left them.
class SavedDeviceState {
public:
    explicit SavedDeviceState(HDC dc_) noexcept : dc(dc_), saved(::SaveDC(dc_)) {}
    ~SavedDeviceState() {
        if (saved)
            ::RestoreDC(dc, saved);
    }
    SavedDeviceState(const SavedDeviceState &) = delete;
    SavedDeviceState &operator=(const SavedDeviceState &) = delete;

private:
    HDC dc;
    int saved;
};

} // namespace

std::intptr_t FormatRangeOnDevices(Internal::ViewServices &view, bool draw, const RangeToFormat *record, HWND window) {
    auto *services = dynamic_cast<Internal::EditorViewServices *>(&view);
    if (!record || !record->render || !services || !services->Model())
        return 0;
    Internal::ViewModel &model = *services->Model();
    const Internal::Position length = model.Document().Length();
    const Internal::Position start = std::clamp<Internal::Position>(record->start, 0, length);
    const Internal::Position end =
        record->end < 0 ? length : std::clamp<Internal::Position>(record->end, start, length);
    HDC measuringDc = record->target ? record->target : record->render;
    std::unique_ptr<Internal::DrawSurface> surface = Internal::DrawSurface::Create(printingTechnology);
    std::unique_ptr<Internal::DrawSurface> measure = Internal::DrawSurface::Create(printingTechnology);
    if (!surface || !measure)
        return 0;
    const SavedDeviceState renderState(record->render);
    const SavedDeviceState measureState(measuringDc);
    surface->InitWithDevice(record->render, window, true);
    measure->InitWithDevice(measuringDc, window, true);
    const Internal::PrintRectangle area{static_cast<int>(record->area.left), static_cast<int>(record->area.top),
                                        static_cast<int>(record->area.right), static_cast<int>(record->area.bottom)};
    const int next =
        services->Text().FormatRange(draw, start, end, area, *surface, *measure, model, services->Settings());
    surface->ReleaseDevice();
    measure->ReleaseDevice();
    return next;
}

} // namespace Tessera::Win32
