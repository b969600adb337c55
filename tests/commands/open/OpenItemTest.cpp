/*
 * Drives OpenItemAtCaret on a fixture editor and checks what it would start, show or ask. The host
 * passed in answers path questions from a fixed map and turns each request to start or show
 * something into one line of text, so results compare as plain strings. The table test builds a
 * new editor and host for each row and sets the selection and the message answer before the call.
 * The last test calls the text helpers directly, without an editor.
 */
#include "commands/open/OpenItem.h"
#include "commands/open/ItemText.h"
#include "commands/shell/CommandStringIds.h"
#include "tests/commands/CommandFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// A file system of a few files and folders, a document in C:\docs, and a
// record of what would be started or shown.
class StandInOpenHost : public OpenItemHost {
public:
    // The path is recorded before the lookup, so a miss also shows up in probed. Slashes become
    // backslashes first: C:\docs\src/main.c finds the key C:\docs\src\main.c. The match is exact,
    // with case counting, and a miss gives nullopt.
    std::optional<ResolvedItem> Probe(std::u16string_view path) override {
        std::u16string normal(path);
        std::replace(normal.begin(), normal.end(), u'/', u'\\');
        probed.push_back(Narrow(normal));
        const auto found = items.find(Narrow(normal));
        if (found == items.end())
            return std::nullopt;
        return ResolvedItem{found->second, normal};
    }
    // No entry of items lies under C:\cwd, so Probe never finds a path completed here; the
    // relative items in the table resolve through DocumentFolder instead.
    std::u16string FullPath(std::u16string_view path) override { return u"C:\\cwd\\" + std::u16string(path); }
    std::u16string ExpandEnvironment(std::u16string_view text) override {
        std::u16string result(text);
        const std::u16string name = u"%WINDIR%";
        if (result.compare(0, name.size(), name) == 0)
            result.replace(0, name.size(), u"C:\\Windows");
        return result;
    }
    std::u16string DocumentFolder() override { return u"C:\\docs"; }
    bool HasScheme(std::u16string_view path) override {
        const std::string name = Narrow(path);
        // The size test keeps a bare extension such as .c from counting as a file with a scheme.
        // notes.xyz matches none of the three, so its row expects a start without the own-program
        // mark.
        for (const char *extension : {".c", ".md", ".ini"}) {
            if (name.size() > std::string(extension).size() && name.ends_with(extension))
                return true;
        }
        return false;
    }
    bool RunsCode(std::u16string_view path) override { return Narrow(path).ends_with(".exe"); }
    std::u16string OwnProgram() override { return u"C:\\Korvelin\\Korvelin.exe"; }
    bool IsHotspotStyle(int) override { return false; }
    void Start(const ProgramStart &start) override {
        started.push_back(Narrow(start.file) + " | " + Narrow(start.parameters) + " | " + Narrow(start.folder) +
                          (start.ownProgram ? " | own" : ""));
    }
    void ShowInFolder(std::u16string_view path, bool selectItem) override {
        started.push_back("show " + Narrow(path) + (selectItem ? " selected" : ""));
    }
    void BrowseFolder(std::u16string_view folder) override { started.push_back("browse " + Narrow(folder)); }

    // Probe hands the number back in ResolvedItem; pics, the one entry with 0x10, is the one shown
    // or browsed as a folder. The network file is present, so its row starts nothing because of
    // the answer, not because a lookup would miss.
    std::map<std::string, std::uint32_t> items = {
        {"C:\\docs\\src\\main.c", 0x20}, {"C:\\docs\\main.c", 0x20},         {"C:\\docs\\guide\\intro.md", 0x20},
        {"C:\\Windows\\win.ini", 0x20},  {"C:\\docs\\tool.exe", 0x20},       {"C:\\docs\\notes.xyz", 0x20},
        {"C:\\docs\\pics", 0x10},        {"\\\\server\\share\\a.txt", 0x20},
    };
    std::vector<std::string> probed;
    std::vector<std::string> started;
};

struct OpenCase {
    const char *line; // "}" marks the caret, "{" an anchor
    OpenMode mode;
    int answer;          // to any question
    const char *started; // what was started or shown; empty: nothing
    unsigned asked;      // the question asked, 0 for none
};

