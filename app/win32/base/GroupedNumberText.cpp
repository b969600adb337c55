#include "app/win32/base/GroupedNumberText.h"

#include "app/core/shell/StatusBarText.h"
#include "app/win32/base/WideText.h"

#include <shlwapi.h>
#include <windows.h>

namespace Korvelin::App {

std::u16string ThousandsSeparator() {
    // The locale allows up to three characters plus the terminator.
    wchar_t separator[4]{};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 4) <= 1)
        return u",";
    return ToU16(std::wstring_view(separator));
}

std::wstring GroupedNumberText(std::uint64_t value) {
    return ToWide(FormatGroupedNumber(static_cast<std::int64_t>(value), ThousandsSeparator()));
}

std::wstring ByteSizeText(std::uint64_t size) {
    // The longest form ("1023 bytes", "999 EB" and the like) fits easily.
    wchar_t text[32]{};
    StrFormatByteSizeW(static_cast<LONGLONG>(size), text, 32);
    return text;
}

} // namespace Korvelin::App
