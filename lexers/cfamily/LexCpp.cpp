// The C/C++ lexer: one pass over a range on the shared scanning loop, the
// scanning state being the style being written. What must survive a line end is either
// the state itself (comments, strings, raw strings) or the line-state word of
// the line: the parenthesis, bracket and brace depths and two flags (inside an
// asm block, inside a macro body). The folder (FoldCpp.cpp) reads only
// the styles.
#include "lexers/cfamily/LexCpp.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <string_view>

#include "document/lexing/ResumeDistances.h"
#include "lexers/framework/ScanContext.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// Process-wide: set the first time an Objective-C '@' directive is styled in
// the C/C++ or Objective-C dialect, and never cleared outside tests.
unsigned char objectiveCSeen = 0;

// Line ends the classification of a word looks past, forward or back, for
// the characters around it. The bound keeps a restyle's reach before its
// start to a few lines (CppRestartLookBackLines) however long a run of blank
// lines is, so that a key in a file of empty lines costs what it changes.
constexpr int CppLookMostLineEnds = 6;

// Keyword lists.
constexpr int CppListKeywords = 0;
constexpr int ListTypeKeywords = 1;
constexpr int ListDirectives = 2;
constexpr int ListObjcDirectives = 3;
constexpr int CppListAttributes = 4;
constexpr int CppListClasses = 5;
constexpr int CppListInterfaces = 6;
constexpr int CppListEnumerations = 7;
constexpr int ListMacros = 8;
constexpr int ListObjcWords = 9;
constexpr int ListStandardTypes = 10;
constexpr int ListAsmInstructions = 11;
constexpr int CppListAsmRegisters = 12;

// Line-state layout. Depths are capped at their field's maximum so that deep
// nesting can never spill into the neighbouring fields or the flags.
constexpr int ParenShift = 8;
constexpr int ParenMax = 31;
constexpr int BracketShift = 13;
constexpr int BracketMax = 31;
constexpr int BraceShift = 18;
constexpr int BraceMax = 63;
constexpr int AsmBlockFlag = 1;  // bit 24
constexpr int MacroBodyFlag = 2; // bit 25
// The scan variables that outlive a line (a lone '=' before the next ';', the
// parentheses after __declspec or __attribute__, an asm keyword before its
// '{') are carried as well, so that styling restarted at any line, as after an
// edit, classifies as a pass from the start does.
constexpr int AssignmentSeenFlag = 4;   // bit 26
constexpr int AttributeContextFlag = 8; // bit 27
constexpr int AsmKeywordSeenFlag = 16;  // bit 28
constexpr int FlagShift = 24;

// Doc-comment tag kinds.
constexpr int CppTagNone = 0;
constexpr int TagBlock = 1;
constexpr int TagInline = 2;
constexpr int TagMarkup = 3;
constexpr int TagClosingMarkup = 4;

enum class DirectiveKind {
    None,
    AfterDefine,
    AfterIf,
    AfterUndef
};

// Characters that the rules of a state never look at, so that runs of them
// can be passed at once.
struct SpaceOrTab {
    bool operator()(int ch) const noexcept { return IsSpaceOrTab(ch); }
};
struct PlainInBlockComment {
    bool operator()(int ch) const noexcept { return ch != '*' && ch != '\\'; }
};
struct PlainInLineComment {
    bool operator()(int ch) const noexcept { return ch != '\\'; }
};
struct PlainInDocComment {
    static constexpr std::array<bool, 256> Plain = ByteTableOf([](int ch) { return !IsCharOneOf(ch, "*\\@{}<>/"); });
    // Characters above 0xFF are decoded double-byte characters: plain.
    bool operator()(int ch) const noexcept { return ch > 0xFF || Plain[static_cast<std::size_t>(ch)]; }
};

// The scan of one LexCpp call on the shared scanning loop. The scan variables
// live here; only the depths and the flags reach later calls, through the
// line states. A rule that ends with Step::Done leaves its character to the
// loop's tail (which writes the line state at a line end); the characters a
// rule passes itself are never line ends, so every line end reaches the tail
// and every line start the loop's StartLine.
class CppColouriser : public StateScanner<CppColouriser> {
public:
    CppColouriser(Position start, Position length, int initialStyle, const KeywordLists &lists, TextAccessor &accessor)
        : StateScanner(start, length, initialStyle, accessor, CppDocMarkup), lists(lists), filter(lists.Filter()),
          document(accessor.Document()), initialStyle(initialStyle) {}

    // Reads what the line before the range left, styles the range and writes
    // the state of a line the range ends inside.
    void Colourise();

    [[gnu::always_inline]] inline Step Dispatch();
    void StartLine() noexcept;
    void EndLine() {
        WriteLineState();
        startStateLine = -1;
    }
    // The rules count what they pass themselves, only in the states above the
    // comments, and never read the look-ahead marks.
    static constexpr bool MarksLookAhead = false;
    static constexpr bool CountsCharacters = false;

private:
    // Moving over a character that is not a line end, inside a rule.
    [[gnu::always_inline]] void Forward() { context.Advance(); }
    // Counts the current character as significant when it is visible and
    // handled in a state above the comment states.
    [[gnu::always_inline]] void Count() {
        if (context.state > CppDocMarkup && !IsAsciiWhitespace(context.currentChar))
            ++significant;
    }
    [[gnu::always_inline]] void PassCounted() {
        Count();
        Forward();
    }
    // The current character is left to the tail, counted.
    [[gnu::always_inline]] Step Counted() {
        Count();
        return Step::Done;
    }
    // After a rule moved by itself: the new character is handled at once, in
    // the state now in force; at the range end there is nothing left to do.
    [[gnu::always_inline]] Step Moved() const noexcept { return context.More() ? Step::Again : Step::Skipped; }
    // What follows every state rule that neither ended the state nor moved: a
    // backslash line end is passed whole and makes the next line a continued
    // one.
    [[gnu::always_inline]] Step Pass() {
        if (context.currentChar == '\\' && (context.nextChar == '\r' || context.nextChar == '\n'))
            return PassLineContinuation();
        return Counted();
    }
    Step PassLineContinuation();
    // Runs end at stop at the latest (the place a resume point is due).
    template <typename Plain>
    bool JumpOverRun(Plain plain, bool countSignificant, Position stop = NoStop);
    template <typename Plain>
    void PassPlainRun(Plain plain, Position stop = NoStop);
    static constexpr Position NoStop = LexerDocument::NoResumePoint;
    void PassIdentifierRun();

