// The lexer host and the lexer messages: choosing lexers by id, properties,
// keyword lists, style queries, where lexer objects may come from, and URL
// marking after styling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/lexing/LexerInterface.h"
#include "document/storage/DecorationSet.h"
#include "editor/TestHost.h"
#include "editor/lexerhost/LexerHost.h"
#include "editor/lexerhost/LexerInstanceMaker.h"
#include "editor/lexerhost/UrlMarking.h"
#include "lexers/framework/catalogue/LexerInstanceById.h"
#include "lexers/framework/catalogue/LexerObject.h"
#include "support/DocumentOfText.h"

namespace Tessera::Internal {
namespace {

using Testing::TestEditor;

// Exercises lexer choice, styling and URL marking, partly through messages to an editor and partly
// on a host built directly over a document. Choosing an id makes a lexer through the installed
// maker function, colouring then runs that lexer, and URLs are marked in an indicator once the
// text is styled. The maker and the URL size limit belong to no single document or host. Tests
// that change them therefore leave the usual maker installed and the limit at 0 when they run to
// their end, or later tests would inherit the change.
constexpr int cppId = 3;
// The id reported for plain text, as distinct from 0, which means that no lexer is set.
constexpr int nullId = 1;

// Calls the message twice: without a buffer it returns the length, not counting the terminator,
// and then a buffer one byte longer receives the text. The buffer is filled with 'x' so that the
// check for a final zero fails if the call wrote no terminator.
std::string StringResult(TestEditor &editor, unsigned int message, std::uintptr_t wParam = 0) {
    const MessageResult length = editor.Call(message, wParam, 0);
    std::string text(static_cast<std::size_t>(length) + 1, 'x');
    EXPECT_EQ(editor.Call(message, wParam, reinterpret_cast<std::intptr_t>(text.data())), length);
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    return text;
}

// Does no styling, which is enough for a lexer record that is only asked for its language id and
// its excluded styles.
void StyleNothing(Position, Position, int, const KeywordLists &, TextAccessor &) {}

// Gives a lexer object the language id 98, so the URL test can reach the rules for that language
// without the real lexer.
const LexerRecord markdownLike{98, StyleNothing, nullptr, nullptr, "markdown"};

// Passes the address itself, so the text must stay alive during the call.
std::uintptr_t TextArg(const char *text) {
    return reinterpret_cast<std::uintptr_t>(text);
}

TEST(LexerHostTest, ChoosingLexersById) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), 0);

    editor.Call(ECM_SET_LEXER, cppId);
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), cppId);
    EXPECT_EQ(StringResult(editor, ECM_GET_LEXER_NAME), "cpp");
    EXPECT_TRUE(editor.document->Storage().HasStyles());

    // An id no lexer has gives plain text, which keeps no style bytes.
    editor.Call(ECM_SET_LEXER, 31999);
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), nullId);
    EXPECT_EQ(StringResult(editor, ECM_GET_LEXER_NAME), "null");
    EXPECT_FALSE(editor.document->Storage().HasStyles());

    // Id 0 removes the lexer and brings the style bytes back.
    editor.Call(ECM_SET_LEXER, 0);
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), 0);
    EXPECT_TRUE(editor.document->Storage().HasStyles());
    EXPECT_EQ(StringResult(editor, ECM_GET_LEXER_NAME), "");
}

TEST(LexerHostTest, WithoutALexerMakerEveryIdIsPlainText) {
    auto document = Testing::DocumentOf("text");
    LexerHost host(document.get());
    // Without a maker even id 3, which does have a lexer, ends as plain text with no instance,
    // just like an unknown id.
    InstallLexerInstanceMaker(nullptr);
    host.SetLexerById(cppId);
    // Put back before the checks, since later tests choose lexers by id and would get plain text
    // without it.
    InstallLexerInstanceMaker(&CreateLexerInstanceById);
    EXPECT_EQ(host.LanguageId(), nullId);
    EXPECT_EQ(host.Instance(), nullptr);
    EXPECT_FALSE(document->Storage().HasStyles());
}

