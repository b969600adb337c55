// A stand-in for the common controls' link control where the system's
// controls of this process have none (an older common-controls version):
// the text between "<a>" and "</a>" drawn as a link that tells its parent of
// a click (NM_CLICK) or of Enter (NM_RETURN), so that the dialogs that use a
// link still open.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Registers the stand-in under className unless a class of that name exists; true when one is there.
bool EnsureLinkControlClass(const wchar_t *className);

} // namespace Korvelin::App
