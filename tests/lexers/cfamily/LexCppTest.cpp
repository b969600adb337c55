// Tests of the C/C++ colouriser: snippets styled through the catalogue lexer
// "cpp", compared as runs of "style'text'" (line ends shown as \r and \n).
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/cfamily/LexCpp.h"

namespace Tessera::Internal::LexCppTests {
namespace {

// Small stand-ins for the scheme's lists, one or more words per list.
struct KeywordList {
    int index;
    const char *words;
};

constexpr KeywordList CppLists[] = {
    {0, "asm __asm break case class const continue default delete do else enum for goto if namespace new "
        "private public return sizeof static struct switch template typedef typename using uuid virtual while "
        "__declspec __attribute__ __label__"},
    {1, "bool char double float int long short signed unsigned void"},
    {2, "define elif else embed endif endregion error if ifdef ifndef import include include_next line message "
        "pragma region undef using warning"},
    {3, "class end implementation interface property protocol selector"},
    {4, "dllexport dllimport nonatomic noreturn readonly strong"},
    {5, "map string vector xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {6, "IStream IUnknown NSCopying"},
    {7, "errc byte"},
    {8, "NULL __FILE__ __LINE__ assert( ^__cpp_lib_"},
    {9, "NO YES id instancetype nil self"},
    {10, "align_val_t size_type value_type"},
    {11, "add jmp jne mov pop push"},
    {12, "eax ebx ecx esp"},
};

constexpr KeywordList ResourceLists[] = {
    {0, "ACCELERATORS BEGIN CAPTION DIALOG END MENU MENUITEM POPUP"},
    {2, "code_page define endif if ifdef include undef"},
    {4, "DISCARDABLE MOVEABLE PURE"},
    {8, "RC_INVOKED"},
};

// Style runs as "style'text'" separated by spaces; CR, LF and tab are shown
// escaped so that expectations stay on one line.
std::string RenderRuns(std::string_view text, const std::vector<unsigned char> &styles) {
    return FormatRuns(styles, [text](std::size_t begin, std::size_t end) {
        std::string body = "'";
        for (const char ch : text.substr(begin, end - begin))
            body += ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : ch == '\t' ? "\\t" : std::string(1, ch);
        return body + "'";
    });
}

class LexCppTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCppObjectiveCSeenForTesting(); }
    void TearDown() override { ResetCppObjectiveCSeenForTesting(); }

    // A harness holding the text, with the resource-script lists for dialect 1
    // unless the C/C++ lists are asked for.
    static std::unique_ptr<LexerHarness> Load(std::string_view text, int dialect = 0, bool cppLists = false) {
        auto harness = std::make_unique<LexerHarness>("cpp");
        if (dialect == 1 && !cppLists) {
            for (const KeywordList &list : ResourceLists)
                harness->StoreKeywords(list.index, list.words);
        } else {
            for (const KeywordList &list : CppLists)
                harness->StoreKeywords(list.index, list.words);
        }
        harness->StoreProperty("fold", "1");
        if (dialect != 0)
            harness->StoreProperty("lexer.lang", std::to_string(dialect).c_str());
        harness->SetText(text);
        return harness;
    }

    static std::string Lex(std::string_view text, int dialect = 0) { return LexWith(text, dialect, false); }
    static std::string LexWithCppLists(std::string_view text, int dialect) { return LexWith(text, dialect, true); }
    static std::string LexWith(std::string_view text, int dialect, bool cppLists) {
        auto harness = Load(text, dialect, cppLists);
        harness->StyleAll();
        return RenderRuns(text, harness->Styles());
    }

