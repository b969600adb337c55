// The ini text the scheme engine and the settings share.
#include "common/IniDocument.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvelin;

// Section names compare as file names do: beyond ASCII too, as the recent
// lists compare their paths.
TEST(IniDocument, SectionNamesIgnoreCaseBeyondAscii) {
    const IniDocument ini(u"[Ärger]\r\nkey=1\r\n[ΣΟΦΙΑ]\r\nother=2\r\n");
    EXPECT_EQ(ini.Section(u"ärger"), (IniLines{u"key=1"}));
    EXPECT_EQ(ini.Section(u"σοφια"), (IniLines{u"other=2"}));
    EXPECT_EQ(ini.Section(u"Arger"), std::nullopt);

    IniDocument edited(u"[Ärger]\r\nkey=1\r\n");
    edited.ReplaceSection(u"ÄRGER", {u"key=2"});
    EXPECT_EQ(edited.Section(u"ärger"), (IniLines{u"key=2"}));
    EXPECT_EQ(edited.Text().find(u"key=1"), std::u16string::npos);
}

} // namespace
