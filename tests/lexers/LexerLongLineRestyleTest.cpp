// Inside a very long line too, what a lexer leaves after styling that stops
// anywhere in the line and goes on later, or after an edit deep in the line
// and the view's styling past it, is what a fresh pass leaves: styles, line
// states and fold levels, in every lexer configuration the program applies.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lexers/LevelReachedAgain.h"
#include "tests/lexers/LexerRestartSamples.h"
#include "tests/lexers/LongLinesOfCode.h"
#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::LexerLongLineTests {
namespace {

using namespace RestyleCheck;

constexpr int EditsEach = 3;

// Whether the check's own check below holds rows for the configuration.
bool SelfCheckHasRowsFor(const LexerConfiguration &configuration);

// Every configuration restyles its long lines as a fresh pass; and one
// whose lexer marks resume points in them has its rows in the check's own
// check (TheCheckFindsAFaultInWhatAResumePointKeeps), where each field its
// points keep dropped must make the check fail.
TEST(LexerLongLineRestyle, EveryConfigurationRestylesInsideALongLineAsAFreshPass) {
    std::string failures;
    std::string withoutRows;
    int differing = 0;
    for (const LexerConfiguration &configuration : Configurations()) {
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(configuration.record->name))
            sources.emplace_back(sample->text);
        std::mt19937 random(7);
        ConfiguredLexer configured(configuration);
        const LongLineText made = MakeLongLineText(*configured.lexer, sources, LongLineBytes, random);
        const CheckOutcome outcome = CheckLongLines(*configured.lexer, made, EditsEach, random);
        ResetCppObjectiveCSeenForTesting();
        if (outcome.resumePointsMarked && !SelfCheckHasRowsFor(configuration))
            withoutRows += " " + configuration.Name();
        if (outcome.differing != 0) {
            differing++;
            failures += "\n" + configuration.Name() + ": " + std::to_string(outcome.differing) + " of " +
                        std::to_string(outcome.edits) + " differ; first: " + outcome.first;
        }
    }
    EXPECT_EQ(differing, 0) << failures;
    EXPECT_EQ(withoutRows, "") << "resume points marked, no rows in TheCheckFindsAFaultInWhatAResumePointKeeps";
}

// Lines whose every part hangs on how the line began or on what came before
// in it, styled up to a place deep in them and then to their end: past the
// distance from which styling goes on from a resume point rather than from
// the line's start, half a step of the restyle past an edit short of the
// line's end.
TEST(LexerLongLineRestyle, StylingStoppedDeepInALineGoesOnAsAFreshPass) {
    namespace Schemes = Korvelin::Schemes;
    constexpr Position Deep = midLineRestartBytes + keptStylesStepBytes / 2;
    const std::string words = [] {
        std::string text;
        while (text.size() < LongLineBytes)
            text += "echo set (x) \"y\" %z% ";
        return text;
    }();
    const std::string brackets = [] {
        std::string text = "[";
        for (int i = 0; text.size() < LongLineBytes; i++)
            text += i % 3 == 0 ? "[1, {\"a\": [2, 3]}, " : "\"b\", ";
        return text;
    }();
    struct Case {
        const char *name;
        const char *lexer;
        int scheme;
        std::string text;
        Position stop;
    };
    const Case cases[] = {
        // The rest of a "rem" line is its comment, however far.
        {.name = "batch rem line",
         .lexer = "batch",
         .scheme = Schemes::BuiltinBatchFile,
         .text = "@echo off\nrem " + words + "\necho done\n",
         .stop = Deep},
        // The line's fold level counts every bracket in it.
        {.name = "json brackets",
         .lexer = "json",
         .scheme = Schemes::BuiltinJsonDocument,
         .text = "{\n\"k\": " + brackets + "\n1]}\n",
         .stop = Deep},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme, nullptr);
        ASSERT_NE(configuration, nullptr);
        ConfiguredLexer configured(*configuration);
        StyledDocument styled(*configured.lexer, c.text);
        styled.document->StyleUpTo(c.stop);
        styled.StyleAll();
        const StyleResults fresh = FreshResults(*configured.lexer, c.text);
        const StyleResults results = styled.Results();
        EXPECT_TRUE(results == fresh) << FirstDifference(results, fresh, c.text);
    }
}