    // Line states.
    int PackedLineState() const noexcept;
    // The depths and flags back from a packed state.
    void UnpackLineState(int state) noexcept;
    // The current line's start state is written for it when the range ends
    // inside it.
    bool NoteRangeEndsInLine() noexcept {
        const Position lineLast =
            context.currentLine >= context.lastLine ? context.nextLineStart : context.nextLineStart - 1;
        if (context.endPosition > lineLast)
            return false;
        startStateLine = context.currentLine;
        return true;
    }
    // What a resume point keeps of the line so far beside the depths and
    // flags: the line's start state, the significant characters and the
    // line variables in bits.
    int LineVariableBits() const noexcept;
    // Whether the current character or the one before is white: a word's
    // look back from a later place may pass it.
    bool WhiteAround() const noexcept {
        return IsAsciiWhitespace(context.currentChar) || IsAsciiWhitespace(context.previousChar);
    }
    bool SaveLine(ResumeState &state) const noexcept {
        state.words[FirstColouriserWord] = PackedLineState();
        state.words[FirstColouriserWord + 1] = lineStartState;
        // The rules ask of the count only whether a significant character
        // came before on the line.
        state.words[FirstColouriserWord + 2] = significant > 0 ? 1 : 0;
        state.words[FirstColouriserWord + 3] = LineVariableBits();
        return true;
    }
    void TakeUpLineVariables(const ResumeState &resumed) noexcept;
    void WriteLineState() { document.SetLineStateOfLine(context.currentLine, PackedLineState()); }
    void ResetLineVariables() noexcept;

    // Whether the current line was reached over a backslash line end.
    bool StartsContinuedLine() const noexcept { return lineContinued; }
    bool SkipsDocTags() const noexcept { return skipDocTagsAt == context.currentPosition; }

    // State rules.
    Step DefaultRule();
    Step HashRule();
    Step OperatorRule(int ch);
    Step CommentRule();
    bool DocTagRule(int docState);
    Step TagRule();
    void AfterTagClose(int docState, bool closedInTagState);
    Step StringRule();
    Step StartEscape();
    Step EscapeRule();
    bool RawStringCloses() const;
    Step NumberRule();
    Step IdentifierRule();

    // Classification of a finished word.
    int Classify(const char *word, Position wordStart, Position wordLength);
    int DirectiveName(const char *name);
    bool IsTypeName(const char *word, Position wordStart) const;

    // List look-ups of the word being classified, after the filter's pre-test.
    bool InList(int list, const char *word) const noexcept {
        return InCandidateList(lists, candidateLists, list, word);
    }
    bool InListUpToParenthesis(int list, const char *word) const noexcept {
        return InCandidateListUpToParenthesis(lists, candidateLists, list, word);
    }

    bool Seen() const noexcept { return objectiveCSeen != 0; }
    static int Increment(int depth, int max) noexcept { return depth < max ? depth + 1 : max; }
    // The first position from the given one whose byte is not white, or the
    // line end where the look-ahead gives up (CppLookMostLineEnds).
    Position SkipWhiteForward(Position position) const noexcept {
        const Position length = accessor.Length();
        int lineEnds = 0;
        for (; position < length; ++position) {
            const int ch = accessor.CharAt(position);
            if (!IsAsciiWhitespace(ch))
                break;
            if (ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n')) {
                if (++lineEnds > CppLookMostLineEnds)
                    break;
            }
        }
        // No resume point goes where a word before it looked that far.
        if (position - context.currentPosition >= resumeLookAheadBytes)
            context.lookedTo = std::max(context.lookedTo, position);
        return position;
    }
    // The last position before the given one whose byte is not white; -1 when
    // none, or none within CppLookMostLineEnds line ends.
    Position SkipWhiteBackward(Position position) const noexcept {
        int lineEnds = 0;
        --position;
        for (; position >= 0; --position) {
            const int ch = accessor.CharAt(position);
            if (!IsAsciiWhitespace(ch))
                return position;
            if (ch == '\n' || (ch == '\r' && accessor.CharAt(position + 1) != '\n')) {
                if (++lineEnds > CppLookMostLineEnds)
                    return -1;
            }
        }
        return -1;
    }

    const KeywordLists &lists;
    const KeywordListFilter &filter;
    unsigned candidateLists = 0; // the lists that may hold the word being classified
    LexerDocument &document;
    int initialStyle;
    CppDialect dialect = CppDialectCpp;

    // Carried across lines through the line state.
    int parenDepth = 0;
    int bracketDepth = 0;
    int braceDepth = 0;
    bool asmBlock = false;
    bool macroBody = false;
    bool attributeContext = false;
    bool asmKeywordSeen = false;
    bool assignmentSeen = false;

    // The state at the current line's start, written for the line when the
    // range ends inside it (startStateLine).
    int lineStartState = 0;
    Line startStateLine = -1;

    // Reset at every line start.
    Position significant = 0;
    bool directiveMayFollow = false;
    DirectiveKind directiveKind = DirectiveKind::None;
    bool pathFollows = false;
    bool messageLine = false;
    bool pragmaWordFollows = false;
    bool labelFollows = false;
    bool uuidPending = false;
    int docTagKind = CppTagNone;

    // For the whole call.
    bool continuationPassed = false; // a backslash line end was passed: the next line continues
    bool lineContinued = false;      // the current line is a continued one
    Position skipDocTagsAt = -1;     // the character the doc-tag rules do not examine
    int escapeDigitsLeft = 0;
    bool escapeHex = false;
    bool escapeBraced = false;
    int escapeReturnState = 0;
    int docReturnState = 0;
};

