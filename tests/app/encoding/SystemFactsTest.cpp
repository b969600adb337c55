// Facts the start-up derives from the system: the dark-mode capability of a
// build and the code-page suffixes of the ANSI and OEM rows.
#include "app/core/encoding/CodePageSuffix.h"
#include "app/core/ui/DarkModeCapability.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

TEST(DarkModeCapability, EachBuildLimitAndTheRevisionRule) {
    constexpr std::uint32_t NoRevision = 0xFFFFFFFF;
    struct Case {
        std::uint32_t build;
        std::uint32_t revision; // NoRevision: the value cannot be read
        std::uint32_t word;
        bool revisionAsked;
    } const cases[] = {
        {17763, 6899, 0x14, false}, {18361, 6899, 0x14, false}, {18362, 6899, 0x04, false},
        {21999, 6899, 0x04, false}, {22000, 6899, 0x24, false}, {26099, 6899, 0x24, false},
        {26100, 6898, 0x24, true},  {26100, 6899, 0x2C, true},  {26100, NoRevision, 0x24, true},
        {26200, 6899, 0x2C, true},  {26200, 6898, 0x24, true},  {26201, 0, 0x2C, false},
    };
    for (const Case &c : cases) {
        bool asked = false;
        const auto readUbr = [&]() -> std::optional<std::uint32_t> {
            asked = true;
            if (c.revision == NoRevision)
                return std::nullopt;
            return c.revision;
        };
        EXPECT_EQ(DarkModeCapabilityWord(c.build, readUbr), c.word) << c.build << " UBR " << c.revision;
        EXPECT_EQ(asked, c.revisionAsked) << c.build;
    }
}

TEST(CodePageSuffix, Utf8SystemsShowTheLocaleCodePage) {
    struct Case {
        unsigned codePage;
        std::optional<unsigned> locale;
        std::u16string suffix;
    } const cases[] = {
        {1252, std::nullopt, u" (1252)"},          {437, 850u, u" (437)"}, // only a UTF-8 system asks its locale
        {65001, 1252u, u" (UTF-8, 1252)"},         {65001, 850u, u" (UTF-8, 850)"},
        {65001, std::nullopt, u" (UTF-8, 65001)"}, // the locale call failed
        {65001, 0u, u" (UTF-8, 65001)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodePageSuffix(c.codePage, c.locale), c.suffix) << c.codePage;
}

} // namespace
} // namespace Korvelin::App
