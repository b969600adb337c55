/*
 * Gives the line sorting its system-backed comparison and upper-casing, converting between the
 * UTF-16 views of the commands and the wide strings of Windows.
 */
#include "app/win32/ui/commands/edit/SystemLineComparisons.h"

#include "app/win32/base/WideText.h"

#include <shlwapi.h>
#include <windows.h>

#include <limits>
#include <string>

namespace Korvelin::App {

namespace {

// The system's comparison reads NUL-terminated texts.
std::wstring Terminated(std::u16string_view text) {
    return ToWide(text);
}

} // namespace

// Runs of digits compare by their value, so "line2" comes before "line10".
int SystemLineComparisons::CompareLogical(std::u16string_view a, std::u16string_view b) {
    return StrCmpLogicalW(Terminated(a).c_str(), Terminated(b).c_str());
}

std::u16string SystemLineComparisons::UpperCase(std::u16string_view text) {
    // The system call rejects a length of 0 and takes it as an int, so such texts come back
    // unchanged.
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::u16string(text);
    const std::wstring source = Terminated(text);
    const int length = static_cast<int>(source.size());
    const int needed = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE, source.data(), length, nullptr, 0,
                                     nullptr, nullptr, 0);
    if (needed <= 0)
        return std::u16string(text);
    // The length passed leaves out the terminating NUL, so the measured size is exactly that of
    // the result.
    std::wstring upper(static_cast<std::size_t>(needed), L'\0');
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE, source.data(), length, upper.data(), needed, nullptr,
                  nullptr, 0);
    return ToU16(upper);
}

} // namespace Korvelin::App