int CppColouriser::PackedLineState() const noexcept {
    assert(parenDepth >= 0 && parenDepth <= ParenMax);
    assert(bracketDepth >= 0 && bracketDepth <= BracketMax);
    assert(braceDepth >= 0 && braceDepth <= BraceMax);
    const int flags = (asmBlock ? AsmBlockFlag : 0) | (macroBody ? MacroBodyFlag : 0) |
                      (assignmentSeen ? AssignmentSeenFlag : 0) | (attributeContext ? AttributeContextFlag : 0) |
                      (asmKeywordSeen ? AsmKeywordSeenFlag : 0);
    return (parenDepth << ParenShift) | (bracketDepth << BracketShift) | (braceDepth << BraceShift) |
           (flags << FlagShift);
}

namespace {

constexpr int ResumeDirectiveMayFollow = 0x1;
constexpr int ResumePathFollows = 0x2;
constexpr int ResumeMessageLine = 0x4;
constexpr int ResumePragmaWordFollows = 0x8;
constexpr int ResumeLabelFollows = 0x10;
constexpr int ResumeUuidPending = 0x20;
constexpr int ResumeLineContinued = 0x40;
constexpr int ResumeDirectiveKindShift = 8;
constexpr int ResumeDocTagKindShift = 12;

} // namespace

int CppColouriser::LineVariableBits() const noexcept {
    return (directiveMayFollow ? ResumeDirectiveMayFollow : 0) | (pathFollows ? ResumePathFollows : 0) |
           (messageLine ? ResumeMessageLine : 0) | (pragmaWordFollows ? ResumePragmaWordFollows : 0) |
           (labelFollows ? ResumeLabelFollows : 0) | (uuidPending ? ResumeUuidPending : 0) |
           (lineContinued ? ResumeLineContinued : 0) | static_cast<int>(directiveKind) << ResumeDirectiveKindShift |
           docTagKind << ResumeDocTagKindShift;
}

void CppColouriser::UnpackLineState(int state) noexcept {
    parenDepth = (state >> ParenShift) & ParenMax;
    bracketDepth = (state >> BracketShift) & BracketMax;
    braceDepth = (state >> BraceShift) & BraceMax;
    const int flags = state >> FlagShift;
    asmBlock = (flags & AsmBlockFlag) != 0;
    macroBody = (flags & MacroBodyFlag) != 0;
    assignmentSeen = (flags & AssignmentSeenFlag) != 0;
    attributeContext = (flags & AttributeContextFlag) != 0;
    asmKeywordSeen = (flags & AsmKeywordSeenFlag) != 0;
}

void CppColouriser::TakeUpLineVariables(const ResumeState &resumed) noexcept {
    UnpackLineState(resumed.words[FirstColouriserWord]);
    lineStartState = resumed.words[FirstColouriserWord + 1];
    significant = resumed.words[FirstColouriserWord + 2];
    const int bits = resumed.words[FirstColouriserWord + 3];
    directiveMayFollow = (bits & ResumeDirectiveMayFollow) != 0;
    pathFollows = (bits & ResumePathFollows) != 0;
    messageLine = (bits & ResumeMessageLine) != 0;
    pragmaWordFollows = (bits & ResumePragmaWordFollows) != 0;
    labelFollows = (bits & ResumeLabelFollows) != 0;
    uuidPending = (bits & ResumeUuidPending) != 0;
    lineContinued = (bits & ResumeLineContinued) != 0;
    directiveKind = static_cast<DirectiveKind>((bits >> ResumeDirectiveKindShift) & 0xF);
    docTagKind = (bits >> ResumeDocTagKindShift) & 0xF;
    NoteRangeEndsInLine();
}

void CppColouriser::ResetLineVariables() noexcept {
    significant = 0;
    directiveMayFollow = false;
    directiveKind = DirectiveKind::None;
    pathFollows = false;
    messageLine = false;
    pragmaWordFollows = false;
    labelFollows = false;
    uuidPending = false;
    docTagKind = CppTagNone;
}

void CppColouriser::Colourise() {
    dialect = CppDialectOf(accessor);

    const Line line = context.currentLine;
    if (line > 0) {
        UnpackLineState(document.LineStateOfLine(line - 1));

        // The first line continues the one before when that one ends in a
        // backslash that was a line continuation (not the second half of an
        // escape sequence). Besides the literal and comment states, a macro
        // body continues, so that a restart inside a multi-line #define sees
        // what a full pass sees.
        const bool continuableState = initialStyle == CppCommentLine || initialStyle == CppCommentLineDoc ||
                                      initialStyle == CppPreprocessor || initialStyle == CppCharacter ||
                                      initialStyle == CppString || macroBody;
        // In a double-byte document the last byte may be the trail byte of
        // a character, so the character before the line end is what counts.
        const Position lineEnd = document.EndOfLine(line - 1);
        if (continuableState && accessor.CharacterBefore(document.StartOfLine(line - 1), lineEnd) == '\\' &&
            accessor.StyleAt(lineEnd - 1) != CppEscape)
            continuationPassed = true;
    }

    if (ResumeState resumed; TakeUpResumePoint(resumed))
        TakeUpLineVariables(resumed);

    // A "#!" line opening the text is a line comment; its first two
    // characters are passed before the comment rule looks at the line.
    if (context.currentPosition == 0 && context.currentChar == '#' && context.nextChar == '!') {
        context.ChangeState(CppCommentLine);
        StartLine();
        Forward();
        Forward();
    }

    Run();
    if (startStateLine >= 0 && !StoppedAtResumePoint())
        document.SetLineStateOfLine(startStateLine, lineStartState);
}

// A line's stored state is the state at its end, or at its start when the
// range ends inside it: the state at the start is kept and written only when
// no line end follows in this call.
void CppColouriser::StartLine() noexcept {
    lineContinued = continuationPassed;
    continuationPassed = false;
    if (!lineContinued)
        macroBody = false;
    // Kept for a line the range ends inside, and for one long enough for a
    // resume point.
    if (NoteRangeEndsInLine() || context.nextLineStart - context.currentPosition > resumePointSpacing)
        lineStartState = PackedLineState();
    ResetLineVariables();
}

