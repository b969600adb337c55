/*
 * Asks GDI whether a font family is installed, and uses that test to fill in the fonts the styles
 * fall back on.
 */
#include "app/win32/ui/schemes/InstalledFonts.h"

#include "app/core/settings/DefaultFonts.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace Korvelin::App {

namespace {

int CALLBACK FontFoundProc(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
    *reinterpret_cast<bool *>(found) = true;
    return 0; // one hit is enough
}

} // namespace

bool FontFamilyExists(std::u16string_view face) {
    LOGFONTW wanted{};
    // LF_FACESIZE is 32 and counts the closing null, so 31 characters fit and 32 are refused. The
    // null comes from the zeroed structure, as the copy below adds none.
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    std::copy(face.begin(), face.end(), wanted.lfFaceName);
    wanted.lfCharSet = DEFAULT_CHARSET;
    // A memory DC compatible with the screen enumerates the screen's fonts.
    const Tessera::Win32::MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return false;
    bool found = false;
    EnumFontFamiliesExW(dc.Get(), &wanted, FontFoundProc, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

void ChooseBuiltinFonts(Schemes::StyleFonts &fonts) {
    fonts.isInstalled = FontFamilyExists;
    fonts.builtinCodeFont = std::u16string(ChooseDefaultCodeFont(FontFamilyExists));
    MessageFont message;
    std::u16string face;
    // If the message font can't be read, the face stays empty and ChooseDefaultTextFont decides
    // from that.
    if (GetMessageFont(message))
        face = ToU16(message.face);
    fonts.builtinTextFont = ChooseDefaultTextFont(face);
}

} // namespace Korvelin::App
