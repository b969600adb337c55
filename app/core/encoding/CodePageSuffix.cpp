#include "app/core/encoding/CodePageSuffix.h"

#include "document/text/TextEncoding.h"

namespace Korvelin::App {

namespace {

std::u16string Decimal(unsigned value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::u16string CodePageSuffix(unsigned codePage, std::optional<unsigned> localeCodePage) {
    if (codePage != static_cast<unsigned>(Tessera::Internal::Utf8CodePage))
        return u" (" + Decimal(codePage) + u")";
    const unsigned shown = localeCodePage && *localeCodePage != 0 ? *localeCodePage : codePage;
    return u" (UTF-8, " + Decimal(shown) + u")";
}

} // namespace Korvelin::App