// A long line of code whose end leaves a fold or a bracket open, under two
// short lines: after an edit above it (a letter typed, or the line end before
// it taken away, which joins the line to the one above), styling that stops
// anywhere inside it and then goes on gives the line the state and fold
// level of a fresh pass, not what a pass that ended inside it wrote, nor
// what the line above it had.
TEST(LexerLongLineRestyle, StylingStoppedInsideALongLineAfterAnEditAboveItEndsTheLineAsAFreshPass) {
    namespace Schemes = Korvelin::Schemes;
    const char *const ends[] = {"if(x){", "f("};
    const std::string above = "int x;\nint y;\n";
    const Edit edits[] = {
        {.at = 12, .removed = 1, .inserted = "z"},
        {.at = static_cast<Position>(above.size()) - 1, .removed = 1, .inserted = ""},
    };
    // Stops nearer the line's start than a restart from a resume point, and further.
    const double stops[] = {0.25, 0.75};
    const LexerConfiguration *configuration = FindConfiguration("cpp", Schemes::BuiltinCppSource, nullptr);
    ASSERT_NE(configuration, nullptr);
    ConfiguredLexer configured(*configuration);
    for (const char *end : ends) {
        std::string original = above;
        while (original.size() - above.size() < LongLineBytes)
            original += "a=b;";
        original += std::string(end) + "\n}\n";
        for (const Edit &edit : edits) {
            for (const double stop : stops) {
                SCOPED_TRACE(std::string(end) + ", removing " + std::to_string(edit.removed) + " at " +
                             std::to_string(edit.at) + ", stop " + std::to_string(stop));
                std::string text = original;
                StyledDocument styled(*configured.lexer, text);
                styled.StyleAll();
                edit.ApplyTo(*styled.document, text);
                styled.document->StyleUpTo(static_cast<Position>(above.size() + LongLineBytes * stop));
                styled.StyleAll();
                const StyleResults fresh = FreshResults(*configured.lexer, text);
                const StyleResults results = styled.Results();
                EXPECT_TRUE(results == fresh) << FirstDifference(results, fresh, text);
            }
        }
    }
}

// The languages whose files meet very long lines (minified code, data on one
// line) resume styling inside them: a key deep in such a line restyles from a
// place near it, not from the line's start.
TEST(LexerLongLineRestyle, TheLexersOfMinifiedCodeResumeInsideLongLines) {
    namespace Schemes = Korvelin::Schemes;
    struct Case {
        const char *lexer;
        int scheme;
    };
    const Case cases[] = {
        {"json", Schemes::BuiltinJsonDocument},  {"js", Schemes::BuiltinJavaScript},
        {"css", Schemes::BuiltinCssStyleSheet},  {"cpp", Schemes::BuiltinCppSource},
        {"html", Schemes::BuiltinWebSourceCode}, {"html", Schemes::BuiltinXmlDocument},
    };
    // How far before a place deep in the line its last resume point may lie.
    constexpr Position Nearby = 4 * resumePointSpacing;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lexer);
        const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme, nullptr);
        ASSERT_NE(configuration, nullptr);
        ConfiguredLexer configured(*configuration);
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(c.lexer))
            sources.emplace_back(sample->text);
        std::mt19937 random(11);
        const LongLineText made = MakeLongLineText(*configured.lexer, sources, 2 * LongLineBytes, random);
        // The first long line is the one of code that leaves no construct open.
        const LongLineText::Range &line = made.lines.front();
        StyledDocument styled(*configured.lexer, made.text);
        styled.StyleAll();
        for (int i = 0; i < 8; i++) {
            const Position deep = DeepInLongLine(line, random);
            Position last = -1;
            for (Position p = styled.document->NextResumePoint(line.start); p <= deep;
                 p = styled.document->NextResumePoint(p))
                last = p;
            EXPECT_GT(last, deep - Nearby) << "no resume point just before " << deep - line.start << " bytes in";
        }
    }
}

// What the lexers that resume inside lines keep at a point, field by
// field: the word of the colouriser's (c) or the folder's (f) state and its
// bits. The scanner keeps its state in the colouriser's word 0, and the
// count and the last significant character of a colouriser that reads
// them in words 1 and 2; the colouriser's own part starts at word 3.
struct Field {
    const char *name;
    ResumeFault fault;
    // Found only by two edits (see LevelReachedAgain.h), not by the check's
    // stops or single edits.
    bool levelReachedAgain = false;
};

