// The Ruby colouriser's scanner, shared by its two source files: the main
// loop with words, numbers, character literals, variables, symbols, comments,
// =begin blocks and the data section (LexRuby.cpp), and strings, %-literals,
// regular expressions, here-documents and "#{...}" interpolation
// (LexRubyQuoting.cpp). Lives for one call; it allocates nothing.
#pragma once

#include "document/text/BracePairs.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/scripting/LexRuby.h"

namespace Tessera::Internal {

// A byte of 0x80 or more (or a decoded double-byte character), a letter, a
// digit or '_'.
constexpr bool IsRubyWordChar(int ch) noexcept {
    return IsIdentifierOrHighChar(ch);
}

// The closing partner of a quote's opening delimiter: the bracket's pair, or
// the delimiter itself.
constexpr int RubyClosingDelimiter(int open) noexcept {
    for (const BracePair &pair : BracePairs) {
        if (open == pair.opening)
            return pair.closing;
    }
    return open;
}

// The delimiters of the string, literal or regular expression being read.
struct RubyQuote {
    int count = 0; // nesting depth; the literal ends when it drops to 0
    int open = 0;
    int close = 0; // 0: no delimiter chosen yet

    void Start(int opening) noexcept {
        count = 1;
        open = opening;
        close = RubyClosingDelimiter(opening);
    }
};

// The here-document being read: its delimiter from "<<" to the line end, then
// its body up to the closing line.
struct RubyHereDoc {
    static constexpr int MaxDelimiter = 62;

    int state = 0; // 0 none, 1 delimiter read (body from the line end), 2 in the body
    int quote = 0;
    bool quoted = false;
    bool indentable = false; // "<<-" or "<<~": the closing line may be indented
    int length = 0;
    char delimiter[MaxDelimiter + 2] = {};
};

// What a "#{" left: the state to return to, the brace counter and the quote.
struct RubyInterpolation {
    int state = 0;
    int braces = 0;
    RubyQuote quote;
};

class RubyColouriser : public StateScanner<RubyColouriser> {
public:
    RubyColouriser(Position start, Position length, const KeywordLists &keywordLists, TextAccessor &accessor);

    Step Dispatch();
    // No line state is kept.
    void EndLine() noexcept {}

private:
    static constexpr int MaxInterpolation = 5;
    static constexpr std::size_t KeywordCapacity = 8;

    // The main loop (LexRuby.cpp).
    Step Default();
    Step GenericOperator();
    Step StyleRun(int style, int count);
    Step Word();
    Step Classify(int terminator);
    int ClassifyWord(Position end, int terminator, int next);
    bool IsModifier(Position wordStart, bool isIf) const;
    bool FollowsDotOperator(Position position) const;
    Step Number();
    Step CharacterLiteral();
    Position CharacterLiteralEnd(Position position) const;
    Step Comment();
    Step Variable();
    Step Symbol();
    Step Colon();
    Step BeginBlock();
    bool TokenIsDataMarker() const;
    Step StartDataSection();
    Step SkipToEnd();
    void SetLastKeyword(const char *word) noexcept;
    bool LastKeywordIs(const char *word) const noexcept;
    // The character after the next one, decoded.
    int CharAfterNext() const;

    // Quoting (LexRubyQuoting.cpp).
    Step OpenQuote(int state, int opening);
    Step Percent();
    Step Quoted();
    bool DelimiterStep(Step &step);
    void PassPlainQuoted();
    Step Escape();
    Step CloseQuote();
    Step Regex();
    Step RegexComment();
    Step Hash();
    Step StartInterpolation();
    void EndInterpolation();
    Step InterpolatedVariable();
    Step HereDocStart();
    bool HereDocAfterOperand(Position at) const;
    bool HereDocDelimiterFollows(Position at);
    Step HereDelimiter();
    Step AddDelimiterChar();
    void StartHereBody();
    Step HereBody();
    Step EndHereDoc();
    void PassBytes(Position end);

    static bool IsInterpolating(int state) noexcept;

    const KeywordLists &lists;
    const Position rangeEnd;
    const Position documentLength;

    bool regexAllowed = true;
    bool afterDef = false;
    bool loopHeader = false;
    bool failed = false; // an over-long here-document delimiter ended the call
    char lastKeyword[KeywordCapacity] = {};
    char word[32] = {}; // the word classified last
    RubyQuote quote;
    RubyHereDoc hereDoc;
    RubyInterpolation interpolations[MaxInterpolation];
    int depth = 0;
    int braceCounter = 0;
};

} // namespace Tessera::Internal
