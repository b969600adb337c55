/*
 * Keeps one process-wide conversion function in an atomic pointer and applies it to text, falling
 * back to an unchanged copy.
 */
#include "document/text/ExtendedCaseConversion.h"

#include <atomic>
#include <utility>

namespace Tessera::Internal {

namespace {

std::atomic<ExtendedCaseConversionFunction> installedConversion{nullptr};

} // namespace

void InstallExtendedCaseConversion(ExtendedCaseConversionFunction function) noexcept {
    installedConversion.store(function);
}

ExtendedCaseConversionFunction InstalledExtendedCaseConversion() noexcept {
    return installedConversion.load();
}

std::string ApplyExtendedCaseConversion(int mode, std::string_view text, int codePage) {
    // The pointer is loaded once, so a removal on another thread between the test and the call
    // cannot cause a null call.
    if (const ExtendedCaseConversionFunction function = installedConversion.load()) {
        if (std::optional<std::string> converted = function(mode, text, codePage))
            return std::move(*converted);
    }
    return std::string(text);
}

} // namespace Tessera::Internal
