#include "app/core/commandline/ActionTemplate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Korvelin::App {
namespace {

// Expands only %HOME% (to "C:\Users\me"), as the system would.
std::u16string ExpandHome(std::u16string_view text) {
    std::u16string result(text);
    const std::u16string name = u"%HOME%";
    for (std::size_t at = result.find(name); at != std::u16string::npos; at = result.find(name, at))
        result.replace(at, name.size(), u"C:\\Users\\me");
    return result;
}

TEST(ActionTemplate, SplitsThenSubstitutesOnlyTheSelection) {
    struct TemplateCase {
        const char16_t *pattern;
        const char16_t *selection; // URL-encoded already
        const char16_t *program;
        const char16_t *parameters;
    };
    const TemplateCase cases[] = {
        {u"https://search.example/?q=%s", u"a%20b", u"https://search.example/?q=a%20b", u""},
        {u"\"C:\\Tools\\my tool.exe\" -x %s", u"a%20b", u"C:\\Tools\\my tool.exe", u"-x a%20b"},
        // Not a printf format: %d stays, %% is one %.
        {u"tool %d %% %s", u"x", u"tool", u"%d % x"},
        // The selection's quotes, blanks and %PATH% arrive encoded and stay one argument, unexpanded.
        {u"tool %s", u"%22a%20b%22%20%25PATH%25", u"tool", u"%22a%20b%22%20%25PATH%25"},
        // The template's own variables are expanded before the selection goes in.
        {u"%HOME%\\bin\\tool.exe --in %HOME% %s", u"%25HOME%25", u"C:\\Users\\me\\bin\\tool.exe",
         u"--in C:\\Users\\me %25HOME%25"},
    };
    for (const TemplateCase &c : cases) {
        const std::optional<ActionCommandLine> line = ExpandActionTemplate(c.pattern, c.selection, ExpandHome);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->program, c.program);
        EXPECT_EQ(line->parameters, c.parameters);
    }
}

TEST(ActionTemplate, LongSelectionsAreNotCutButTheSystemLimitHolds) {
    const std::u16string long2000(2000, u'a');
    const std::optional<ActionCommandLine> line = ExpandActionTemplate(u"tool %s", long2000, ExpandHome);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->parameters, long2000);
    EXPECT_FALSE(ExpandActionTemplate(u"tool %s", std::u16string(CommandLineLimit, u'a'), ExpandHome).has_value());
    EXPECT_FALSE(ExpandActionTemplate(u"   ", u"x", ExpandHome).has_value());
}

} // namespace
} // namespace Korvelin::App
