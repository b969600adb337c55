// The hook through which the application supplies the text conversions that
// the component's case mapping hands on for modes beyond upper and lower case
// (mode 3 and above: the id of one of the application's conversion commands).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tessera::Internal {

// (mode, text in the document's code page, that code page) -> the converted
// text, or nothing to leave the text unchanged.
using ExtendedCaseConversionFunction = std::optional<std::string> (*)(int mode, std::string_view text, int codePage);

// Installs the application's conversion for the whole process (null removes it).
void InstallExtendedCaseConversion(ExtendedCaseConversionFunction function) noexcept;
ExtendedCaseConversionFunction InstalledExtendedCaseConversion() noexcept;

// The text run through the installed conversion; the text itself when none is
// installed or the conversion gives nothing.
std::string ApplyExtendedCaseConversion(int mode, std::string_view text, int codePage);

} // namespace Tessera::Internal