TEST(LexerHostTest, QueriesWithoutALexerGiveTheirFixedAnswers) {
    TestEditor editor;
    struct Case {
        unsigned int message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        MessageResult expected;
    };
    // The property number query returns the default passed as its last argument, 42 in and 42 out,
    // because nothing has stored the property.
    const Case cases[] = {
        {ECM_GET_NAMED_STYLE_COUNT, 0, 0, -1},          {ECM_GET_PROPERTY_NUMBER, TextArg("fold"), 42, 42},
        {ECM_GET_PROPERTY_KIND, TextArg("fold"), 0, 0}, {ECM_RESERVE_SUB_STYLES, 11, 4, -1},
        {ECM_GET_SUB_STYLE_FIRST, 11, 0, -1},           {ECM_GET_SUB_STYLE_COUNT, 11, 0, 0},
        {ECM_GET_LEXER_LINE_END_TYPES, 0, 0, 0},        {ECM_LEXER_PRIVATE_CALL, 1, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editor.Call(c.message, c.wParam, c.lParam), c.expected) << c.message;
    // Filled with 'x' so that the empty string expected below can only come from the call writing
    // a terminator at the front.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(editor.Call(ECM_GET_PROPERTY, TextArg("fold"), reinterpret_cast<std::intptr_t>(buffer)), 0);
    EXPECT_STREQ(buffer, "");
    // Even a query made the document's host.
    EXPECT_NE(LexerHostOf(*editor.document), nullptr);
}

TEST(LexerHostTest, PropertiesAndTheirNumbers) {
    TestEditor editor;
    editor.Call(ECM_SET_LEXER, cppId);
    struct Case {
        const char *value;
        MessageResult number;
    };
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "  -17xyz" gives -17 and "abc" gives 0. An empty value counts as unset and gives
    // the default, 99. A number too large for 32 bits is held at 2147483647.
    const Case cases[] = {
        {"1", 1}, {"  -17xyz", -17}, {"+8", 8}, {"abc", 0}, {"", 99}, {"99999999999", 0x7FFFFFFF},
    };
    for (const Case &c : cases) {
        editor.Call(ECM_SET_PROPERTY, TextArg("some.key"), reinterpret_cast<std::intptr_t>(c.value));
        EXPECT_EQ(StringResult(editor, ECM_GET_PROPERTY, TextArg("some.key")), c.value);
        EXPECT_EQ(editor.Call(ECM_GET_PROPERTY_NUMBER, TextArg("some.key"), 99), c.number) << c.value;
    }
    EXPECT_EQ(editor.Call(ECM_GET_PROPERTY_NUMBER, TextArg("never.set"), 5), 5);
    // A null key reads as an empty one instead of crashing the lexer.
    EXPECT_EQ(editor.Call(ECM_SET_PROPERTY, 0, 0), 0);
}

TEST(LexerHostTest, KeywordsAndPropertiesRestyleFromTheStart) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.Call(ECM_SET_LEXER, cppId);
    editor.CallText(ECM_INSERT_TEXT, 0, "int x;\nfloat y;\n");
    editor.Call(ECM_COLOURISE, 0, -1);
    const Position length = editor.document->Length();
    EXPECT_EQ(editor.document->StyledTo(), length);
    // No keywords are set yet, so this is the style "int" gets as an ordinary word. The check
    // below compares with it instead of relying on a fixed style number.
    const int identifierStyle = editor.document->StyleAtPosition(0);

    editor.Call(ECM_SET_KEYWORDS, 0, reinterpret_cast<std::intptr_t>("int float"));
    // Text styled with the old list may now be wrong, so the styled end has to fall back to 0 for
    // styling to start over.
    EXPECT_EQ(editor.document->StyledTo(), 0);
    editor.Call(ECM_COLOURISE, 0, -1);
    EXPECT_NE(editor.document->StyleAtPosition(0), identifierStyle);
    // Position 7 is the start of "float", as "int x;" and its newline take 7 bytes; both listed
    // words must get the same style.
    EXPECT_EQ(editor.document->StyleAtPosition(7), editor.document->StyleAtPosition(0));

    // A keyword set beyond the lexer's fifteen changes nothing.
    editor.Call(ECM_SET_KEYWORDS, 15, reinterpret_cast<std::intptr_t>("x"));
    // Sets are numbered from 0 to 14, so 15 is the first one out of range.
    EXPECT_EQ(editor.document->StyledTo(), length);
    // Storing a property again with the same value keeps the styles.
    editor.Call(ECM_SET_PROPERTY, TextArg("fold"), reinterpret_cast<std::intptr_t>("1"));
    // The first store may reset the styled end, so the text is styled again; only then can the
    // second, identical store show that it leaves the end alone.
    editor.Call(ECM_COLOURISE, 0, -1);
    editor.Call(ECM_SET_PROPERTY, TextArg("fold"), reinterpret_cast<std::intptr_t>("1"));
    EXPECT_EQ(editor.document->StyledTo(), length);
}