constexpr Field Colouriser(const char *name, int word, int bits = -1) {
    return {name, {.colouriserWord = word, .droppedBits = bits}};
}
constexpr Field Folder(const char *name, int word, int bits = -1) {
    return {name, {.foldWord = word, .droppedBits = bits}};
}
// The level a line started at, which a folder keeps to tell a place reached
// at the same level from another start.
constexpr Field FolderStartLevel(int word) {
    return {"fold level at the line's start", {.foldWord = word}, true};
}
constexpr Field InsideToken{"a point inside a token", {.intoToken = true}};

// Long lines made for some of the fields a lexer's points keep, and those
// fields: each is set (holds a value other than 0) at a point the lines
// keep, and dropped from the points, the check finds it there.
struct FieldLines {
    LongLineText (*text)();
    std::vector<Field> fields;
};

struct ResumingLexer {
    const char *lexer;
    int scheme;
    const char *lang;
    std::vector<FieldLines> texts;
};

const std::vector<ResumingLexer> &ResumingLexers() {
    namespace Schemes = Korvelin::Schemes;
    const std::vector<Field> js = {Colouriser("code before on the line", 1),
                                   Colouriser("last significant character", 2, 0xFFFFFF),
                                   Colouriser("its style", 2, 0xFF << 24),
                                   Colouriser("keyword's pending style", 3, 0xFF),
                                   Colouriser("line kind", 3, ~0xFF),
                                   Colouriser("character before the chain of names", 4),
                                   Folder("fold level", 0),
                                   Folder("code before on the line", 1),
                                   FolderStartLevel(2),
                                   InsideToken};
    const std::vector<Field> css = {Colouriser("in a value", 3, 0x1),
                                    Colouriser("in an attribute", 3, 0x2),
                                    Colouriser("maths depth", 3, 0xFC),
                                    Colouriser("parenthesis depth", 3, 0xFF00),
                                    Colouriser("pseudo-class parenthesis depth", 3, 0xFF0000),
                                    Colouriser("fold level", 4),
                                    Colouriser("fold level at the line's start", 5),
                                    Colouriser("last significant character", 6, 0xFFFF),
                                    Colouriser("its style", 6, 0xFF << 24),
                                    InsideToken};
    // C/C++ points keep the line state (colouriser word 3), the one at the
    // line's start, whether code came before on the line and the line's
    // variables (word 6). Of these last, three are not listed: "uuid
    // pending" (no scheme has "uuid" among the keywords), the doc tag's kind
    // (none outside doc comments, where no point is marked) and whether the
    // line continues the one above (read only at a line's start, where no
    // point is).
    const std::vector<Field> cpp = {Colouriser("scanner state", 0),
                                    Colouriser("parenthesis depth", 3, 0x1F00),
                                    Colouriser("bracket depth", 3, 0x3E000),
                                    Colouriser("brace depth", 3, 0xFC0000),
                                    Colouriser("assignment seen", 3, 0x4000000),
                                    Colouriser("line state at the line's start", 4),
                                    Colouriser("code before on the line", 5),
                                    Folder("fold level", 0),
                                    Folder("text before on the line", 2),
                                    FolderStartLevel(3),
                                    InsideToken};
    const std::vector<Field> cppDirectives = {
        Colouriser("a directive's name to come", 6, 0x1), Colouriser("a path to come", 6, 0x2),
        Colouriser("a message's text to come", 6, 0x4), Colouriser("a pragma's word to come", 6, 0x8)};
    const std::vector<Field> cppMacros = {Colouriser("directive kind", 6, 0xF00),
                                          Colouriser("in a macro's body", 3, 0x2000000)};
    const std::vector<Field> cppJumpsAndBlocks = {
        Colouriser("a label to come", 6, 0x10), Colouriser("an assembly block to come", 3, 0x10000000),
        Colouriser("in an assembly block", 3, 0x1000000), Colouriser("in an attribute's parentheses", 3, 0x8000000)};
    const std::vector<FieldLines> cppCommon = {{LongLinesOfCode::Cpp, cpp},
                                               {LongLinesOfCode::CppDirectives, cppDirectives},
                                               {LongLinesOfCode::CppMacros, cppMacros}};
    std::vector<FieldLines> cppAll = cppCommon;
    cppAll.push_back({LongLinesOfCode::CppJumpsAndBlocks, cppJumpsAndBlocks});
    cppAll.push_back({LongLinesOfCode::CppProtocols, {Folder("a protocol open on the line", 1)}});
    // HTML points keep besides the style sheet's flags, the state and kind
    // a block goes back to (at rest in the text between tags, where alone
    // points are marked) and a keyword's pending class (read only after a
    // word of the same script, which sets it first): not listed.
    const std::vector<Field> markup = {Colouriser("declaration bracket depth", 4, ~0xFF),
                                       Colouriser("fold level at the line's start", 5), Colouriser("fold level", 6),
                                       InsideToken};
    std::vector<Field> html = markup;
    html.push_back(Colouriser("server language", 3, 0xFF00));
    html.push_back(Colouriser("client language", 3, 0xFF0000));
    html.push_back(Colouriser("a language attribute waiting", 7, 0x10000));
    static const std::vector<ResumingLexer> lexers = {
        {"json",
         Schemes::BuiltinJsonDocument,
         nullptr,
         {{LongLinesOfCode::Json,
           {Colouriser("fold level", 3), Colouriser("fold level at the line's start", 4), InsideToken}}}},
        {"js", Schemes::BuiltinJavaScript, nullptr, {{LongLinesOfCode::JavaScript, js}}},
        {"js", Schemes::BuiltinTypeScript, "2", {{LongLinesOfCode::JavaScript, js}}},
        {"css", Schemes::BuiltinCssStyleSheet, nullptr, {{LongLinesOfCode::Css, css}}},
        {"css",
         Schemes::BuiltinCssStyleSheet,
         "1",
         {{LongLinesOfCode::Scss, {Colouriser("interpolation", 3, 0xFF << 24)}}}},
        {"css", Schemes::BuiltinCssStyleSheet, "2", {{LongLinesOfCode::Css, css}}},
        {"css", Schemes::BuiltinCssStyleSheet, "3", {{LongLinesOfCode::Css, css}}},
        {"cpp", Schemes::BuiltinCppSource, nullptr, cppAll},
        // A resource script's keywords hold no jump, assembly block or
        // attribute, and its '@' words are no Objective-C.
        {"cpp", Schemes::BuiltinResourceScript, "1", cppCommon},
        {"html", Schemes::BuiltinWebSourceCode, "\x0E\x10", {{LongLinesOfCode::Html, html}}},
        {"html", Schemes::BuiltinWebSourceCode, "\x0E\x20", {{LongLinesOfCode::Html, html}}},
        {"html", Schemes::BuiltinWebSourceCode, "\x1E\x10", {{LongLinesOfCode::Html, html}}},
        {"html", Schemes::BuiltinWebSourceCode, "7\x10", {{LongLinesOfCode::Html, html}}},
        {"html", Schemes::BuiltinXmlDocument, "\x01\x10", {{LongLinesOfCode::Xml, markup}}},
        {"html", Schemes::BuiltinXmlDocument, "\x05\x10", {{LongLinesOfCode::Xml, markup}}},
    };
    return lexers;
}

