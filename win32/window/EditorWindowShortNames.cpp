// Replacing a backslash name before the caret by its character when Tab is
// pressed with short-name input on.
#include <algorithm>
#include <string>

#include "document/TextDocument.h"
#include "editor/messages/EditorMessages.h"
#include "win32/host/HostTextConversion.h"
#include "win32/shortnames/ShortNames.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

bool EditorWindow::ReplaceShortNameBeforeCaret() {
    // Tab belongs to the completion list while it is shown.
    if (Completion().Active() || selection.RangeCount() > 1 || !NothingSelected() || document->IsReadOnly())
        return false;
    const Position caret = MainCaretPosition();
    if (caret <= 1)
        return false;
    std::string name;
    Position at = caret - 1;
    for (;; at--) {
        if (at < 0)
            return false;
        const char c = document->ByteAt(at);
        if (c == '\\')
            break;
        if (!IsShortNameCharacter(c) || name.size() == shortNameLimit)
            return false;
        name.push_back(c);
    }
    std::reverse(name.begin(), name.end());
    const int codePage = document->CodePage();
    // In a double-byte code page the backslash may be the second byte of a character.
    if (codePage != 0 && codePage != Utf8CodePage && at > 0 &&
        document->IsLeadByte(static_cast<unsigned char>(document->ByteAt(at - 1))))
        return false;
    const std::uint32_t packed = LookupShortNameCharacter(name.data(), name.size());
    if (packed == 0)
        return false;
    const wchar_t units[2] = {static_cast<wchar_t>(packed & 0xFFFF), static_cast<wchar_t>(packed >> 16)};
    const std::string bytes = Utf16ToDocumentText(std::wstring_view(units, units[1] ? 2 : 1));
    if (bytes.empty())
        return false;
    targetStart = VirtualPosition(at);
    targetEnd = VirtualPosition(caret);
    const Position replaced = ReplaceTargetRange(ECM_REPLACE_TARGET, static_cast<Position>(bytes.size()), bytes.data());
    const VirtualPosition after(at + replaced);
    SetSelectionRange(after, after);
    return true;
}

} // namespace Tessera::Win32
