/*
 * Formats the suffix from the code page number, consulting the locale's code page just for UTF-8.
 */
#include "app/core/encoding/CodePageSuffix.h"

#include "base/text/DecimalText.h"
#include "document/text/TextEncoding.h"

namespace Korvelin::App {

using Tessera::Internal::DecimalText;

std::u16string CodePageSuffix(unsigned codePage, std::optional<unsigned> localeCodePage) {
    if (codePage != static_cast<unsigned>(Tessera::Internal::Utf8CodePage))
        return u" (" + DecimalText(codePage) + u")";
    // A locale code page of 0 counts as a missing one.
    const unsigned shown = localeCodePage && *localeCodePage != 0 ? *localeCodePage : codePage;
    return u" (UTF-8, " + DecimalText(shown) + u")";
}

} // namespace Korvelin::App