// Jumps over a run of bytes for which plain() holds, up to the current
// line's last byte at most, in a single-byte or UTF-8 document (counting them
// as significant when asked). The jump lands one byte short and steps the
// last byte, so that the previous character is the one stepping would give.
// False, with nothing moved, for a single byte (the jump saves nothing there)
// or in a double-byte document.
template <typename Plain>
bool CppColouriser::JumpOverRun(Plain plain, bool countSignificant, Position stop) {
    constexpr Position JumpThreshold = 2;
    if (context.multiByte)
        return false;
    const Position limit = std::min({context.nextLineStart - 1, context.endPosition, stop});
    const Position runEnd = accessor.SkipBytesWhile(context.currentPosition, limit, plain);
    if (runEnd - context.currentPosition < JumpThreshold)
        return false;
    if (countSignificant)
        significant += runEnd - context.currentPosition;
    // The run stays before the line's last byte: a move on the line, which
    // the step after it leaves as stepping would.
    context.MoveOnLine(runEnd - 1);
    Forward();
    return true;
}

// Passes the characters for which plain() holds, up to the current line's
// last byte at most. Only for states where a run changes nothing but the
// position (no significant count, no line bookkeeping inside it).
template <typename Plain>
void CppColouriser::PassPlainRun(Plain plain, Position stop) {
    // A single plain character (the usual blank between two tokens) needs
    // no look at the run.
    if (!plain(context.nextChar) && plain(context.currentChar) && !context.atLineEnd) {
        Forward();
        return;
    }
    if (JumpOverRun(plain, false, stop))
        return;
    while (plain(context.currentChar) && !context.atLineEnd && context.currentPosition < stop)
        Forward();
}

// Jumps over most of a long run of identifier characters, counting each as
// significant; the caller steps the rest.
void CppColouriser::PassIdentifierRun() {
    JumpOverRun([](int ch) { return IsAsciiIdentifierChar(ch); }, true);
}

// A backslash and the line end after it (CR LF counting as one); the tail
// passes the line end.
Step CppColouriser::PassLineContinuation() {
    Forward();
    if (context.currentChar == '\r' && context.nextChar == '\n')
        Forward();
    if (!context.More())
        return Step::Skipped;
    continuationPassed = true;
    return Step::Done;
}

Step CppColouriser::Dispatch() {
    switch (context.state) {
    case CppDefault: {
        // The most frequent cases first. A letter other than a literal
        // prefix, an underscore, a space or a tab meets no earlier rule of
        // DefaultRule, so taking them here decides nothing differently.
        const int ch = context.currentChar;
        // At a token that follows another at once: a word's look back from
        // here on stops before the place.
        if (OfferResumePoint([this](ResumeState &state) { return !WhiteAround() && SaveLine(state); }))
            return Step::Skipped;
        if ((IsAsciiLetter(ch) || ch == '_') && ch != 'L' && ch != 'u' && ch != 'U' && ch != 'R') {
            context.SetState(CppIdentifier);
            PassCounted();
            return IdentifierRule();
        }
        switch (ch) {
        case ' ':
        case '\t':
            PassPlainRun(SpaceOrTab());
            return Moved();
        // Operator characters that no other rule of DefaultRule looks at.
        case '(':
        case ')':
        case '[':
        case ']':
        case '{':
        case '}':
        case ';':
        case ',':
        case '=':
        case '*':
        case '&':
        case ':':
        case '-':
        case '+':
        case '>':
        case '!':
        case '~':
        case '%':
        case '^':
        case '|':
        case '?':
            context.SetState(CppOperator);
            return OperatorRule(ch);
        default:
            return DefaultRule();
        }
    }
    case CppOperator:
    case CppPreprocessor:
        // Operators (and a lone '#') are single characters or pairs that the
        // default rule passed; the run ends at the next character.
        context.SetState(CppDefault);
        return Step::Again;
    case CppComment:
    case CppCommentLine:
    case CppCommentDoc:
    case CppCommentLineDoc:
        return CommentRule();
    case CppDocTag:
    case CppDocMarkup:
        return TagRule();
    case CppCharacter:
    case CppString:
        return StringRule();
    case CppEscape:
        return EscapeRule();
    case CppRawString:
        if (context.currentChar != '"' && context.currentChar != '\\')
            return Counted();
        if (context.currentChar == '"' && RawStringCloses()) {
            PassCounted();
            context.SetState(CppDefault);
            return Moved();
        }
        return Pass();
    case CppUuid:
        if (context.currentChar == '"') {
            context.ChangeState(CppString);
            return Counted();
        }
        if (context.currentChar == ')') {
            context.SetState(CppDefault);
            return Step::Again;
        }
        return Pass();
    case CppNumber:
        return NumberRule();
    case CppIdentifier:
        return IdentifierRule();
    default:
        // A range never starts in a final-only style; treat one as default.
        context.SetState(CppDefault);
        return Step::Again;
    }
}

Step CppColouriser::DefaultRule() {
    const int ch = context.currentChar;
    const int next = context.nextChar;

    if (ch == '/' && (next == '*' || next == '/')) {
        const int opener = next;
        context.SetState(opener == '*' ? CppComment : CppCommentLine);
        Forward();
        Forward();
        // "/**", "/*!", "///" and "//!" open doc comments; "/***" and "////" do not.
        if (context.currentChar == '!' || (context.currentChar == opener && context.nextChar != opener))
            context.ChangeState(opener == '*' ? CppCommentDoc : CppCommentLineDoc);
        return Moved();
    }
    if (IsAsciiDigit(ch) || (ch == '.' && IsAsciiDigit(next))) {
        context.SetState(CppNumber);
        return Counted();
    }
    if (dialect != CppDialectObjectiveC && (ch == 'L' || ch == 'u' || ch == 'U')) {
        int literal = -1;
        int prefixLength = 1;
        if (next == '"') {
            literal = CppString;
        } else if (next == '\'') {
            literal = CppCharacter;
        } else if (next == 'R' && context.CharAtOffset(2) == '"') {
            literal = CppRawString;
            prefixLength = 2;
        } else if (next == '8' && context.CharAtOffset(2) == 'R' && context.CharAtOffset(3) == '"') {
            literal = CppRawString;
            prefixLength = 3;
        }
        if (literal >= 0) {
            context.SetState(literal);
            for (int i = 0; i < prefixLength; ++i) // the prefix; the tail passes the opening quote
                PassCounted();
            return Counted();
        }
    }
    if (dialect == CppDialectCpp && context.StartsWith("R\"")) {
        context.SetState(CppRawString);
        PassCounted();
        return Counted();
    }
    if (ch == '"' || ch == '\'') {
        context.SetState(ch == '"' ? CppString : CppCharacter);
        return Counted();
    }
    if (ch == '#')
        return HashRule();
    if (IsAsciiLetter(ch) || ch == '_' || (ch == '@' && IsAsciiIdentifierChar(next))) {
        context.SetState(CppIdentifier);
        return Counted();
    }
    if (ch == '.') {
        context.SetState(CppOperator);
        if (next == '.')
            PassCounted();
        return Counted();
    }
    if (ch == '<') {
        context.SetState(pathFollows ? CppString : CppOperator);
        return Counted();
    }
    if (ch >= 33 && ch <= 126 && ch != '\\') {
        context.SetState(CppOperator);
        return OperatorRule(ch);
    }
    if (IsSpaceOrTab(ch)) {
        PassPlainRun(SpaceOrTab());
        return Moved();
    }
    return Pass();
}

