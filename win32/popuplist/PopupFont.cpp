/*
 * Builds a font from the system's status font, starting from presets that stay in force when the
 * query fails or reports no face name.
 */
#include "win32/popuplist/PopupFont.h"

#include <windows.h>

#include <cstdlib>

#include "win32/host/HostTextConversion.h"

namespace Tessera::Win32 {

std::shared_ptr<Internal::PlatformFont> CreatePopupFont() {
    Internal::FontParameters parameters;
    parameters.name = "Tahoma";
    parameters.size = 12.0;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) &&
        metrics.lfStatusFont.lfFaceName[0] != L'\0') {
        const LOGFONTW &status = metrics.lfStatusFont;
        parameters.name = Utf8FromWide(status.lfFaceName);
        // The sign of lfHeight only tells character height from cell height, so it is dropped: -12
        // gives 12. Zero asks for a default height and keeps the preset 12.0.
        parameters.size = status.lfHeight != 0 ? std::abs(status.lfHeight) : parameters.size;
        parameters.weight = status.lfWeight != 0 ? static_cast<int>(status.lfWeight) : parameters.weight;
        parameters.italic = status.lfItalic != 0;
        parameters.characterSet = status.lfCharSet;
    }
    return Internal::PlatformFont::Create(parameters);
}

} // namespace Tessera::Win32
