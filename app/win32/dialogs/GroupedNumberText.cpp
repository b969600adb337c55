/*
 * Takes the first character of the locale's thousands separator and leaves the grouping to the
 * core formatter.
 */
#include "app/win32/dialogs/GroupedNumberText.h"

#include "app/core/shell/StatusBarText.h"
#include "app/win32/main/WideText.h"

#include <windows.h>

namespace Korvelin::App {

std::wstring GroupedNumberText(std::uint64_t value) {
    wchar_t separator[8]{};
    // The returned count includes the terminating null: 0 is a failure, 1 an empty separator.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8) <= 1)
        separator[0] = L',';
    return ToWide(FormatGroupedNumber(static_cast<std::int64_t>(value), ToU16(std::wstring_view(separator, 1))));
}

} // namespace Korvelin::App