Step CppColouriser::HashRule() {
    const int next = context.nextChar;
    if (macroBody) {
        // Stringizing and token pasting inside a macro body.
        context.SetState(CppOperator);
        if (next == '#' || next == '@') {
            PassCounted();
            PassCounted();
            if (IsAsciiIdentifierChar(context.currentChar))
                context.SetState(CppIdentifier);
            return Moved();
        }
        return Counted();
    }
    if (significant != 0)
        return Pass(); // a '#' after other code stays default
    directiveMayFollow = true;
    if (IsAsciiWhitespace(next)) {
        context.SetState(CppPreprocessor);
        return Counted();
    }
    if (IsAsciiIdentifierChar(next)) {
        context.SetState(CppIdentifier); // the '#' is part of the directive word
        return Counted();
    }
    return Pass();
}

// The bookkeeping of a single-character operator, then the operator itself.
Step CppColouriser::OperatorRule(int ch) {
    pragmaWordFollows = false;
    switch (ch) {
    case '(':
        if (uuidPending) {
            PassCounted();
            context.SetState(CppUuid);
            uuidPending = false;
            assignmentSeen = false;
            return Moved();
        }
        if (!macroBody)
            parenDepth = Increment(parenDepth, ParenMax);
        break;
    case ')':
        if (!macroBody) {
            if (parenDepth > 0)
                --parenDepth;
            if (parenDepth == 0)
                attributeContext = false;
        }
        break;
    case '[':
        if (!macroBody)
            bracketDepth = Increment(bracketDepth, BracketMax);
        break;
    case ']':
        if (!macroBody && bracketDepth > 0)
            --bracketDepth;
        break;
    case '=':
        if (context.previousChar != '=' && context.nextChar != '=')
            assignmentSeen = true;
        break;
    case ';':
        assignmentSeen = false;
        labelFollows = false;
        break;
    case '{':
        if (asmKeywordSeen) {
            asmBlock = true;
            asmKeywordSeen = false;
        }
        if (!macroBody)
            braceDepth = Increment(braceDepth, BraceMax);
        break;
    case '}':
        asmBlock = false;
        if (!macroBody && braceDepth > 0)
            --braceDepth;
        asmKeywordSeen = false;
        labelFollows = false;
        break;
    default:
        break;
    }
    // An operator is a single character (pairs are passed before): the
    // default state goes on at the next one, which is on the same line.
    PassCounted();
    context.SetState(CppDefault);
    return Moved();
}

Step CppColouriser::CommentRule() {
    const int state = context.state;
    // Inside a comment without doc tags, at a character that is not blank
    // nor follows a blank (so that no word's look back from a later place
    // passes this one), all that goes on is the comment and the line so far;
    // its text goes in runs up to the next place a resume point is due.
    Position stop = NoStop;
    if (state == CppComment || state == CppCommentLine) {
        if (OfferResumePoint([this](ResumeState &resumed) { return !WhiteAround() && SaveLine(resumed); }))
            return Step::Skipped;
        stop = std::max(NextResumeCheck(), context.currentPosition + 1);
    }
    if (state == CppComment || state == CppCommentDoc) {
        if (state == CppComment)
            PassPlainRun(PlainInBlockComment(), stop);
        else if (!SkipsDocTags())
            PassPlainRun(PlainInDocComment());
        if (!context.More())
            return Step::Skipped;
        if (context.currentChar == '*' && context.nextChar == '/') {
            Forward();
            Forward();
            context.SetState(CppDefault);
            docTagKind = CppTagNone;
            docReturnState = 0;
            return Moved();
        }
    } else {
        if (context.atLineStart && !StartsContinuedLine()) {
            context.SetState(CppDefault); // a line comment ends with its line
            return Step::Again;
        }
        if (state == CppCommentLine)
            PassPlainRun(PlainInLineComment(), stop);
        else if (!SkipsDocTags())
            PassPlainRun(PlainInDocComment());
        if (!context.More())
            return Step::Skipped;
    }
    if ((state == CppCommentDoc || state == CppCommentLineDoc) && !SkipsDocTags() && DocTagRule(state))
        return Moved();
    return Pass();
}

