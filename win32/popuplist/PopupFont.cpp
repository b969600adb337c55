#include "win32/popuplist/PopupFont.h"

namespace Tessera::Win32 {

FontHandle CreatePopupFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        if (HFONT made = ::CreateFontIndirectW(&metrics.lfStatusFont))
            return FontHandle(made);
    LOGFONTW fallback{};
    fallback.lfHeight = -12;
    fallback.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpyW(fallback.lfFaceName, L"Tahoma");
    return FontHandle(::CreateFontIndirectW(&fallback));
}

} // namespace Tessera::Win32