bool SelfCheckHasRowsFor(const LexerConfiguration &configuration) {
    const std::vector<ResumingLexer> &lexers = ResumingLexers();
    return std::any_of(lexers.begin(), lexers.end(), [&](const ResumingLexer &resuming) {
        return FindConfiguration(resuming.lexer, resuming.scheme, resuming.lang) == &configuration;
    });
}

// What the resume points a whole pass keeps in the long lines hold, ORed.
struct HeldAtPoints {
    SavedBits bits;
    bool marked = false;

    HeldAtPoints(LexerInterface &lexer, const LongLineText &made) {
        StyledDocument styled(lexer, made.text);
        styled.StyleAll();
        TextDocument &document = *styled.document;
        for (const LongLineText::Range &line : made.lines) {
            for (Position point = document.NextResumePoint(line.start); point < line.end;
                 point = document.NextResumePoint(point)) {
                marked = true;
                ResumeState state;
                if (document.ResumeStateAt(point, &state)) {
                    for (std::size_t i = 0; i < state.words.size(); i++)
                        bits.colouriser[i] |= state.words[i];
                }
                FoldResumeState folded;
                if (document.FoldResumeStateAt(point, &folded)) {
                    for (std::size_t i = 0; i < folded.words.size(); i++)
                        bits.folder[i] |= folded.words[i];
                }
            }
        }
    }

    // Whether some point holds a value other than 0 in the bits the fault
    // drops (in any of them, for a field of several); for a place inside a
    // token, whether the lines have points at all.
    bool Sets(const ResumeFault &fault) const {
        if (fault.intoToken)
            return marked;
        const int word = fault.colouriserWord >= 0 ? bits.colouriser[static_cast<std::size_t>(fault.colouriserWord)]
                                                   : bits.folder[static_cast<std::size_t>(fault.foldWord)];
        return (word & fault.droppedBits) != 0;
    }
};