// The doc-tag rules of a doc comment; true when the character was handled.
bool CppColouriser::DocTagRule(int docState) {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    if (ch == '{' && next == '@' && IsAsciiLetter(context.CharAtOffset(2))) {
        context.SetState(CppDocTag);
        docReturnState = docState;
        docTagKind = TagInline;
        Forward();
        Forward();
        return true;
    }
    if ((ch == '@' || ch == '\\') && IsAsciiLetter(next)) {
        const int previous = context.previousChar;
        if (previous <= 32 || previous == '!' || previous == '*' || previous == '/') {
            context.SetState(CppDocTag);
            docReturnState = docState;
            docTagKind = TagBlock;
            Forward();
            return true;
        }
    }
    if (ch == '<') {
        if (IsAsciiLetter(next)) {
            context.SetState(CppDocMarkup);
            docReturnState = docState;
            docTagKind = TagMarkup;
            Forward();
            return true;
        }
        if (next == '/' && IsAsciiLetter(context.CharAtOffset(2))) {
            context.SetState(CppDocMarkup);
            docReturnState = docState;
            docTagKind = TagClosingMarkup;
            Forward();
            Forward();
            return true;
        }
    }
    if (docTagKind == TagInline && ch == '}') {
        context.SetState(CppDocTag);
        Forward();
        if (context.currentChar == '}')
            Forward();
        AfterTagClose(docState, false);
        return true;
    }
    if (docTagKind == TagMarkup && (ch == '>' || (ch == '/' && next == '>'))) {
        context.SetState(CppDocMarkup);
        if (ch == '/')
            Forward();
        Forward();
        AfterTagClose(docState, false);
        return true;
    }
    return false;
}

// Inside a doc tag (5) or markup tag (6).
Step CppColouriser::TagRule() {
    const int docState = docReturnState != 0 ? docReturnState : CppCommentDoc;
    const int ch = context.currentChar;
    if (IsAsciiIdentifierChar(ch) || ch == '-')
        return Step::Done;
    if (ch == '>' || ch == '}') {
        Forward();
        AfterTagClose(docState, true);
        return Moved();
    }
    // Any other character ends the tag; the kind stays so that a later '>'
    // or '}' in the comment still closes it.
    context.SetState(docState);
    skipDocTagsAt = context.currentPosition;
    return Step::Again;
}

// The current character follows a tag's closing character.
void CppColouriser::AfterTagClose(int docState, bool closedInTagState) {
    const int ch = context.currentChar;
    const int next = context.nextChar;
    if (ch == '<' && IsAsciiLetter(next)) {
        context.SetState(CppDocMarkup);
        docTagKind = TagMarkup;
        Forward();
        return;
    }
    if (ch == '<' && next == '/' && IsAsciiLetter(context.CharAtOffset(2))) {
        context.SetState(CppDocMarkup);
        docTagKind = TagClosingMarkup;
        Forward();
        Forward();
        return;
    }
    if (closedInTagState && ch == '{' && next == '@' && IsAsciiLetter(context.CharAtOffset(2))) {
        context.SetState(CppDocTag);
        docTagKind = TagInline;
        Forward();
        Forward();
        return;
    }
    context.SetState(docState);
    docTagKind = CppTagNone;
    skipDocTagsAt = context.currentPosition;
}

Step CppColouriser::StringRule() {
    if (context.atLineStart && !StartsContinuedLine()) {
        context.SetState(CppDefault); // an unterminated literal ends with its line
        return Step::Again;
    }
    while (!context.atLineEnd && IsAsciiIdentifierChar(context.currentChar))
        PassCounted();
    if (!context.More())
        return Step::Skipped;
    const int ch = context.currentChar;
    const int next = context.nextChar;
    if (context.state == CppString && pathFollows && ch == '>') {
        PassCounted();
        context.SetState(CppDefault);
        pathFollows = false;
        return Moved();
    }
    if (ch == '\\') {
        if (pathFollows || messageLine || IsLineEndChar(next))
            return Pass();
        return StartEscape();
    }
    if (context.state == CppCharacter && ch == '\'') {
        PassCounted();
        context.SetState(CppDefault);
        return Moved();
    }
    if (context.state == CppString && ch == '"') {
        if (dialect == CppDialectResource && next == '"') {
            // A doubled quote is the resource compiler's escaped quote.
            context.SetState(CppEscape);
            PassCounted();
            PassCounted();
            context.SetState(CppString);
            return Moved();
        }
        PassCounted();
        context.SetState(CppDefault);
        return Moved();
    }
    return Pass();
}

// At a backslash inside a literal: the escape letter decides how many digits
// may follow.
Step CppColouriser::StartEscape() {
    escapeReturnState = context.state;
    context.SetState(CppEscape);
    PassCounted(); // the backslash
    const int letter = context.currentChar;
    escapeHex = false;
    escapeBraced = false;
    escapeDigitsLeft = 0;
    if ((letter == 'x' || letter == 'u' || letter == 'o') && context.nextChar == '{') {
        // The braces do not use up any of the eight digits.
        escapeHex = true;
        escapeBraced = true;
        escapeDigitsLeft = 8;
        PassCounted();
        return Counted();
    }
    if (letter == 'x' || letter == 'u') {
        escapeHex = true;
        escapeDigitsLeft = 4;
    } else if (letter == 'U') {
        escapeHex = true;
        escapeDigitsLeft = 8;
    } else if (IsOctalDigit(letter)) {
        escapeDigitsLeft = 2; // the letter is the first of up to three
    }
    // The letter is passed without the line-continuation test: in "\\" the
    // second backslash belongs to the escape, whatever follows it.
    return Counted();
}

Step CppColouriser::EscapeRule() {
    const int returnState = escapeReturnState != 0 ? escapeReturnState : CppString;
    const int ch = context.currentChar;
    if (escapeDigitsLeft > 0 && (IsOctalDigit(ch) || (escapeHex && IsHexDigit(ch)))) {
        --escapeDigitsLeft;
        return Counted();
    }
    if (escapeBraced && ch == '}') {
        escapeBraced = false;
        PassCounted();
        context.SetState(returnState);
        return Moved();
    }
    escapeBraced = false;
    escapeDigitsLeft = 0;
    context.SetState(returnState);
    return Step::Again;
}

// A quote in a raw string closes it when a ')' comes before it within 15
// characters with no blank, '(' or backslash in between (the delimiter
// itself is not compared).
bool CppColouriser::RawStringCloses() const {
    const Position position = context.currentPosition;
    for (Position k = position - 1; k >= 0 && k >= position - 15; --k) {
        const int ch = accessor.CharAt(k);
        if (ch == ')')
            return true;
        if (IsAsciiWhitespace(ch) || ch == '(' || ch == '\\')
            return false;
    }
    return false;
}

