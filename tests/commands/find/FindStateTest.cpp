// Preparing the find state: conversion, transformation, wildcards, the
// match case added for texts without case, the clipboard replacement, the
// staleness bits and the settings words.
#include <gtest/gtest.h>

#include "commands/find/FindState.h"
#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::CommandsTest {
namespace {

FindState StateFor(std::u16string text, std::uint32_t flags = 0, std::uint32_t options = 0) {
    FindState state;
    state.SetFindText(std::move(text));
    state.searchFlags = flags;
    state.findOptions = options;
    return state;
}

TEST(FindStateTest, PreparedTextsAndFlags) {
    struct Case {
        const char *name;
        std::u16string text;
        std::uint32_t flags;
        std::uint32_t options;
        std::string bytes;
        std::uint32_t effective;
    };
    // Wildcards become an expression, so "a*b?.c" turns into "a.*b.\.c" and Regex is added. Match
    // case is added only when the text is no expression and holds no character with case: "12-34"
    // and the literal "\12" get it, "a1" does not. "\x41" is judged after its transformation to
    // "A", a letter, so its flags stay 0.
    const Case cases[] = {
        {"wildcards", u"a*b?.c", 0, FindOption::Wildcard, "a.*b.\\.c", SearchFlag::Regex},
        {"wildcard parentheses stay", u"(a)*", 0, FindOption::Wildcard, "(a).*", SearchFlag::Regex},
        {"hex escape", u"\\x41", 0, FindOption::TransformBackslashes, "A", 0},
        {"unit escape", u"\\u00E9", 0, FindOption::TransformBackslashes, "\xC3\xA9", 0},
        {"digits get match case", u"12-34", 0, 0, "12-34", SearchFlag::MatchCase},
        {"letters do not", u"a1", 0, 0, "a1", 0},
        {"e-acute does not", u"\u00E9", 0, 0, "\xC3\xA9", 0},
        {"an expression does not", u"[0-9]", SearchFlag::Regex, 0, "[0-9]", SearchFlag::Regex},
        {"escapes untouched without the option", u"\\12", 0, 0, "\\12", SearchFlag::MatchCase},
    };
    for (const Case &c : cases) {
        CommandFixture f("text");
        FindState state = StateFor(c.text, c.flags, c.options);
        // A failed assertion ends the test here, so bytes and flags are not compared on a state
        // that was never prepared.
        ASSERT_TRUE(state.Prepare(FindStatus::ForSearch, f.shell)) << c.name;
        EXPECT_EQ(state.findBytes, c.bytes) << c.name;
        EXPECT_EQ(state.effectiveFlags, c.effective) << c.name;
        EXPECT_EQ(state.status & FindStatus::FindStale, 0u) << c.name;
        // The status keeps, above KeyShift, the key the bytes were converted under. A later
        // comparison with ConversionKey() can then tell whether the options have moved on.
        EXPECT_EQ(state.status >> FindStatus::KeyShift, state.ConversionKey()) << c.name;
    }
}

TEST(FindStateTest, NothingToSearchShowsNotFound) {
    CommandFixture f("text");
    FindState empty = StateFor(u"");
    EXPECT_FALSE(empty.Prepare(FindStatus::ForSearch, f.shell));
    EXPECT_EQ(empty.status & FindStatus::FindSet, 0u);
    // The text is not empty, yet code page 0 cannot hold U+4E00, so no bytes come out and Prepare
    // fails just as for an empty text.
    FindState unconvertible = StateFor(u"\u4E00"); // not in the single-byte page
    CommandFixture single("text", 0);
    EXPECT_FALSE(unconvertible.Prepare(FindStatus::ForSearch, single.shell));
    // Comparing the whole list also proves that the message was shown exactly once for the failed
    // call.
    EXPECT_EQ(f.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_NOT_FOUND});
    EXPECT_EQ(f.standIns.messages.shown[0].key, u"MsgNotFound");
    EXPECT_EQ(single.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_NOT_FOUND});
}

TEST(FindStateTest, ReplaceTextsAndTheClipboardMarker) {
    struct Case {
        const char *name;
        std::u16string replace;
        std::uint32_t flags;
        std::string bytes;
        unsigned message;
        bool fromClipboard;
    };
    // The marker counts only as the entire text "^c": another case or a trailing blank makes it
    // ordinary replacement text. The Regex search flag selects the message that expands "\1" as a
    // group, while the bytes themselves stay as typed.
    const Case cases[] = {
        {"plain", u"new", 0, "new", Tessera::ECM_REPLACE_TARGET, false},
        {"pattern for an expression", u"\\1", SearchFlag::Regex, "\\1", Tessera::ECM_REPLACE_TARGET_REGEX, false},
        {"clipboard marker", u"^c", 0, "one\r\ntwo", Tessera::ECM_REPLACE_TARGET, true},
        {"upper case is a text", u"^C", 0, "^C", Tessera::ECM_REPLACE_TARGET, false},
        {"marker and a blank is a text", u"^c ", 0, "^c ", Tessera::ECM_REPLACE_TARGET, false},
    };
    for (const Case &c : cases) {
        CommandFixture f("text");
        // Mode 0 is CR LF. Clipboard line ends are converted to the document's, so "one\ntwo" is
        // expected as "one\r\ntwo"; without a fixed mode that row would depend on the editor's
        // default.
        f.editor.Call(Tessera::ECM_SET_EOL_MODE, 0);
        f.standIns.clipboard.text = u"one\ntwo";
        FindState state = StateFor(u"x", c.flags);
        state.replaceText = c.replace;
        ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell)) << c.name;
        EXPECT_EQ(state.replaceBytes, c.bytes) << c.name;
        EXPECT_EQ(state.replaceMessage, c.message) << c.name;
        EXPECT_EQ((state.status & FindStatus::ReplaceClipboard) != 0, c.fromClipboard) << c.name;
    }
}

