// The CSV option word and its dialog, delimiter detection, and the per-scheme
// style class sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "SchemeTestSupport.h"
#include "schemes/classes/StyleClassSets.h"
#include "schemes/csv/CsvOptions.h"

namespace KorvelinTests {
namespace {

TEST(CsvOptions, DialogReadsAndWritesTheWord) {
    // The first conversion unpacks a word into the dialog's fields, and the same choice is then
    // altered and packed again.
    CsvDialogChoice choice = CsvChoiceFromOptions(CsvOption::TabSeparated);
    EXPECT_EQ(choice.delimiter, CsvDialogChoice::Delimiter::Tab);
    EXPECT_EQ(choice.qualifier, CsvDialogChoice::Qualifier::DoubleQuote);
    EXPECT_FALSE(choice.escapeWithBackslash);

    choice.qualifier = CsvDialogChoice::Qualifier::None;
    choice.escapeWithBackslash = false;
    // The low byte keeps the tab, 0x09. The bit 0x8000 is set although the choice says false, and
    // no quote character appears in the word.
    EXPECT_EQ(CsvOptionsFromChoice(choice, u""), 0x8009u); // no qualifier always escapes

    choice = CsvChoiceFromOptions(CsvOption::Default);
    choice.delimiter = CsvDialogChoice::Delimiter::Other;
    // Masking with 0xFF leaves the delimiter byte. Of "ab" just the first character counts, and an
    // empty or blank entry falls back to the comma.
    EXPECT_EQ(CsvOptionsFromChoice(choice, u"ab") & 0xFF, static_cast<std::uint32_t>('a'));
    EXPECT_EQ(CsvOptionsFromChoice(choice, u"") & 0xFF, static_cast<std::uint32_t>(','));
    EXPECT_EQ(CsvOptionsFromChoice(choice, u" ") & 0xFF, static_cast<std::uint32_t>(','));
    // Unpacking and packing without a change must give the same word, or confirming the dialog
    // untouched would alter the options.
    EXPECT_EQ(CsvOptionsFromChoice(CsvChoiceFromOptions(CsvOption::Default), u""), CsvOption::Default);

    // Split up, the word is 0x3B for ';', 0x27 for the single quote and 0x10000 for merging
    // delimiters.
    choice = CsvChoiceFromOptions(0x1273B); // ';', single quote, merge delimiters
    EXPECT_EQ(choice.delimiter, CsvDialogChoice::Delimiter::Semicolon);
    EXPECT_EQ(choice.qualifier, CsvDialogChoice::Qualifier::SingleQuote);
    EXPECT_TRUE(choice.mergeDelimiters);
    choice = CsvChoiceFromOptions(0x2223); // '#' has no button of its own
    EXPECT_EQ(choice.delimiter, CsvDialogChoice::Delimiter::Other);
    EXPECT_EQ(choice.otherCharacter, u'#');
}

TEST(CsvOptions, DelimiterDetection) {
    struct Case {
        std::string_view text;
        // nullopt means that no candidate character was found, which differs from falling back to
        // a default delimiter.
        std::optional<char> delimiter;
    };
    // Two lines are weighed. In the second row ',' and ';' occur once in each line, and ';' comes
    // first in the order. In the sixth, seven commas in one line outweigh a single semicolon in
    // the other. In the last, the five commas of the third line do not count.
    const Case cases[] = {
        {"a;b;c\n1;2;3\n", ';'},
        {"a,b;c\n1,2;3\n", ';'}, // equal m: the first in order wins
        {"a,b,c,d\r\n1,2,3,4\r\n", ','},
        {"a\tb\n1\t2\n", '\t'},
        {"a|b|c\n1|2\n", '|'},
        {"a,b,c,d,e,f,g,h\n1;2\n", ','}, // no candidate in both lines: the largest total
        {"plain text\nmore text\n", std::nullopt},
        {"a;b\n1;2\nx,y,z,w,v,u\n", ';'}, // the third line is not read
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetectCsvDelimiter(c.text), c.delimiter) << c.text;
}

TEST(StyleClassSets, WordCharactersAndPrefixesPerScheme) {
    SchemeTable table;
    // The sub-scheme defaults to 0. Passing one matters where it changes the sets, as for the
    // property list below.
    const auto sets = [&table](BuiltinScheme which, int sub = 0) {
        return BuildStyleClassSets(table.Builtin(which), which, sub);
    };
    const StyleClassSets text = sets(BuiltinTextFile);
    EXPECT_TRUE(text.wordCharacters['-']);
    EXPECT_TRUE(text.wordCharacters['.']);
    EXPECT_EQ(text.extraWords, ExtraCompletionWords::None);

    const StyleClassSets cpp = sets(BuiltinCppSource);
    EXPECT_TRUE(cpp.wordCharacters[':']);
    EXPECT_FALSE(cpp.wordCharacters['-']);
    // The count rules out further letters: with three in total and L, U and u present, no other
    // can be set.
    EXPECT_EQ(cpp.stringPrefixLetters.count(), 3u);
    EXPECT_TRUE(cpp.stringPrefixLetters['L'] && cpp.stringPrefixLetters['U'] && cpp.stringPrefixLetters['u']);
    // These sets are indexed by style number, and the false one at 7 shows that neighbouring
    // styles are not swept in.
    EXPECT_TRUE(cpp.commentStyles[1] && cpp.commentStyles[6] && !cpp.commentStyles[7]);
    EXPECT_TRUE(cpp.stringStyles[13] && cpp.stringStyles[17]);
    EXPECT_EQ(cpp.extraWords, ExtraCompletionWords::CppDocCommentTags);

    const StyleClassSets python = sets(BuiltinPythonScript);
    EXPECT_EQ(python.stringPrefixLetters.count(), 10u);
    // The ten letters match the count above, so the set holds both cases of B, F, R, T and U and
    // nothing else.
    for (const char c : std::string_view("BFRTUbfrtu"))
        EXPECT_TRUE(python.stringPrefixLetters[static_cast<unsigned char>(c)]);

    const StyleClassSets markdown = sets(BuiltinMarkdown);
    EXPECT_TRUE(markdown.textStyles[0]);
    // The whole range from 32 to 127 is checked, and 128 right after it, to catch an upper bound
    // that is off by one.
    for (int style = 32; style <= 127; style++)
        EXPECT_TRUE(markdown.textStyles[static_cast<std::size_t>(style)]);
    EXPECT_FALSE(markdown.textStyles[128]);

    EXPECT_EQ(sets(BuiltinXmlDocument, 40733).extraWords, ExtraCompletionWords::PropertyList);
    EXPECT_EQ(ExtraCompletionWordList(ExtraCompletionWords::PropertyList),
              "plist array data date dict key real integer string");
}

// Completion after "@" or a backslash in a doc comment matches the word typed after
// the trigger, so the documentation-comment commands are bare names.
TEST(StyleClassSets, CppDocCommentWordsAreBareCommandNames) {
    const std::string_view list = ExtraCompletionWordList(ExtraCompletionWords::CppDocCommentTags);
    // The message prints the first 60 characters, enough to show what stands there instead.
    EXPECT_TRUE(list.starts_with("a addindex addtogroup anchor arg attention ")) << list.substr(0, 60);
    // Offending words are gathered rather than checked singly, so a failure prints them all at
    // once.
    std::string marked;
    for (std::size_t start = 0; start < list.size();) {
        // At the last word find returns npos, which min turns into the list's size. The next start
        // is then past the end and the loop stops.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (list[start] == '@' || list[start] == '\\')
            marked += std::string(list.substr(start, end - start)) + " ";
        start = end + 1;
    }
    EXPECT_EQ(marked, "");
    // With a space at both ends, the first and last words can be matched as whole words too. The
    // spaces also keep " param " from being found inside "tparam".
    const std::string framed = " " + std::string(list) + " ";
    for (const char *word : {" brief ", " param ", " return ", " tparam ", " todo ", " warning "})
        EXPECT_NE(framed.find(word), std::string::npos) << word;
}

TEST(StyleClassSets, DefaultWordCharactersAreIdentifierBytes) {
    const ByteSet set = DefaultWordCharacters();
    // Bytes from 128 up occur in the multi-byte characters of UTF-8, so counting them as word
    // characters keeps such letters inside a word. 127 is a control character and stays out.
    EXPECT_TRUE(set['_'] && set['a'] && set['Z'] && set['0'] && set[128] && set[255]);
    EXPECT_FALSE(set['.'] || set['-'] || set[' '] || set[127]);
}

} // namespace
} // namespace KorvelinTests