Step CppColouriser::NumberRule() {
    const int ch = context.currentChar;
    const int previous = context.previousChar;
    const bool continues =
        IsAsciiIdentifierChar(ch) ||
        ((ch == '+' || ch == '-') && (previous == 'e' || previous == 'E' || previous == 'p' || previous == 'P')) ||
        (ch == '.' && context.nextChar != '.') || (dialect == CppDialectCpp && ch == '\'');
    if (continues)
        return Counted();
    context.SetState(CppDefault);
    return Step::Again;
}

// The rest of a word, then its classification; a word cut by the range end
// keeps the identifier style.
Step CppColouriser::IdentifierRule() {
    PassIdentifierRun();
    while (IsAsciiIdentifierChar(context.currentChar)) {
        ++significant;
        Forward();
    }
    if (!context.More())
        return Step::Skipped;
    char word[64];
    context.CopyToken(word, sizeof word);
    const Position wordStart = accessor.StyledEnd();
    const Position wordLength = context.TokenLength();
    context.ChangeState(Classify(word, wordStart, wordLength));
    context.SetState(messageLine ? CppString : CppDefault);
    return Step::Again;
}

int CppColouriser::Classify(const char *word, Position wordStart, Position wordLength) {
    const int c = context.currentChar;
    candidateLists = filter.ListsThatMayContain(
        word, static_cast<std::size_t>(std::min<Position>(wordLength, KeywordListFilter::LongestWord)));

    if (directiveKind == DirectiveKind::AfterIf) {
        if (IsWord(word, "defined"))
            return CppKeyword;
        return c == '(' ? CppFunctionMacro : CppMacro;
    }
    if (directiveKind == DirectiveKind::AfterDefine || directiveKind == DirectiveKind::AfterUndef) {
        directiveKind = DirectiveKind::None;
        return c == '(' ? CppFunctionMacro : CppMacro;
    }
    if (asmBlock) {
        if (InList(ListAsmInstructions, word)) {
            labelFollows = word[0] == 'j' || word[0] == 'J';
            return CppAsmInstruction;
        }
        if (InList(CppListAsmRegisters, word))
            return CppAsmRegister;
    }
    if (word[0] == '#' && lists[ListDirectives].Contains(word + 1))
        return DirectiveName(word + 1);
    if (directiveMayFollow && InList(ListDirectives, word))
        return DirectiveName(word);
    if (pragmaWordFollows) {
        pragmaWordFollows = false;
        if (IsWord(word, "region") || IsWord(word, "endregion") || IsWord(word, "mark"))
            messageLine = true;
        return CppPreprocessor;
    }
    if ((attributeContext && (parenDepth > 0 || macroBody)) || (dialect == CppDialectResource && !Seen())) {
        if (InList(CppListAttributes, word))
            return CppAttribute;
    }
    if (InList(CppListKeywords, word)) {
        asmKeywordSeen = IsWord(word, "asm") || IsWord(word, "__asm");
        uuidPending = IsWord(word, "uuid");
        labelFollows =
            IsWord(word, "goto") || IsWord(word, "__label__") || IsWord(word, "break") || IsWord(word, "continue");
        pragmaWordFollows = false;
        if (!attributeContext) {
            if (IsWord(word, "__declspec")) {
                attributeContext = true;
                directiveKind = DirectiveKind::None;
            } else if (IsWord(word, "__attribute__")) {
                attributeContext = true;
            }
        }
        return CppKeyword;
    }
    if (InList(ListTypeKeywords, word)) {
        pragmaWordFollows = false;
        return CppTypeKeyword;
    }
    if (word[0] == '@' && lists[ListObjcDirectives].Contains(word + 1)) {
        if (dialect != CppDialectResource)
            objectiveCSeen = 1;
        if ((dialect != CppDialectResource || Seen()) && !attributeContext && IsWord(word + 1, "property"))
            attributeContext = true;
        return CppObjcDirective;
    }
    if (InList(CppListClasses, word))
        return CppClass;
    if (InList(CppListInterfaces, word))
        return CppInterface;
    if (InList(CppListEnumerations, word))
        return CppEnumeration;
    // Blanks between the word and a '(' are looked past only when there are any.
    const int n = IsAsciiWhitespace(c) ? accessor.CharAt(SkipWhiteForward(context.currentPosition)) : c;
    if (n == '(')
        return InListUpToParenthesis(ListMacros, word) ? CppFunctionMacro : CppFunction;
    if (InList(ListMacros, word))
        return CppConstant;
    if ((dialect == CppDialectObjectiveC || Seen()) && InList(ListObjcWords, word))
        return CppObjcWord;
    if ((Seen() || dialect != CppDialectResource) && InList(ListStandardTypes, word))
        return CppStandardType;
    if (labelFollows && braceDepth > 0) {
        labelFollows = false;
        return CppLabel;
    }
    if (c == ':' && context.CharAtOffset(1) != ':' && !assignmentSeen && parenDepth == 0 && bracketDepth == 0 &&
        braceDepth > 0 && significant == wordLength) {
        assignmentSeen = false;
        labelFollows = false;
        return CppLabel;
    }
    if (IsTypeName(word, wordStart))
        return CppClass;
    return CppIdentifier;
}

int CppColouriser::DirectiveName(const char *name) {
    directiveMayFollow = false;
    attributeContext = false;
    pragmaWordFollows = IsWord(name, "pragma") || IsWord(name, "line");
    pathFollows = std::string_view(name).starts_with("include") || IsWord(name, "import") || IsWord(name, "using") ||
                  IsWord(name, "embed");
    messageLine = IsWord(name, "error") || IsWord(name, "warning") || IsWord(name, "message") ||
                  IsWord(name, "region") || IsWord(name, "endregion");
    if (IsWord(name, "define")) {
        macroBody = true;
        directiveKind = DirectiveKind::AfterDefine;
    } else if (std::strstr(name, "if") != nullptr) {
        directiveKind = DirectiveKind::AfterIf;
    } else if (IsWord(name, "undef")) {
        directiveKind = DirectiveKind::AfterUndef;
    }
    return CppPreprocessor;
}