TEST(LexerHostTest, ColouriseStylesUpToTheStartOfTheNextLine) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.Call(ECM_SET_LEXER, cppId);
    editor.CallText(ECM_INSERT_TEXT, 0, "int first = 1;\nint second;\nint third;\n");
    // Position 10 lies within the first line. That line has 14 characters and a newline, so the
    // second one starts at 15 and styling stops there.
    editor.Call(ECM_COLOURISE, 0, 10);
    EXPECT_EQ(editor.document->StyledTo(), 15);
}

TEST(LexerHostTest, NamedStylesOfALexerObject) {
    TestEditor editor;
    editor.Call(ECM_SET_LEXER, cppId);
    // This lexer offers no named styles, which gives 0; the answer without any lexer is -1.
    EXPECT_EQ(editor.Call(ECM_GET_NAMED_STYLE_COUNT), 0);
    EXPECT_EQ(StringResult(editor, ECM_GET_STYLE_NAME, 5), "");
    EXPECT_EQ(StringResult(editor, ECM_GET_STYLE_DESCRIPTION, 5), "");
    // With no sub-styles reserved, a style is its own base and its own primary style.
    EXPECT_EQ(editor.Call(ECM_GET_BASE_STYLE, 7), 7);
    EXPECT_EQ(editor.Call(ECM_GET_PRIMARY_STYLE, 7), 7);
}

// Lexer objects and private calls are addresses in the caller's memory: they
// are honoured from the direct-call entry and the window's own thread, never
// from another thread.
TEST(LexerHostTest, LexerObjectsAreTakenOnlyThroughTheDirectCall) {
    TestEditor editor;
    LexerInterface *lexer = CreateLexerInstanceById(cppId);

    editor.SetMessageOrigin(MessageOrigin::otherThread);
    // The refusal has to come before the object is taken over: the id stays 0, and the same
    // pointer is handed over again further down.
    EXPECT_EQ(editor.HandleMessageGuarded(ECM_SET_LEXER_INSTANCE, 0, reinterpret_cast<std::intptr_t>(lexer)), 0);
    EXPECT_EQ(editor.errorStatus, STATUS_FAILURE);
    EXPECT_EQ(editor.HandleMessageGuarded(ECM_GET_LEXER_ID, 0, 0), 0);
    // Reset by hand so that the next check sees a new failure and not this one.
    editor.errorStatus = 0;
    // The call must be turned away before 0x1234 is used as an address, as it points to no object
    // of this test.
    EXPECT_EQ(editor.HandleMessageGuarded(ECM_LEXER_PRIVATE_CALL, 1, 0x1234), 0);
    EXPECT_EQ(editor.errorStatus, STATUS_FAILURE);
    editor.SetMessageOrigin(MessageOrigin::ownThread);
    editor.errorStatus = 0;

    // The window's own thread may hand one over through the window.
    editor.HandleMessageGuarded(ECM_SET_LEXER_INSTANCE, 0, reinterpret_cast<std::intptr_t>(lexer));
    EXPECT_EQ(editor.errorStatus, 0);
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), cppId);
    editor.Call(ECM_SET_LEXER_INSTANCE, 0, 0);
    // The first object was released when it was removed, so the direct call needs a new one.
    lexer = CreateLexerInstanceById(cppId);

    editor.Call(ECM_SET_LEXER_INSTANCE, 0, reinterpret_cast<std::intptr_t>(lexer));
    EXPECT_EQ(editor.errorStatus, 0);
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), cppId);
    // The host holds the very object passed in, so the test must not delete it.
    EXPECT_EQ(LexerHostOf(*editor.document)->Instance(), lexer);
    // Null removes it (the host releases it).
    editor.Call(ECM_SET_LEXER_INSTANCE, 0, 0);
    EXPECT_EQ(editor.Call(ECM_GET_LEXER_ID), 0);
}