TEST(OpenItemAtCaret, ItemRulesAndDecisions) {
    constexpr OpenMode Open = OpenMode::Open;
    constexpr int Yes = MessageAnswer::Yes;
    constexpr int No = 7;
    const OpenCase cases[] = {
        {"at src/main.c:1}20:7 now", Open, No,
         "C:\\Korvelin\\Korvelin.exe | -g 120,7 \"C:\\docs\\src\\main.c\" | C:\\docs\\src | own", 0},
        {"src/main.c(1}20)", Open, No,
         "C:\\Korvelin\\Korvelin.exe | -g 120, \"C:\\docs\\src\\main.c\" | C:\\docs\\src | own", 0},
        {"src/main.c:}120", Open, No, "C:\\Korvelin\\Korvelin.exe | -g 120, \"C:\\docs\\main.c\" | C:\\docs | own", 0},
        {"see http://x.org/a}.", Open, No, "http://x.org/a |  | ", 0},
        {"(see http://x.org/}a)", Open, No, "http://x.org/a |  | ", 0},
        {"https://x.org/wiki/Foo_(b}ar)", Open, No, "https://x.org/wiki/Foo_(bar) |  | ", 0},
        {"write me@exam}ple.org", Open, No, "mailto:me@example.org |  | ", 0},
        {"www.exa}mple.org", Open, No, "http://www.example.org |  | ", 0},
        {"//exa}mple.org/x", Open, No, "http://example.org/x |  | ", 0},
        {"%WINDIR%\\win}.ini", Open, No, "C:\\Korvelin\\Korvelin.exe | \"C:\\Windows\\win.ini\" | C:\\Windows | own",
         0},
        {"see [docs](guide/in}tro.md) here", Open, No,
         "C:\\Korvelin\\Korvelin.exe | \"C:\\docs\\guide\\intro.md\" | C:\\docs\\guide | own", 0},
        {"notes}.xyz", Open, No, "C:\\docs\\notes.xyz |  | ", 0}, // no scheme: its own program
        {"tool}.exe", Open, No, "", IDS_MSG_START_PROGRAM_FILE},  // runs code: asked, No
        {"tool}.exe", Open, Yes, "C:\\docs\\tool.exe |  | ", IDS_MSG_START_PROGRAM_FILE},
        {"ftp://x}.org/f", Open, No, "", IDS_MSG_OPEN_OTHER_LINK},
        {"ftp://x}.org/f", Open, Yes, "ftp://x.org/f |  | ", IDS_MSG_OPEN_OTHER_LINK},
        {"file:///C:/docs/m}ain.c", Open, No, "C:\\Korvelin\\Korvelin.exe | \"C:\\docs\\main.c\" | C:\\docs | own", 0},
        {"\\\\server\\share\\a}.txt", Open, No, "", IDS_MSG_OPEN_NETWORK_PATH},
        {"pi}cs", Open, No, "show C:\\docs\\pics", 0},
        {"src/ma}in.c", OpenMode::ContainingFolder, No, "show C:\\docs\\src\\main.c selected", 0},
        {"{\"src/main.c\"}", Open, No, "C:\\Korvelin\\Korvelin.exe | \"C:\\docs\\src\\main.c\" | C:\\docs\\src | own",
         0},
    };
    for (const OpenCase &c : cases) {
        std::string text;
        std::intptr_t caret = 0;
        std::intptr_t anchor = -1;
        // The marks are left out of the text, so the positions count the bytes the editor gets:
        // src/main.c(1}20) gives src/main.c(120) with the caret at 12.
        for (const char *p = c.line; *p; p++) {
            if (*p == '}')
                caret = static_cast<std::intptr_t>(text.size());
            else if (*p == '{')
                anchor = static_cast<std::intptr_t>(text.size());
            else
                text += *p;
        }
        CommandFixture fixture(text);
        // Without an anchor mark both ends are the caret, an empty selection. The quoted row
        // selects from 0 to 12, quotation marks included.
        fixture.Select(anchor < 0 ? caret : anchor, caret);
        fixture.standIns.messages.answer = c.answer;
        StandInOpenHost host;
        OpenItemAtCaret(fixture.shell, c.mode, host);
        // Comparing whole lists also catches a second start. An empty expectation must become an
        // empty list, not a list with one empty string.
        EXPECT_EQ(host.started, c.started[0] ? std::vector<std::string>{c.started} : std::vector<std::string>{})
            << c.line;
        EXPECT_EQ(fixture.standIns.messages.Ids(), c.asked ? std::vector<unsigned>{c.asked} : std::vector<unsigned>{})
            << c.line;
        if (c.asked == IDS_MSG_OPEN_NETWORK_PATH) {
            // rfind from position 0 gives 0 only when the path begins with two backslashes. The
            // row answers No, so such a path must not have reached Probe at all.
            for (const std::string &path : host.probed)
                EXPECT_NE(path.rfind("\\\\", 0), 0u) << "probed before the answer: " << path;
        }
    }
}