// The long-line check finds each fault in what a lexer keeps at the places
// it resumes at: each field of what its colouriser or its folder saves there
// dropped in turn, or every point marked a byte late, inside the token after
// it. Each fault is planted through the document the check styles (not in
// the lexer), with long lines of the lexer's code made for it, which the
// check passes without a fault and whose points set the field. The fields
// listed hold every bit the points keep, there and in the lexer's samples.
TEST(LexerLongLineRestyle, TheCheckFindsAFaultInWhatAResumePointKeeps) {
    std::map<std::string, SavedBits> seen;
    std::map<std::string, SavedBits> listed;
    for (const ResumingLexer &resuming : ResumingLexers()) {
        const LexerConfiguration *configuration = FindConfiguration(resuming.lexer, resuming.scheme, resuming.lang);
        ASSERT_NE(configuration, nullptr);
        SCOPED_TRACE(configuration->Name());
        ConfiguredLexer configured(*configuration);
        SavedBits &lexerSeen = seen[resuming.lexer];
        SavedBits &lexerListed = listed[resuming.lexer];
        for (const FieldLines &lines : resuming.texts) {
            const LongLineText made = lines.text();
            {
                std::mt19937 random(9);
                const CheckOutcome outcome =
                    CheckLongLines(*configured.lexer, made, EditsEach, random, 65001, {.seen = &lexerSeen});
                EXPECT_EQ(outcome.differing, 0) << outcome.first;
            }
            const HeldAtPoints held(*configured.lexer, made);
            for (const Field &field : lines.fields) {
                EXPECT_TRUE(held.Sets(field.fault))
                    << field.name << " (" << (field.fault.intoToken ? "any point" : field.fault.Where())
                    << "): no point of its long lines sets it";
                if (field.fault.colouriserWord >= 0)
                    lexerListed.colouriser[static_cast<std::size_t>(field.fault.colouriserWord)] |=
                        field.fault.droppedBits;
                if (field.fault.foldWord >= 0)
                    lexerListed.folder[static_cast<std::size_t>(field.fault.foldWord)] |= field.fault.droppedBits;
                if (field.levelReachedAgain) {
                    const auto found = std::find_if(
                        std::begin(LevelReachedAgain::Cases), std::end(LevelReachedAgain::Cases),
                        [&](const LevelReachedAgain::Case &c) { return std::string_view(c.lexer) == resuming.lexer; });
                    ASSERT_NE(found, std::end(LevelReachedAgain::Cases)) << field.name;
                    EXPECT_NE(LevelReachedAgain::Difference(*found, field.fault), "")
                        << field.name << " (" << field.fault.Describe() << ") dropped, not found";
                    continue;
                }
                std::mt19937 random(9);
                const CheckOutcome outcome = CheckLongLines(*configured.lexer, made, 0, random, 65001, field.fault);
                EXPECT_NE(outcome.differing, 0)
                    << field.name << " (" << field.fault.Describe() << ") dropped, not found";
            }
            // An Objective-C word styled is the process's from then on, not
            // the text's.
            ResetCppObjectiveCSeenForTesting();
        }
        std::vector<std::string_view> sources;
        for (const LexerSamples::LexerSample *sample : LexerSamples::SamplesFor(resuming.lexer))
            sources.emplace_back(sample->text);
        std::mt19937 making(5);
        const LongLineText samples = MakeLongLineText(*configured.lexer, sources, LongLineBytes, making);
        StyledDocument styled(*configured.lexer, samples.text, 65001, {.seen = &lexerSeen});
        styled.StyleAll();
        ResetCppObjectiveCSeenForTesting();
    }
    for (const auto &[lexer, bits] : seen) {
        SCOPED_TRACE(lexer);
        for (std::size_t word = 0; word < bits.colouriser.size(); word++)
            EXPECT_EQ(bits.colouriser[word] & ~listed[lexer].colouriser[word], 0) << "colouriser word " << word;
        for (std::size_t word = 0; word < bits.folder.size(); word++)
            EXPECT_EQ(bits.folder[word] & ~listed[lexer].folder[word], 0) << "folder word " << word;
    }
}

} // namespace
} // namespace Tessera::Internal::LexerLongLineTests
