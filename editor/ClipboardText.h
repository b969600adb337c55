// Text in the document's encoding on its way to or from the clipboard or a
// drag and drop, with the shape it has there.
#pragma once

#include <string>

namespace Tessera::Internal {

struct ClipboardText {
    std::string text;
    bool rectangular = false;
    bool lineCopy = false;
    bool keepNul = false;
    int codePage = 0;
};

} // namespace Tessera::Internal