TEST(OpenItemAtCaret, FolderWithTheBrowserSetting) {
    CommandFixture fixture("pics");
    // The table expects the same folder to be shown through ShowInFolder; with this number at 1 it
    // goes to BrowseFolder.
    fixture.standIns.settings.numbers[u"OpenFolderWithBrolvane"] = 1;
    StandInOpenHost host;
    OpenItemAtCaret(fixture.shell, OpenMode::Open, host);
    EXPECT_EQ(host.started, std::vector<std::string>{"browse C:\\docs\\pics"});
}

// The fragment's metacharacters are escaped: "." matches only a full stop,
// parentheses and brackets are themselves, whatever follows "#".
TEST(OpenItemAtCaret, AnchorsFindTheNamedElement) {
    // The second line differs from the fragment only in the X where the fragment has a full stop,
    // and it comes before the id, so a dot left as a wildcard could select it instead.
    const std::string page = "<a href=\"#s.2(x)[y]\">go</a>\n<a name=\"sX2(x)[y]\">\n<p id='s.2(x)[y]'>\n";
    CommandFixture fixture(page);
    // Position 11 lies between the s and the full stop, inside the fragment.
    fixture.Select(11, 11);
    StandInOpenHost host;
    OpenItemAtCaret(fixture.shell, OpenMode::Open, host);
    EXPECT_TRUE(host.started.empty());
    const auto idAt = static_cast<std::intptr_t>(page.find("id="));
    EXPECT_EQ(fixture.Anchor(), idAt);
    EXPECT_EQ(fixture.Caret(), static_cast<std::intptr_t>(page.find(">", idAt)));
}

TEST(ItemText, TrimAndSuffixes) {
    EXPECT_EQ(TrimItemText(u" \t'<a:b>';,"), u"a:b");
    struct SuffixCase {
        const char16_t *text;
        const char16_t *after; // the text as cut at once
        const char16_t *line;
        const char16_t *column;
        std::size_t cut;
    };
    // The call may leave part of the suffix in the text: f.c:12 stays whole and f.c,12,5 keeps
    // ,12, though line and column are already read. In each row the cut position is 3, the length
    // of f.c, where the whole suffix begins.
    const SuffixCase cases[] = {
        {u"f.c:12:5", u"f.c", u"12", u"5", 3},    {u"f.c(12)", u"f.c(12)", u"12", u"", 3},
        {u"f.c,12,5", u"f.c,12", u"12", u"5", 3}, {u"f.c:12", u"f.c:12", u"12", u"", 3},
        {u"f.c,12", u"f.c", u"12", u"", 3},       {u"f.c:12.", u"f.c:12", u"12", u"", 3},
    };
    for (const SuffixCase &c : cases) {
        std::u16string text = c.text;
        const std::optional<LineSuffix> suffix = TakeLineSuffix(text);
        ASSERT_TRUE(suffix.has_value()) << Narrow(c.text);
        EXPECT_EQ(text, c.after) << Narrow(c.text);
        EXPECT_EQ(suffix->line, c.line) << Narrow(c.text);
        EXPECT_EQ(suffix->column, c.column) << Narrow(c.text);
        EXPECT_EQ(suffix->cutPosition, c.cut) << Narrow(c.text);
    }
    std::u16string plain = u"f.c";
    EXPECT_FALSE(TakeLineSuffix(plain).has_value());
    EXPECT_EQ(AnchorExpression(u"id", u"a.b$"), u"id\\s*=\\s*[\"']?a\\.b\\$[\"']?");
}

} // namespace
} // namespace Korvelin::CommandsTest
