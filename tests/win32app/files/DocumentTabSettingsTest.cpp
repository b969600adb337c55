// The tab settings a file gives, by its variables or through the indentation
// detection, are the ones Tab, Indent and Untabify write with once it is
// opened, after a switch to another tab and back, and after a reload; a file
// that gives none keeps the global ones, and so does a diff.
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

enum class Step {
    TabAtFirstLineEnd, // Ctrl+Home, End, Tab
    IndentAll,         // Select All, Indent
    UntabifyAll,       // Select All, Untabify Selection
};

class DocumentTabSettingsTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        InstallProgramInterface();
        OpenWindow(L"KorvelinDocumentTabSettingsMain");
    }

    void Command(int id) const { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    std::wstring Put(const std::wstring &name, const std::string &bytes) {
        const std::wstring path = folder.File(name);
        PutFile(path, bytes);
        return path;
    }

    // The text the step leaves; the document is then put back as it was read.
    std::string TextAfter(Step step) const {
        switch (step) {
        case Step::TabAtFirstLineEnd:
            Edit().Call(ECM_DOCUMENT_START);
            Edit().Call(ECM_LINE_END);
            Edit().Call(ECM_TAB);
            break;
        case Step::IndentAll:
            Command(CMD_EDIT_SELECT_ALL);
            Command(CMD_EDIT_SELECTION_INDENT);
            break;
        case Step::UntabifyAll:
            Command(CMD_EDIT_SELECT_ALL);
            Command(CMD_EDIT_CONVERT_UNTABIFY_SELECTION);
            break;
        }
        const std::string text = Text();
        while (Edit().Call(ECM_CAN_UNDO) != 0)
            Edit().Call(ECM_UNDO);
        Edit().Call(ECM_SET_SAVE_POINT);
        CurrentDocument().modified = false;
        return text;
    }
};

constexpr char ModeLine[] = "-*- tab-width: 8; indent-tabs-mode: nil -*-\n";
constexpr char Spaces8[] = "        ";

TEST_F(DocumentTabSettingsTest, TheFilesOwnSettingsWriteOnOpenAndAfterATabSwitch) {
    struct Case {
        const char *what;
        const wchar_t *name;
        std::string bytes;
        bool detect;
        Step step;
        std::string written;
    };
    const std::string indented = "    b\r\n        c\r\n    d\r\n";
    const Case cases[] = {
        {"detected: four spaces", L"ind.txt", "a\r\n" + indented, true, Step::TabAtFirstLineEnd, "a   \r\n" + indented},
        {"a mode line with width and spaces", L"untabify.txt", std::string(ModeLine) + "\tx\n", false,
         Step::UntabifyAll, ModeLine + std::string(Spaces8) + "x\n"},
        {"the same, indented", L"indent.txt", std::string(ModeLine) + "x\n", false, Step::IndentAll,
         Spaces8 + std::string(ModeLine) + Spaces8 + "x\n"},
        {"the same with detection on", L"indent-detected.txt", std::string(ModeLine) + "x\n", true, Step::IndentAll,
         Spaces8 + std::string(ModeLine) + Spaces8 + "x\n"},
        {"keys in another order with an offset", L"order.txt",
         "-*- indent-tabs-mode: nil; c-basic-offset: 8; tab-width: 8 -*-\n\tx\n", false, Step::UntabifyAll,
         "-*- indent-tabs-mode: nil; c-basic-offset: 8; tab-width: 8 -*-\n" + std::string(Spaces8) + "x\n"},
        {"a mode naming another scheme", L"moded.c",
         "/* -*- mode: text; tab-width: 8; indent-tabs-mode: nil -*- */\n\tx\n", false, Step::UntabifyAll,
         "/* -*- mode: text; tab-width: 8; indent-tabs-mode: nil -*- */\n" + std::string(Spaces8) + "x\n"},
        {"a named width under detected tabs", L"width.txt", "-*- tab-width: 8 -*-\n\tx\n\t\ty\n\tz\n", true,
         Step::UntabifyAll,
         "-*- tab-width: 8 -*-\n" + std::string(Spaces8) + "x\n" + Spaces8 + Spaces8 + "y\n" + Spaces8 + "z\n"},
        {"nothing given: the global tab", L"plain.txt", "plain\ntext\n", true, Step::TabAtFirstLineEnd,
         "plain\t\ntext\n"},
        {"a diff's lines give nothing", L"change.diff", "--- a\n+++ b\n@@ -1 +1 @@\n same\n-old\n+new\n same\n", true,
         Step::TabAtFirstLineEnd, "--- a\t\n+++ b\n@@ -1 +1 @@\n same\n-old\n+new\n same\n"},
    };
    // Another file with settings of its own, opened in a tab beside each.
    const std::string other = "-*- tab-width: 2; indent-tabs-mode: t -*-\n";
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Process().settings.SetFlag(Setting::DetectIndentation, c.detect);
        ASSERT_TRUE(OpenFile(0, Put(c.name, c.bytes).c_str()));
        const int tab = TheMainWindow().Tabs().Active();
        EXPECT_EQ(TextAfter(c.step), c.written) << "opened";

        ASSERT_TRUE(OpenFile(0, Put(L"other" + std::to_wstring(index++) + L".txt", other + "\tx\n").c_str()));
        ASSERT_NE(TheMainWindow().Tabs().Active(), tab);
        EXPECT_EQ(TextAfter(Step::UntabifyAll), other + "  x\n") << "the other file's own";
        ASSERT_TRUE(TheMainWindow().Tabs().SwitchTo(tab));
        EXPECT_EQ(TextAfter(c.step), c.written) << "back in its tab";
    }
}

// A reload reads the file's settings again: those it gives now are the ones in force.
TEST_F(DocumentTabSettingsTest, AReloadTakesTheSettingsTheFileGivesNow) {
    Process().settings.SetFlag(Setting::DetectIndentation, false);
    const std::wstring path = Put(L"changing.txt", "x\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_EQ(TextAfter(Step::IndentAll), "\tx\n");

    PutFile(path, std::string(ModeLine) + "x\n");
    Command(CMD_FILE_REVERT);
    ASSERT_EQ(Text(), std::string(ModeLine) + "x\n");
    EXPECT_EQ(TextAfter(Step::IndentAll), Spaces8 + std::string(ModeLine) + Spaces8 + "x\n");

    PutFile(path, "\tx\n");
    Command(CMD_FILE_REVERT);
    ASSERT_EQ(Text(), "\tx\n");
    EXPECT_EQ(TextAfter(Step::UntabifyAll), "    x\n") << "the global width again";
}

} // namespace
} // namespace Korvelin::App