// The marked pieces of a text after one marking pass over all of it.
std::vector<std::string> MarkedPieces(const std::string &text) {
    auto document = Testing::DocumentOf(text);
    StyleSet excluded;
    for (int style = 32; style <= 39; style++)
        excluded.set(static_cast<std::size_t>(style));
    MarkUrlIndicators(*document, 0, document->Length(), excluded);
    std::vector<std::string> pieces;
    std::string current;
    // Runs one step past the last position and treats that step as unmarked, so a piece that
    // reaches the end of the text is still added. The bound is tested first, so the indicator is
    // never read at that extra position.
    for (Position p = 0; p <= document->Length(); p++) {
        const bool marked = p < document->Length() && document->Decorations().ValueOfIndicatorAt(urlIndicator, p) != 0;
        if (marked) {
            current.push_back(text[static_cast<std::size_t>(p)]);
        } else if (!current.empty()) {
            pieces.push_back(current);
            current.clear();
        }
    }
    return pieces;
}

TEST(LexerHostTest, UrlMarkingFindsAddresses) {
    struct Case {
        const char *text;
        std::vector<std::string> marked;
    };
    // A bracket opened inside an address belongs to it, as in "a_(b)", while the unmatched one
    // after it ends the address; a closing full stop or comma is left out too. A scheme directly
    // after a digit or an underscore is refused but one after '+' is found, and "ab" is refused
    // where "abc" passes.
    const Case cases[] = {
        {"see abc://x/a. ", {"abc://x/a"}},
        {"(abc://x/a_(b)) ", {"abc://x/a_(b)"}},
        {"9ftp://x ", {}},
        {"_ftp://x ", {}},
        {"+ftp://x ", {"ftp://x"}},
        {"go to www.example.com now", {"www.example.com"}},
        {"www.-x.org ", {"www.-x.org"}},
        {"www.#x ", {}},
        {"awww.x.com ", {}},
        {"<http://x.org/>", {"http://x.org/"}},
        {"a http://x.org/p?q=1&r=2, b", {"http://x.org/p?q=1&r=2"}},
        {"http://a.b and https://c.d ", {"http://a.b", "https://c.d"}},
        {"\"http://x.org/a\" ", {"http://x.org/a"}},
        {"http://caf\xC3\xA9.fr/ ", {"http://caf\xC3\xA9.fr/"}},
        // Running into the end of the range: left for a later pass.
        {"see http://example.com", {}},
        {"ab://x ", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarkedPieces(c.text), c.marked) << c.text;
}

TEST(LexerHostTest, UrlMarkingClearsOldMarksOfTheRange) {
    auto document = Testing::DocumentOf("see http://x.org/ now");
    const StyleSet none;
    MarkUrlIndicators(*document, 0, document->Length(), none);
    // The address starts at 4, so position 6 lies inside it.
    EXPECT_EQ(document->Decorations().ValueOfIndicatorAt(urlIndicator, 6), 1);
    document->RemoveRange(4, 4); // "see //x.org/ now"
    // Marks from the first pass may still cover what is left of the address, so this pass has to
    // clear the range as well as search it.
    MarkUrlIndicators(*document, 0, document->Length(), none);
    for (Position p = 0; p < document->Length(); p++)
        EXPECT_EQ(document->Decorations().ValueOfIndicatorAt(urlIndicator, p), 0) << p;
}

TEST(LexerHostTest, UrlMarkingDependsOnTheLexerAndTheSizeLimit) {
    auto document = Testing::DocumentOf(std::string((3 << 19), 'a')); // 1.5 MB
    LexerHost host(document.get());
    SetUrlMarkingLimit(256);
    // The refusal is due to the missing lexer and not to the size, as 1.5 MB is far below the
    // limit of 256.
    EXPECT_FALSE(host.PrepareUrlMarking()) << "no lexer";
    InstallLexerInstanceMaker(&CreateLexerInstanceById);
    host.SetLexerById(cppId);
    EXPECT_TRUE(host.PrepareUrlMarking());
    // Style 39 is excluded and 40 is not, which fixes the upper edge of the excluded styles for
    // this lexer.
    EXPECT_TRUE(host.ExcludedStyles().test(32));
    EXPECT_TRUE(host.ExcludedStyles().test(39));
    EXPECT_FALSE(host.ExcludedStyles().test(40));
    EXPECT_FALSE(host.ExcludedStyles().test(72));

    // The size is compared in whole megabytes: 1572864 bytes count as 1, which doesn't exceed the
    // limit of 1. The 524288 bytes added next make 2097152, which counts as 2 and is refused.
    SetUrlMarkingLimit(1);
    EXPECT_TRUE(host.PrepareUrlMarking()) << "1.5 MB lies within 1 whole megabyte";
    // The temporary string lives until the end of the statement, so its data pointer stays valid
    // throughout the call.
    document->InsertBytes(0, std::string(1 << 19, 'b').data(), 1 << 19); // 2 MB
    EXPECT_FALSE(host.PrepareUrlMarking());
    EXPECT_FALSE(host.MarksUrls());
    SetUrlMarkingLimit(0);
    EXPECT_FALSE(host.PrepareUrlMarking());

    // Markdown keeps its own styles of links and code out of URL marking.
    SetUrlMarkingLimit(256);
    // The host takes over the new object in place of the C++ lexer and releases it later, so no
    // pointer is kept here.
    host.SetLexerInstance(new LexerObject(markdownLike));
    ASSERT_EQ(host.LanguageId(), 98);
    EXPECT_TRUE(host.PrepareUrlMarking());
    EXPECT_TRUE(host.ExcludedStyles().test(71));
    EXPECT_TRUE(host.ExcludedStyles().test(73));
    EXPECT_FALSE(host.ExcludedStyles().test(25));
    SetUrlMarkingLimit(0);
}

TEST(LexerHostTest, UrlMarkingOfADocumentWithoutHostMakesNone) {
    auto document = Testing::DocumentOf("http://x.org/ ");
    SetUrlMarkingLimit(256);
    // Asking must not create a host as a side effect, unlike the lexer queries sent through an
    // editor.
    EXPECT_FALSE(PrepareUrlMarkingOf(*document));
    EXPECT_EQ(document->CurrentLexerHost(), nullptr);
    SetUrlMarkingLimit(0);
}

TEST(LexerHostTest, UrlsAreMarkedAfterEveryStylingPass) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.Call(ECM_SET_LEXER, cppId);
    editor.CallText(ECM_INSERT_TEXT, 0, "// see http://x.org/ ok\nint a;\n");
    SetUrlMarkingLimit(256);
    // Asked only after the lexer is chosen and the limit raised, because the answer depends on
    // both.
    ASSERT_TRUE(editor.LexerHostOfDocument().PrepareUrlMarking());
    editor.Call(ECM_COLOURISE, 0, -1);
    SetUrlMarkingLimit(0);
    const DecorationSet &decorations = editor.document->Decorations();
    // The address follows the 7 characters of "// see " and is 13 long, so it covers 7 to 19;
    // positions 6 and 20 are the blanks on either side.
    EXPECT_EQ(decorations.ValueOfIndicatorAt(urlIndicator, 6), 0);
    EXPECT_EQ(decorations.ValueOfIndicatorAt(urlIndicator, 7), 1);
    EXPECT_EQ(decorations.ValueOfIndicatorAt(urlIndicator, 19), 1);
    EXPECT_EQ(decorations.ValueOfIndicatorAt(urlIndicator, 20), 0);
}

} // namespace
} // namespace Tessera::Internal