    // The style of the occurrence-th appearance of needle in the styled text.
    static int StyleOf(LexerHarness &harness, std::string_view text, std::string_view needle, int occurrence = 0) {
        std::size_t at = text.find(needle);
        for (int i = 0; i < occurrence && at != std::string_view::npos; i++)
            at = text.find(needle, at + 1);
        EXPECT_NE(at, std::string_view::npos) << needle;
        if (at == std::string_view::npos)
            return -1;
        return harness.Styles()[at];
    }
};

struct RunCase {
    const char *text;
    int dialect;
    const char *runs;
};

void ExpectRuns(const RunCase *cases, std::size_t count, std::string (*lex)(std::string_view, int)) {
    for (std::size_t i = 0; i < count; i++)
        EXPECT_EQ(lex(cases[i].text, cases[i].dialect), cases[i].runs) << "text: " << cases[i].text;
}

TEST_F(LexCppTest, CommentsAndDocComments) {
    const RunCase cases[] = {
        {"/**/", 0, "3'/**/'"},
        {"/***/", 0, "1'/***/'"},
        {"/* a */", 0, "1'/* a */'"},
        {"/*! a */", 0, "3'/*! a */'"},
        {"////", 0, "2'////'"},
        {"/// a", 0, "4'/// a'"},
        {"//! a", 0, "4'//! a'"},
        {"/* a\nb */x", 0, "1'/* a\\nb */' 7'x'"},
        // Comments have no task-marker highlighting.
        {"// TODO: x", 0, "2'// TODO: x'"},
        // A line comment ending in a backslash goes on over the next line.
        {"a // b \\\nc\nd", 0, "7'a' 0' ' 2'// b \\\\nc\\n' 7'd'"},
        {"#!/bin/run\nint a;", 0, "2'#!/bin/run\\n' 9'int' 0' ' 7'a' 12';'"},
        {"x\r\n// a\r\ny", 0, "7'x' 0'\\r\\n' 2'// a\\r\\n' 7'y'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, DocCommentTags) {
    const RunCase cases[] = {
        {"/** @param x */", 0, "3'/** ' 5'@param' 3' x */'"},
        {"/// \\brief x", 0, "4'/// ' 5'\\brief' 4' x'"},
        // A tag needs a blank or one of ! * / before it.
        {"/** a@b */", 0, "3'/** a@b */'"},
        {"/** {@link Foo} */", 0, "3'/** ' 5'{@link' 3' Foo' 5'}' 3' */'"},
        {"/** <b>x</b> */", 0, "3'/** ' 6'<b>' 3'x' 6'</b>' 3' */'"},
        // The character that ends a tag is not itself a tag character.
        {"/** <br/> */", 0, "3'/** ' 6'<br' 3'/' 6'>' 3' */'"},
        {"/** <br /> */", 0, "3'/** ' 6'<br' 3' ' 6'/>' 3' */'"},
        // A markup tag interrupted by a blank is closed by its later '>'.
        {"/** <a href=x> */", 0, "3'/** ' 6'<a' 3' href=x' 6'>' 3' */'"},
        // A closing markup tag directly after a closed one.
        {"/** <i></i> */", 0, "3'/** ' 6'<i></i>' 3' */'"},
        // The comment still ends right after a tag.
        {"/** @return*/x", 0, "3'/** ' 5'@return' 3'*/' 7'x'"},
        // Long plain runs before a tag still see the character before the tag.
        {"/** plain text of some length@b and more plain text @c */", 0,
         "3'/** plain text of some length@b and more plain text ' 5'@c' 3' */'"},
        {"/* long block comment text ***/x", 0, "1'/* long block comment text ***/' 7'x'"},
        {"// long line comment text \\\ncontinued\n\t\t\t\t\t\t\t\t\t\t\t\t#define X", 0,
         "2'// long line comment text \\\\ncontinued\\n' 0'\\t\\t\\t\\t\\t\\t\\t\\t\\t\\t\\t\\t' "
         "10'#define' 0' ' 47'X'"},
        // Resource scripts style doc comments the same way.
        {"/** @a */", 1, "3'/** ' 5'@a' 3' */'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, StringsCharactersAndPrefixes) {
    const RunCase cases[] = {
        {"'a'", 0, "13''a''"},
        {"s = \"abc\\\nd\";", 0, "7's' 0' ' 12'=' 0' ' 14'\"abc\\\\nd\"' 12';'"},
        {"\"abc\nx", 0, "14'\"abc\\n' 7'x'"},
        {"'ab\nx", 0, "13''ab\\n' 7'x'"},
        // An escaped backslash before the line end is no continuation.
        {"\"a\\\\\nb", 0, "14'\"a' 17'\\\\' 14'\\n' 7'b'"},
        {"L\"a\" u'b' U\"c\" u8R\"(d)\" LR\"(e)\" R\"(f)\"", 0,
         "14'L\"a\"' 0' ' 13'u'b'' 0' ' 14'U\"c\"' 0' ' 16'u8R\"(d)\"' 0' ' 16'LR\"(e)\"' 0' ' 16'R\"(f)\"'"},
        {"L\"a\" u8R\"(d)\" R\"(f)\"", 1, "14'L\"a\"' 0' ' 16'u8R\"(d)\"' 0' ' 7'R' 14'\"(f)\"'"},
        {"L\"a\" u8R\"(d)\" R\"(f)\"", 2, "7'L' 14'\"a\"' 0' ' 7'u8R' 14'\"(d)\"' 0' ' 7'R' 14'\"(f)\"'"},
        {"u8\"a\"", 0, "7'u8' 14'\"a\"'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, RawStrings) {
    const RunCase cases[] = {
        {"R\"(a)\"", 0, "16'R\"(a)\"'"},
        // The delimiter is not compared: the first )b" closes.
        {"R\"xyz(a)b\")xyz\"", 0, "16'R\"xyz(a)b\"' 12')' 7'xyz' 14'\"'"},
        {"R\"(a\nb)\" x", 0, "16'R\"(a\\nb)\"' 0' ' 7'x'"},
        // A quote after a blank, '(' or backslash is content.
        {"R\"( \" (\" \\\")\"", 0, "16'R\"( \" (\" \\\")\"'"},
        {"R\"(a\\nb)\"", 0, "16'R\"(a\\nb)\"'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, EscapeSequences) {
    const RunCase cases[] = {
        {R"("\x41g\u00e9g\101g\n")", 0, R"(14'"' 17'\x41' 14'g' 17'\u00e9' 14'g' 17'\101' 14'g' 17'\n' 14'"')"},
        // Digit budgets: four for \x and \u, eight for \U, three octal digits in all.
        {R"("\x41424")", 0, R"(14'"' 17'\x4142' 14'4"')"},
        {R"("\U0001F600F")", 0, R"(14'"' 17'\U0001F600' 14'F"')"},
        {R"("\1234")", 0, R"(14'"' 17'\123' 14'4"')"},
        {R"("\18")", 0, R"(14'"' 17'\1' 14'8"')"},
        {R"("\x{1F600}")", 0, R"(14'"' 17'\x{1F600}' 14'"')"},
        {R"("\u{10FFFF}x")", 0, R"(14'"' 17'\u{10FFFF}' 14'x"')"},
        {R"('\'')", 0, R"(13''' 17'\'' 13''')"},
        {R"("\"")", 0, R"(14'"' 17'\"' 14'"')"},
        // In resource scripts a doubled quote is an escape.
        {R"("say ""hi""")", 1, R"(14'"say ' 17'""' 14'hi' 17'""' 14'"')"},
        {R"("say ""hi""")", 0, R"(14'"say ""hi"""')"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, Numbers) {
    const RunCase cases[] = {
        {"1'000'000", 0, "18'1'000'000'"}, {"1'000'000", 1, "18'1' 13''000'' 18'000'"},
        {"1e-5", 0, "18'1e-5'"},           {"0x1p+3", 0, "18'0x1p+3'"},
        {"1..2", 0, "18'1' 12'..' 18'2'"}, {".5f+x", 0, "18'.5f' 12'+' 7'x'"},
        {"0x1F_u", 0, "18'0x1F_u'"},       {"1.5.x", 0, "18'1.5.x'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, PreprocessorLines) {
    const RunCase cases[] = {
        {"#include <dir\\file.h>", 0, "10'#include' 0' ' 14'<dir\\file.h>'"},
        {"#include_next <a.h>", 0, "10'#include_next' 0' ' 14'<a.h>'"},
        {"x < y", 0, "7'x' 0' ' 12'<' 0' ' 7'y'"},
        {"#pragma once", 0, "10'#pragma' 0' ' 10'once'"},
        {"#pragma region Name x", 0, "10'#pragma' 0' ' 10'region' 14' Name x'"},
        {"#pragma mark - x", 0, "10'#pragma' 0' ' 10'mark' 14' - x'"},
        {"#error can't \\n", 0, "10'#error' 14' can't \\n'"},
        {"#region Foo\nx", 0, "10'#region' 14' Foo\\n' 7'x'"},
        {"#if defined(A) && B", 0, "10'#if' 0' ' 8'defined' 12'(' 47'A' 12')' 0' ' 12'&&' 0' ' 47'B'"},
        {"#elif F(x)", 0, "10'#elif' 0' ' 48'F' 12'(' 47'x' 12')'"},
        {"#define F(x) ((x)+1)", 0, "10'#define' 0' ' 48'F' 12'(' 7'x' 12')' 0' ' 12'((' 7'x' 12')+' 18'1' 12')'"},
        {"#define M 1", 0, "10'#define' 0' ' 47'M' 0' ' 18'1'"},
        {"#undef M", 0, "10'#undef' 0' ' 47'M'"},
        {"#define CAT(a,b) a##b #a", 0,
         "10'#define' 0' ' 48'CAT' 12'(' 7'a' 12',' 7'b' 12')' 0' ' 7'a' 12'##' 7'b' 0' ' 12'#' 7'a'"},
        {"# define X", 0, "10'#' 0' ' 10'define' 0' ' 47'X'"},
        {"  #  if X", 0, "0'  ' 10'#' 0'  ' 10'if' 0' ' 47'X'"},
        // A '#' after other code on the line starts nothing.
        {"x = # y", 0, "7'x' 0' ' 12'=' 0' # ' 7'y'"},
        {"#line 5", 0, "10'#line' 0' ' 18'5'"},
        // A '#' whose word is no directive is an ordinary word.
        {"#foo x", 0, "7'#foo' 0' ' 7'x'"},
        // The macro body goes on after a backslash line end.
        {"#define M \\\n  a##b;\nc#d", 0,
         "10'#define' 0' ' 47'M' 0' \\\\n  ' 7'a' 12'##' 7'b' 12';' 0'\\n' 7'c' 0'#' 7'd'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, ResourceScriptDirectives) {
    const RunCase cases[] = {
        {"#include \"res.h\"\nIDD DIALOG DISCARDABLE 0, 0\nBEGIN\nEND", 1,
         "10'#include' 0' ' 14'\"res.h\"' 0'\\n' 22'IDD' 0' ' 8'DIALOG' 0' ' 43'DISCARDABLE' 0' ' 18'0' 12',' 0' ' "
         "18'0' 0'\\n' 8'BEGIN' 0'\\n' 8'END'"},
        {"#ifdef RC_INVOKED", 1, "10'#ifdef' 0' ' 47'RC_INVOKED'"},
        {"x RC_INVOKED", 1, "22'x' 0' ' 45'RC_INVOKED'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, OperatorsAndPunctuation) {
    const RunCase cases[] = {
        {"a->b", 0, "7'a' 12'->' 7'b'"}, {"a...", 0, "7'a' 12'...'"},
        {"x\\y", 0, "7'x' 0'\\' 7'y'"},  {"a\x80\x81z", 0, "7'a' 0'\x80\x81' 7'z'"},
        {"@ x", 0, "12'@' 0' ' 7'x'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, AsmBlocks) {
    const RunCase cases[] = {
        {"__asm { mov eax, ebx }", 0, "8'__asm' 0' ' 12'{' 0' ' 20'mov' 0' ' 21'eax' 12',' 0' ' 21'ebx' 0' ' 12'}'"},
        // The block ends at its '}'; the words mean nothing after it.
        {"asm {\nmov eax, 1\n}\nmov;", 0,
         "8'asm' 0' ' 12'{' 0'\\n' 20'mov' 0' ' 21'eax' 12',' 0' ' 18'1' 0'\\n' 12'}' 0'\\n' 7'mov' 12';'"},
        // A jump's operand is a label.
        {"{ __asm { jne done } }", 0,
         "12'{' 0' ' 8'__asm' 0' ' 12'{' 0' ' 20'jne' 0' ' 19'done' 0' ' 12'}' 0' ' 12'}'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, AttributesAndUuid) {
    const RunCase cases[] = {
        {"__declspec(dllexport) void f();", 0,
         "8'__declspec' 12'(' 43'dllexport' 12')' 0' ' 9'void' 0' ' 46'f' 12'();'"},
        {"int dllexport;", 0, "9'int' 0' ' 7'dllexport' 12';'"},
        {"__attribute__((noreturn, x)) g;", 0,
         "8'__attribute__' 12'((' 43'noreturn' 12',' 0' ' 7'x' 12'))' 0' ' 7'g' 12';'"},
        {"uuid(\"123-456\") x", 0, "8'uuid' 12'(' 14'\"123-456\"' 12')' 0' ' 7'x'"},
        {"uuid(12-34) x", 0, "8'uuid' 12'(' 56'12-34' 12')' 0' ' 7'x'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, KeywordListsAndClassification) {
    const RunCase cases[] = {
        {"return x;", 0, "8'return' 0' ' 7'x' 12';'"},
        {"unsigned x;", 0, "9'unsigned' 0' ' 7'x' 12';'"},
        {"string s;", 0, "22'string' 0' ' 7's' 12';'"},
        {"IUnknown *p;", 0, "42'IUnknown' 0' ' 12'*' 7'p' 12';'"},
        {"errc e;", 0, "44'errc' 0' ' 7'e' 12';'"},
        {"NULL;", 0, "45'NULL' 12';'"},
        {"assert (x);", 0, "48'assert' 0' ' 12'(' 7'x' 12');'"},
        {"__cpp_lib_ranges;", 0, "45'__cpp_lib_ranges' 12';'"},
        {"foo(1);", 0, "46'foo' 12'(' 18'1' 12');'"},
        {"size_type;", 0, "51'size_type' 12';'"},
        {"YES;", 2, "50'YES' 12';'"},
        // Without an Objective-C directive seen, list 9 is only for dialect 2.
        {"YES;", 0, "7'YES' 12';'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, LongWordsAreClassifiedByTheirFirst63Bytes) {
    const std::string listWord(63, 'x');
    for (const std::size_t length : {62u, 63u, 70u}) {
        const std::string text = std::string(length, 'x') + ";";
        auto harness = Load(text);
        harness->StoreKeywords(5, listWord.c_str());
        harness->StyleAll();
        EXPECT_EQ(harness->Styles()[0], length >= 63 ? CppClass : CppIdentifier) << length;
        EXPECT_EQ(harness->Styles()[length - 1], harness->Styles()[0]) << length;
    }
}

TEST_F(LexCppTest, TypeNamesFromContext) {
    const RunCase cases[] = {
        {"std::deque<Foo> v;", 0, "22'std' 12'::' 7'deque' 12'<' 22'Foo' 12'>' 0' ' 7'v' 12';'"},
        {"Foo *p = q;", 0, "22'Foo' 0' ' 12'*' 7'p' 0' ' 12'=' 0' ' 7'q' 12';'"},
        {"y = a * b;", 0, "7'y' 0' ' 12'=' 0' ' 7'a' 0' ' 12'*' 0' ' 7'b' 12';'"},
        {"{Foo &r, x;", 0, "12'{' 22'Foo' 0' ' 12'&' 7'r' 12',' 0' ' 7'x' 12';'"},
        // At the text start there is no character before the word.
        {"Foo &r, x;", 0, "7'Foo' 0' ' 12'&' 7'r' 12',' 0' ' 7'x' 12';'"},
        {"Foo* )", 0, "22'Foo' 12'*' 0' ' 12')'"},
        {"x = (Foo) y;", 0, "7'x' 0' ' 12'=' 0' ' 12'(' 22'Foo' 12')' 0' ' 7'y' 12';'"},
        {"f(Foo) y;", 0, "46'f' 12'(' 7'Foo' 12')' 0' ' 7'y' 12';'"},
        {"map<int, Foo> m;", 0, "22'map' 12'<' 9'int' 12',' 0' ' 22'Foo' 12'>' 0' ' 7'm' 12';'"},
    };
    ExpectRuns(cases, std::size(cases), Lex);
}

TEST_F(LexCppTest, Labels) {
    const std::string text = "void f() {\nretry:\n  x = a ? b : c;\n  goto done;\n  y = 1; z:\n}\nout:\n";
    auto harness = Load(text);
    harness->StyleAll();
    EXPECT_EQ(StyleOf(*harness, text, "retry"), CppLabel);
    EXPECT_EQ(StyleOf(*harness, text, "b :"), CppIdentifier);
    EXPECT_EQ(StyleOf(*harness, text, "done"), CppLabel);
    // Something significant before the word on its line rules a label out.
    EXPECT_EQ(StyleOf(*harness, text, "z:"), CppIdentifier);
    // Outside braces nothing is a label.
    EXPECT_EQ(StyleOf(*harness, text, "out"), CppIdentifier);

    const std::string outside = "goto done;";
    auto plain = Load(outside);
    plain->StyleAll();
    EXPECT_EQ(StyleOf(*plain, outside, "done"), CppIdentifier);
}

TEST_F(LexCppTest, ObjectiveCDirectiveAffectsLaterDocuments) {
    EXPECT_FALSE(CppObjectiveCSeen());
    EXPECT_EQ(Lex("YES;"), "7'YES' 12';'");
    // A resource script's '@' directive does not set the flag; there the
    // attribute words count everywhere and the standard types do not.
    EXPECT_EQ(LexWithCppLists("@interface", 1), "11'@interface'");
    EXPECT_FALSE(CppObjectiveCSeen());
    EXPECT_EQ(LexWithCppLists("size_type strong;", 1), "22'size_type' 0' ' 43'strong' 12';'");

    const std::string objc = "@interface Foo : NSObject\n@property (nonatomic, strong) id x;\n@end";
    EXPECT_EQ(Lex(objc), "11'@interface' 0' ' 7'Foo' 0' ' 12':' 0' ' 7'NSObject' 0'\\n' 11'@property' 0' ' 12'(' "
                         "43'nonatomic' 12',' 0' ' 43'strong' 12')' 0' ' 50'id' 0' ' 7'x' 12';' 0'\\n' 11'@end'");
    EXPECT_TRUE(CppObjectiveCSeen());

    // Every later pass of every document now knows the Objective-C words.
    EXPECT_EQ(Lex("YES;"), "50'YES' 12';'");
    // Inside brackets only capitalised names are taken for classes.
    EXPECT_EQ(Lex("[obj doIt]; [Foo alloc];"),
              "12'[' 7'obj' 0' ' 7'doIt' 12'];' 0' ' 12'[' 22'Foo' 0' ' 7'alloc' 12'];'");
    // Resource scripts: list 10 applies, and list 4 only in attribute contexts.
    EXPECT_EQ(LexWithCppLists("size_type strong;", 1), "51'size_type' 0' ' 7'strong' 12';'");

    ResetCppObjectiveCSeenForTesting();
    EXPECT_FALSE(CppObjectiveCSeen());
    EXPECT_EQ(Lex("YES;"), "7'YES' 12';'");
}

TEST_F(LexCppTest, LineStatesCarryDepthsAndFlags) {
    struct StateCase {
        const char *text;
        const char *states;
    };
    const StateCase cases[] = {
        {"f(\n[\n{\n}])", "100 2100 42100 0"},
        {"#define M 1\nx", "2000000 0"},
        {"#define M \\\n1\nx", "2000000 2000000 0"},
        {"__asm {\nmov\n}", "1040000 1040000 0"},
        // Brackets inside a macro body change no depth.
        {"#define M (a[{\nx", "2000000 0"},
    };
    for (const StateCase &c : cases) {
        auto harness = Load(c.text);
        harness->StyleAll();
        EXPECT_EQ(harness->LineStatesHex(), c.states) << c.text;
    }
}

// A line the range ends inside keeps the state at its start, also where a
// token the range cuts (a raw string's prefix) is passed by its rule up to
// the range's end; styled to its end, the state at its end.
TEST_F(LexCppTest, LineStateOfALineTheRangeEndsInside) {
    struct InsideCase {
        const char *text;
        Position end;
        const char *inside;
        const char *whole;
    };
    const InsideCase cases[] = {
        {"{\n{ x\ny\n", 4, "40000 40000 0 0", "40000 80000 80000 80000"},
        {"{\na=u8R\"x(y)x\"\n", 5, "40000 40000 0", "40000 4040000 4040000"},
        {"{\na=u8R\"x(y)x\"\n", 6, "40000 40000 0", "40000 4040000 4040000"},
    };
    for (const InsideCase &c : cases) {
        SCOPED_TRACE(c.text);
        auto harness = Load(c.text);
        harness->StyleRange(0, c.end);
        EXPECT_EQ(harness->LineStatesHex(), c.inside);
        harness->StyleAll();
        EXPECT_EQ(harness->LineStatesHex(), c.whole);
    }
}

// Each depth stops at the largest value its field holds, so deep nesting can
// never flip the neighbouring field or the asm-block and macro-body flags.
TEST_F(LexCppTest, DeepNestingIsCappedAtEachField) {
    struct DepthCase {
        std::string text;
        const char *states;
    };
    const DepthCase cases[] = {
        {std::string(40, '(') + "\nx", "1F00 1F00"},
        {std::string(40, '[') + "\nx", "3E000 3E000"},
        {std::string(70, '{') + "\nx", "FC0000 FC0000"},
        {std::string(70, '{') + std::string(40, '(') + std::string(40, '[') + "\nx", "FFFF00 FFFF00"},
        // Closing after the cap counts down from the cap.
        {std::string(40, '(') + std::string(31, ')') + "\nx", "0 0"},
    };
    for (const DepthCase &c : cases) {
        auto harness = Load(c.text);
        harness->StyleAll();
        EXPECT_EQ(harness->LineStatesHex(), c.states) << c.text;
    }

    // 64 open braces must not turn the next lines into an asm block when
    // styling restarts there from the stored line state.
    const std::string text = std::string(64, '{') + "\nmov eax;";
    auto harness = Load(text);
    harness->StyleAll();
    harness->StyleRange(harness->Document().StartOfLine(1), harness->Length());
    EXPECT_NE(StyleOf(*harness, text, "mov"), CppAsmInstruction);
    EXPECT_NE(StyleOf(*harness, text, "eax"), CppAsmRegister);

    // 32 open brackets must not read back as none (a label needs none open).
    const std::string labels = std::string(1, '{').append(32, '[').append("\nretry:");
    auto labelled = Load(labels);
    labelled->StyleAll();
    labelled->StyleRange(labelled->Document().StartOfLine(1), labelled->Length());
    EXPECT_EQ(StyleOf(*labelled, labels, "retry"), CppIdentifier);
}

// Restyling from any line start gives what styling the whole text gave.
TEST_F(LexCppTest, RestartFromAnyLineMatchesFullPass) {
    const std::string texts[] = {
        "#include <a.h>\n/** doc @param x\n * <b>y</b> */\nint f(int x) {\n  // c \\\n  more\n"
        "  const char *s = \"a\\\n b\\n\";\n  auto r = R\"(x\n)\";\n  __asm {\n    mov eax, 1\n  }\n"
        "retry:\n  return (x +\n    [y]);\n}\n#define M(a) \\\n  ((a) + \\\n  1)\nint y;\n",
        std::string(70, '{') + "\n" + std::string(40, '(') + "\nx\n",
        std::string(1, '{').append(32, '[').append("\nretry:\n"),
    };
    for (const std::string &text : texts) {
        auto harness = Load(text);
        harness->StyleAll();
        const std::vector<unsigned char> styles = harness->Styles();
        const std::vector<int> states = harness->LineStates();
        const std::vector<int> levels = harness->FoldLevels();
        for (Line line = 1; line < harness->LineCount(); line++) {
            harness->StyleRange(harness->Document().StartOfLine(line), harness->Length());
            EXPECT_EQ(harness->Styles(), styles) << "restart at line " << line;
            EXPECT_EQ(harness->LineStates(), states) << "restart at line " << line;
            EXPECT_EQ(harness->FoldLevels(), levels) << "restart at line " << line;
        }
    }
}

// An edit followed by the document's own restyle (from the line of the
// edit) leaves the styles, line states and fold levels a fresh full pass gives.
TEST_F(LexCppTest, RestyleAfterEditMatchesFullPass) {
    struct Edit {
        Position position;
        Position removed;
        const char *inserted;
    };
    struct EditCase {
        const char *name;
        std::string text;
        std::vector<Edit> edits;
        int codePage;
    };
    // "// 一覧表" in code page 932: the last byte of 表 is 0x5C, a backslash.
    const std::string listComment = "// \x88\xEA\x97\x97\x95\x5C\n";
    const EditCase cases[] = {
        // A function call on the next line makes the word before it a function.
        {"next line opens a call", "Foo\nbar;\n", {{4, 0, "("}, {8, 0, ")"}}, 65001},
        {"call no more", "Foo\n(bar);\n", {{4, 1, ""}, {7, 1, ""}}, 65001},
        // The look-ahead passes an operator and a name on lines of their own.
        {"look-ahead over three lines", "Foo\n*\nbar\n= 3;\n", {{10, 1, "+"}}, 65001},
        {"look-ahead over blank lines", "Foo\n\n\n\n*\n\nbar\n= 3;\n", {{14, 1, "+"}}, 65001},
        // A trail byte 0x5C ending a line comment continues nothing.
        {"double-byte trail backslash", listComment + "int x;\n", {{14, 0, " "}}, 932},
        {"double-byte trail backslash, CR LF", "// \x88\xEA\x97\x97\x95\x5C\r\nint x;\r\n", {{15, 0, "y"}}, 932},
        // What a line leaves open for the next ones survives a restart there.
        {"assignment open across lines", "{\n  x = 1\nretry:\n  y;\n}\n", {{19, 1, "z"}}, 65001},
        {"attribute parentheses across lines", "__declspec(\ndllexport,\nnoreturn) int x;\n", {{37, 1, "y"}}, 65001},
        {"asm keyword before its brace", "__asm\n{\n  mov eax, 1\n}\n", {{19, 1, "2"}}, 65001},
        // The empty last line takes the level of a full pass after lines go.
        {"empty last line after joining", "{\n\n", {{2, 1, ""}}, 65001},
    };
    for (const EditCase &c : cases) {
        auto edited = Load(c.text);
        edited->SetText(c.text, c.codePage);
        edited->StyleAll();
        std::string text = c.text;
        for (const Edit &edit : c.edits) {
            if (edit.removed > 0)
                edited->Text().RemoveRange(edit.position, edit.removed);
            const Position insertedLength = static_cast<Position>(std::strlen(edit.inserted));
            if (insertedLength > 0)
                edited->Text().InsertBytes(edit.position, edit.inserted, insertedLength);
            text.replace(static_cast<std::size_t>(edit.position), static_cast<std::size_t>(edit.removed),
                         edit.inserted);
            edited->Text().StyleUpTo(edited->Length());
        }
        auto fresh = Load(text);
        fresh->SetText(text, c.codePage);
        fresh->StyleAll();
        EXPECT_EQ(RenderRuns(text, edited->Styles()), RenderRuns(text, fresh->Styles())) << c.name;
        EXPECT_EQ(edited->LineStatesHex(), fresh->LineStatesHex()) << c.name;
        EXPECT_EQ(edited->FoldLevelsHex(), fresh->FoldLevelsHex()) << c.name;
    }
}

// In a double-byte document a trail byte that equals a backslash neither
// continues a line comment nor makes its line a continued line for folding.
TEST_F(LexCppTest, DoubleByteTrailBackslashIsNoContinuation) {
    const std::string text = "// \x88\xEA\x97\x97\x95\x5C\nint x;\n";
    auto harness = Load(text);
    harness->SetText(text, 932);
    harness->StyleAll();
    EXPECT_EQ(StyleOf(*harness, text, "int"), CppTypeKeyword);
    EXPECT_EQ(harness->FoldLevelsHex(), "4000400 4000400 400");
    harness->StyleRange(harness->Document().StartOfLine(1), harness->Length());
    EXPECT_EQ(StyleOf(*harness, text, "int"), CppTypeKeyword);
}

} // namespace
} // namespace Tessera::Internal::LexCppTests
