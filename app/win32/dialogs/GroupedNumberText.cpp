#include "app/win32/dialogs/GroupedNumberText.h"

#include "app/core/shell/StatusBarText.h"

#include <windows.h>

namespace Korvelin::App {

std::wstring GroupedNumberText(std::uint64_t value) {
    wchar_t separator[8]{};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8) <= 1)
        separator[0] = L',';
    const char16_t first[2] = {static_cast<char16_t>(separator[0]), u'\0'};
    const std::u16string text = FormatGroupedNumber(static_cast<std::int64_t>(value), first);
    return std::wstring(text.begin(), text.end());
}

} // namespace Korvelin::App