TEST(FindStateTest, ClipboardReadAgainAtEveryReplacement) {
    CommandFixture f("text");
    FindState state = StateFor(u"x");
    state.replaceText = u"^c";
    f.standIns.clipboard.text = u"first";
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    // Nothing marks the state stale here. The second Prepare must still fetch the new text, since
    // clipboard contents change without the state hearing of it.
    f.standIns.clipboard.text = u"second";
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    EXPECT_EQ(state.replaceBytes, "second");
    // An absent clipboard text is not a failure: Prepare still returns true and the bytes left
    // from "second" must be cleared.
    f.standIns.clipboard.text.reset();
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    EXPECT_EQ(state.replaceBytes, "") << "no text on the clipboard replaces with nothing";
}

TEST(FindStateTest, AnchoredOnlyForAnExpressionStartingWithCaret) {
    CommandFixture f("text");
    FindState anchored = StateFor(u"^x", SearchFlag::Regex);
    ASSERT_TRUE(anchored.Prepare(FindStatus::ForReplace, f.shell));
    EXPECT_NE(anchored.status & FindStatus::Anchored, 0u);
    // The same "^x" without Regex is searched literally, so the caret is a character and anchors
    // nothing.
    FindState plain = StateFor(u"^x");
    ASSERT_TRUE(plain.Prepare(FindStatus::ForReplace, f.shell));
    EXPECT_EQ(plain.status & FindStatus::Anchored, 0u);
}

TEST(FindStateTest, ConvertedAgainAfterCodePageOrKeyChange) {
    CommandFixture f("text");
    FindState state = StateFor(u"\u00E9");
    ASSERT_TRUE(state.Prepare(FindStatus::ForSearch, f.shell));
    EXPECT_EQ(state.findBytes, "\xC3\xA9");
    // Changing the editor's page alone leaves the UTF-8 bytes C3 A9 in place. The state relies on
    // CodePageChanged() being called before the next Prepare, which then yields the single byte
    // E9.
    f.editor.Call(Tessera::ECM_SET_CODE_PAGE, 0);
    ASSERT_TRUE(state.Prepare(FindStatus::ForSearch, f.shell));
    EXPECT_EQ(state.findBytes, "\xC3\xA9") << "nothing stale yet";
    state.CodePageChanged();
    ASSERT_TRUE(state.Prepare(FindStatus::ForSearch, f.shell));
    EXPECT_EQ(state.findBytes, "\xE9");

    // Wildcard changes how the text is converted and is therefore part of the key, so the
    // comparison sets FindStale. Prepare for a replacement converts again and stores the new key,
    // which lets the following NoWrap change show that options outside the key leave the bytes
    // valid.
    state.findOptions |= FindOption::Wildcard;
    state.MarkStaleIfKeyChanged();
    EXPECT_NE(state.status & FindStatus::FindStale, 0u);
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    state.findOptions |= FindOption::NoWrap; // outside the key
    state.MarkStaleIfKeyChanged();
    EXPECT_EQ(state.status & FindStatus::FindStale, 0u);
}

TEST(FindStateTest, SettingsWords) {
    FindState state;
    state.TakeSettings(2, 0);
    EXPECT_EQ(state.dialogOptions, FindDialogOption::Default);
    EXPECT_EQ(state.findOptions, 0u);
    EXPECT_EQ(state.searchFlags, 0u);
    // Close-find and don't-wrap in the option word; wildcard and the
    // transformation with match case and an expression in the flag word.
    state.TakeSettings((0x5 << 4) | 0x9, (0x18 << 10) | 0x24);
    EXPECT_EQ(state.dialogOptions, 0x9u);
    // The find options are gathered from both words: 0x5 from bits 4 and up of the option word,
    // and 0x18 from the flag word shifted down by 10, together 0x1D.
    EXPECT_EQ(state.findOptions, 0x1Du);
    EXPECT_EQ(state.searchFlags, 0x24u);
    EXPECT_EQ(state.FindReplaceOptionValue(), (0x5 << 4) | 0x9);
    // Only the upper part goes back into the flag word: 0x1D << 10 is 0x7400, the mask leaves
    // 0x6000, and with the search flags this gives 0x6024, the word that was taken. The 0x5 part
    // returns through the option word above.
    EXPECT_EQ(state.FindReplaceFlagValue(), (0x1D << 10 & 0xE000) | 0x24);
}

} // namespace
} // namespace Korvelin::CommandsTest