// Whether a word that no list classified looks like a type name from the
// characters around it ("ns::", "Type name", "Type *p =", "<Type>" ...).
bool CppColouriser::IsTypeName(const char *word, Position wordStart) const {
    if (!IsWordOrDotChar(static_cast<unsigned char>(word[0])) || IsAsciiDigit(word[0]))
        return false;
    const Position position = context.currentPosition;
    const int c = accessor.CharAt(position);
    if (c == ':' && accessor.CharAt(position + 1) == ':')
        return true;

    // Blanks after the word are looked past only when there are any.
    const bool cIsWhite = IsAsciiWhitespace(c);
    const Position n1Position = cIsWhite ? SkipWhiteForward(position) : position;
    const int n1 = cIsWhite ? accessor.CharAt(n1Position) : c;
    if (cIsWhite && IsAsciiIdentifierChar(n1)) {
        if (Seen() && bracketDepth > 0)
            return IsAsciiUpper(word[0]);
        return true;
    }
    if (!(cIsWhite || c == '&' || c == ')' || c == '*' || c == '>' || c == '['))
        return false;

    const Position n2Position = SkipWhiteForward(n1Position + 1);
    const int n2 = accessor.CharAt(n2Position);
    const Position pPosition = SkipWhiteBackward(wordStart);
    const int p = pPosition >= 0 ? accessor.CharAt(pPosition) : 0;
    if (n1 == ')' || n1 == '>') {
        if (!(n2 == '(' || IsAsciiIdentifierChar(n2)))
            return false;
        if (n1 == '>')
            return p == ',' || p == '<';
        if (p != '(')
            return false;
        const Position before = SkipWhiteBackward(pPosition);
        const int beforeParen = before >= 0 ? accessor.CharAt(before) : 0;
        return beforeParen == '=' || beforeParen == '(';
    }
    if (n1 == '&' || n1 == '*' || n1 == '[') {
        if (n2 == ')' || n2 == '*' || n2 == '>')
            return true;
        if (IsAsciiIdentifierChar(n2)) {
            Position after = n2Position;
            while (IsWordOrDotChar(accessor.CharAt(after)))
                ++after;
            const int decider = accessor.CharAt(SkipWhiteForward(after));
            if (decider == '=')
                return true;
            if (decider == ',' || decider == ';')
                return IsWordOrDotChar(p) || p == ';' || p == '{';
        }
    }
    return false;
}

// What a line is to the classification look-ahead. From a word's end it
// passes white space and line ends, then reads at most one operator
// character ('&', '*', '[', ')' or '>' let it go on), a name and the
// character after that name.
enum class LookAheadLine {
    Blank,    // only white space: passed whole
    Passable, // only name and such operator characters: may be passed whole
    Stops,    // anything else ends every look-ahead that reaches it
};

LookAheadLine ClassifyForLookAhead(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    const Position end = document.StartOfLine(line + 1);
    bool visible = false;
    for (Position position = document.StartOfLine(line); position < end; ++position) {
        const int ch = accessor.CharAt(position);
        if (IsAsciiWhitespace(ch))
            continue;
        if (!IsWordOrDotChar(ch) && ch != '&' && ch != '*' && ch != '[' && ch != ')' && ch != '>')
            return LookAheadLine::Stops;
        visible = true;
    }
    return visible ? LookAheadLine::Passable : LookAheadLine::Blank;
}

// The line a restyle starting at the given line must start from instead, so
// that every word whose classification looked at that line or a later one is
// classified again: back over blank lines and over at most two lines that a
// look-ahead may pass whole (an operator and a name each alone on a line), to
// the line that holds the word. A run of CppLookMostLineEnds blank lines is
// more than a look-ahead passes: the line below it is safe.
Line LookAheadSafeLine(const TextAccessor &accessor, Line line) {
    constexpr int MostPassableLines = 2;
    int passable = 0;
    int blankRun = 0;
    while (line > 0) {
        --line;
        const LookAheadLine kind = ClassifyForLookAhead(accessor, line);
        if (kind == LookAheadLine::Blank) {
            if (++blankRun == CppLookMostLineEnds)
                return line + blankRun;
            continue;
        }
        blankRun = 0;
        if (kind == LookAheadLine::Passable && passable < MostPassableLines) {
            ++passable;
            continue;
        }
        break;
    }
    return line;
}

} // namespace

CppDialect CppDialectOf(const TextAccessor &accessor) {
    const int value = accessor.PropertyNumber("lexer.lang", 10, 0);
    return value == CppDialectResource || value == CppDialectObjectiveC ? static_cast<CppDialect>(value)
                                                                        : CppDialectCpp;
}

bool CppObjectiveCSeen() noexcept {
    return objectiveCSeen != 0;
}

void ResetCppObjectiveCSeenForTesting() noexcept {
    objectiveCSeen = 0;
}

void LexCpp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor) {
    // A change on a line can reclassify words on the lines before it, so the
    // range starts where no look-ahead from an earlier word reaches into it.
    const Line line = accessor.Document().LineOfPosition(start);
    const Line safeLine = StartsAtResumePoint(accessor, start) ? line : LookAheadSafeLine(accessor, line);
    if (safeLine < line) {
        const Position safeStart = accessor.Document().StartOfLine(safeLine);
        length += start - safeStart;
        start = safeStart;
        initialStyle = safeStart > 0 ? accessor.StyleAt(safeStart - 1) : 0;
    }
    CppColouriser colouriser(start, length, initialStyle, keywordLists, accessor);
    colouriser.Colourise();
}

// A restyle from a line reads, of the lines before it, the line state and
// style the line before carries (depths, flags, whether a #define body goes
// on; the folder its fold level and text), and the look-ahead's reach: the
// line holding a word and at most two passable lines after it, each after
// fewer than CppLookMostLineEnds blank lines (LookAheadSafeLine); from a word
// on its first line, the classification looks back at most twice that far.
constexpr int CppRestartLookBackLines = 5 * CppLookMostLineEnds + 1;

const LexerRecord LexerRecordCpp{3, LexCpp, FoldCpp, nullptr, "cpp", CppRestartLookBackLines};

} // namespace Tessera::Internal
