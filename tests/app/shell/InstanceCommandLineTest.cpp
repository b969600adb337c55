// The command lines of new instances: the new-instance line for each kind of
// encoding row and scheme, the cascade at the work area's edge, the position
// only past the document start, and one line per file of the multiple-file mode.
#include "app/core/shell/InstanceCommandLine.h"
#include "tests/app/NarrowText.h"

#include "tests/app/NarrowText.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

// Rectangles are left, top, right, bottom, while -pos takes left, top, width, height: 900 - 100
// and 650 - 50 give the 800,600 expected below. The work area is 40 pixels shorter than the
// monitor, so the two can be told apart.
InstanceFacts SampleFacts() {
    InstanceFacts facts;
    facts.identity = u"Korvelin Text Editor";
    facts.shellRecentList = true;
    facts.restored = {100, 50, 900, 650};
    facts.work = {0, 0, 1920, 1040};
    facts.monitor = {0, 0, 1920, 1080};
    facts.path = u"C:\\dir\\a.txt";
    facts.encodingRow = 6;
    facts.schemeId = 63003;
    facts.schemeName = u"C/C++ Source Code";
    return facts;
}

// Rows 0 and 2 to 7 have fixed switches, with 2 and 4 sharing one and 3 and 5 another. The other
// rows tried go by encodingName and write no switch when it is empty. Schemes 63000, 63025 and
// 63026 become -d, -x and -h whatever their name; others are passed by name, with inner quotes
// dropped so that they can't end the quoted argument early.
TEST(InstanceCommandLine, EncodingRowsAndSchemesHaveTheirSwitches) {
    struct Case {
        int row;
        std::u16string encodingName;
        int schemeId;
        std::u16string schemeName;
        std::string tail;
    } const cases[] = {
        {0, u"", 63000, u"Text File", " -ansi -d C:\\dir\\a.txt"},
        {2, u"", 63025, u"XML Document", " -utf16le -x C:\\dir\\a.txt"},
        {4, u"", 63026, u"Web Source Code", " -utf16le -h C:\\dir\\a.txt"},
        {3, u"", 63000, u"", " -utf16be -d C:\\dir\\a.txt"},
        {5, u"", 63000, u"", " -utf16be -d C:\\dir\\a.txt"},
        {6, u"", 63000, u"", " -utf8 -d C:\\dir\\a.txt"},
        {7, u"", 63000, u"", " -utf8sig -d C:\\dir\\a.txt"},
        {1, u"IBM437", 63009, u"Python Script", " -e \"IBM437\" -s \"Python Script\" C:\\dir\\a.txt"},
        {20, u"windows-1252", 63003, u"C/C++ \"Source\"", " -e \"windows-1252\" -s \"C/C++ Source\" C:\\dir\\a.txt"},
        {30, u"", 63003, u"C", " -s \"C\" C:\\dir\\a.txt"}, // an alias list without a comma names nothing
    };
    for (const Case &c : cases) {
        InstanceFacts facts = SampleFacts();
        facts.encodingRow = c.row;
        facts.encodingName = c.encodingName;
        facts.schemeId = c.schemeId;
        facts.schemeName = c.schemeName;
        // Without flags there is no -n and the restored position is used unshifted.
        EXPECT_EQ(Narrow(BuildInstanceArguments(facts, 0)),
                  "-appid=\"Korvelin Text Editor\" -sysmru=1 -pos 100,50,800,600,0" + c.tail)
            << c.row;
    }
}

TEST(InstanceCommandLine, PlacementPositionAndPath) {
    InstanceFacts facts = SampleFacts();
    facts.readOnly = true;
    // This turns on -G; the sample facts leave it at its default, and the lines built from them
    // above carry no -G.
    facts.pastDocumentStart = true;
    facts.caretLine = 12;
    facts.caretColumn = 5;
    // The inner quotes are dropped, and the path is then quoted as a whole because of its space.
    facts.path = u"C:\\my \"dir\"\\a b.txt";
    // Becomes the last number of -pos, 1 here and 0 in the sample.
    facts.maximized = true;
    facts.shellRecentList = false;
    EXPECT_EQ(Narrow(BuildInstanceArguments(facts, InstanceLineFlag::NewWindow)),
              "-appid=\"Korvelin Text Editor\" -sysmru=0 -n -pos 110,60,800,600,1 -ro -utf8 "
              "-s \"C/C++ Source Code\" -G 12,5 \"C:\\my dir\\a b.txt\"");
    // New Window: nothing of the document.
    EXPECT_EQ(Narrow(BuildInstanceArguments(facts, InstanceLineFlag::NewWindow | InstanceLineFlag::NoDocument)),
              "-appid=\"Korvelin Text Editor\" -sysmru=0 -n -pos 110,60,800,600,1");
    // Without a path the read-only, encoding, scheme and position switches go too, although the
    // facts still hold them. With no NewWindow flag the corner is back at 100,50 instead of
    // 110,60.
    facts.path.clear();
    EXPECT_EQ(Narrow(BuildInstanceArguments(facts, 0)),
              "-appid=\"Korvelin Text Editor\" -sysmru=0 -pos 100,50,800,600,1");
}

// A new window moves 10 pixels right and down. 1910 + 10 and 1030 + 10 just reach the work area's
// 1920 and 1040 and are allowed; one pixel more on either side sends the window to the monitor's
// corner with its size unchanged.
TEST(InstanceCommandLine, TheCascadeStartsAtTheMonitorCornerPastTheWorkArea) {
    struct Case {
        ScreenRect restored;
        std::string position;
    } const cases[] = {
        {{100, 50, 1910, 1030}, "110,60,1810,980"},  // exactly reaches the edges: still cascaded
        {{100, 50, 1911, 1030}, "-1920,0,1811,980"}, // past the right edge
        {{100, 50, 1910, 1031}, "-1920,0,1810,981"}, // past the bottom edge
    };
    for (const Case &c : cases) {
        InstanceFacts facts = SampleFacts();
        facts.restored = c.restored;
        // A left edge of -1920 differs from the work area's 0, which shows that the corner is
        // taken from the monitor.
        facts.monitor = {-1920, 0, 0, 1080};
        const std::string line = Narrow(BuildInstanceArguments(facts, InstanceLineFlag::NewWindow));
        EXPECT_NE(line.find("-pos " + c.position + ",0"), std::string::npos) << line;
    }
}

// The expected common part is the prefix without its trailing run of spaces, plus and minus signs,
// followed by two spaces. In "-n +" the leading minus stays because it isn't part of that run.
TEST(InstanceCommandLine, EachFileGetsItsOwnLine) {
    struct Case {
        std::u16string prefix;
        std::string common;
    } const cases[] = {
        {u"/e utf8 + ", "/e utf8  "},
        {u"/e utf8 +  -  ", "/e utf8  "},
        {u"+ ", "  "},
        {u"-n +", "-n  "},
    };
    for (const Case &c : cases) {
        // One path with a space and one without: the lines keep the order of the files, and just
        // the second path is quoted.
        const std::vector<std::u16string> lines = MultipleFileArguments(c.prefix, {u"C:\\a.txt", u"C:\\b c.txt"});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Narrow(lines[0]), c.common + " /n - C:\\a.txt") << Narrow(c.prefix);
        EXPECT_EQ(Narrow(lines[1]), c.common + " /n - \"C:\\b c.txt\"") << Narrow(c.prefix);
    }
}

} // namespace
} // namespace Korvelin::App
