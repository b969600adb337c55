/*
 * Sorts a build number into bands from the newest down, so each test needs only a lower bound, and
 * consults the revision reader in a single band.
 */
#include "app/core/ui/DarkModeCapability.h"

namespace Korvelin::App {

namespace {

constexpr std::uint32_t FirstModernBuild = 18362;
constexpr std::uint32_t LastWindows10Build = 21999;
constexpr std::uint32_t LastBuildBeforeThemeClass = 26099;
constexpr std::uint32_t LastBuildWithRevisionRule = 26200;
constexpr std::uint32_t LastRevisionWithoutThemeClass = 6898;

} // namespace

std::uint32_t DarkModeCapabilityWord(std::uint32_t build,
                                     const std::function<std::optional<std::uint32_t>()> &readUbr) {
    using namespace DarkModeCapabilityBit;
    if (build > LastBuildWithRevisionRule)
        return Supported | Windows11 | DarkThemeClass;
    if (build > LastBuildBeforeThemeClass) {
        // An empty reader or an unreadable revision counts as no theme class: build 26200 with
        // revision 6899 gets the bit, with 6898 or none it does not.
        const std::optional<std::uint32_t> revision = readUbr ? readUbr() : std::nullopt;
        const bool themeClass = revision && *revision > LastRevisionWithoutThemeClass;
        return Supported | Windows11 | (themeClass ? DarkThemeClass : 0);
    }
    if (build > LastWindows10Build)
        return Supported | Windows11;
    if (build >= FirstModernBuild)
        return Supported;
    return Supported | Legacy;
}

} // namespace Korvelin::App
