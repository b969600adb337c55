// The Visual Basic lexer: one pass over a range on the shared scanning loop,
// the state being the style being written. Interpolation holes are counted on a
// stack that lives for one call; a call never starts inside a hole, because
// it first moves back past every line that ended with one open. The folder
// reads the keyword styles the colouriser chose (14 for block words).
#include "lexers/shell/applications/LexVb.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/characters/ExamineCharacter.h"
#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

namespace {

// The values of the lexer.lang property. LexVb and FoldVb read it separately and fall back to 0,
// so both passes work with the same dialect.
constexpr int DialectNet = 0;
constexpr int DialectVba = 1;
constexpr int DialectScript = 2;

// Indexes into the keyword lists handed to the lexer. They are not the order of precedence:
// Classify asks list 2 before list 1 and list 4 after list 7, and the first list holding the word
// decides its style.
constexpr int ListKeywords = 0;
constexpr int ListTypes = 1;
constexpr int ListVb6 = 2;
constexpr int ListPreprocessor = 3;
constexpr int ListAttributes = 4;
constexpr int ListClasses = 5;
constexpr int ListInterfaces = 6;
constexpr int ListEnumerations = 7;
constexpr int ListConstants = 8;
constexpr int ListFunctions = 9;

// Line-state layout.
constexpr int FlagCommentOrConst = 1;
// Dim sets this bit alone, a comment line sets bit 1 alone and Const sets both. The folder
// therefore sees the kinds 2, 1 and 3 and groups neighbouring lines of equal kind.
constexpr int FlagDimOrConst = 2;
// Set by EndLine while a hole is open. LexVb hands it to BacktrackToSafeLine, because the hole
// stack itself is not stored with the line.
constexpr int FlagHoleOpen = 4;
// Set when a dialect 1 comment ends with a continuation, and used up at the start of the next line
// by Handle.
constexpr int FlagCommentContinues = 8;
constexpr int FlagInInterface = 16;
constexpr int FlagInProperty = 32;
// The flags that outlive their line: EndLine keeps them for the next line and Restore takes them
// from the line before. The other bits describe a single line and must not leak into the next.
constexpr int CarriedFlags = FlagCommentContinues | FlagInInterface | FlagInProperty;
// Bits 8 to 15 hold the depth of Begin blocks and bits 16 up the parenthesis depth. With two
// parentheses open, one Begin block and the property flag, the state is 0x20000 + 0x100 + 0x20 =
// 0x20120.
constexpr int BeginShift = 8;
constexpr int BeginMax = 0xFF;
constexpr int ParenShift = 16;
constexpr int ParenMax = 0x7FFF;

// Pending word marks.
constexpr int MarkNone = 0;
// Set by End and also by Exit: the Sub or Function that follows closes or leaves a block, so no
// name is expected after it.
constexpr int MarkAfterEnd = 1;
// The next word, if it is in no list and is not a label, is the name being defined.
constexpr int MarkAfterSub = 2;
constexpr int MarkAfterHashEnd = 7;

// Words are looked up by their first 31 bytes.
constexpr std::size_t WordBufferSize = 32;

constexpr bool IsTypeCharacter(int ch) noexcept {
    return ch == '^' || ch == '!' || ch == '#' || ch == '$' || ch == '%' || ch == '&' || ch == '@';
}

// Setting bit 0x20 folds ASCII capitals to small letters: 'H' is 0x48 and becomes 0x68, 'h'.
constexpr bool IsRadixLetter(int ch) noexcept {
    const int lower = ch | 0x20;
    return lower == 'b' || lower == 'h' || lower == 'o';
}

// Whether the line ends, before its line end, with a blank and "_".
bool LineContinues(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    Position p = document.EndOfLine(line) - 1;
    const Position lineStart = document.StartOfLine(line);
    while (p >= lineStart && IsSpaceOrTab(accessor.CharAt(p)))
        p--;
    // The test p > lineStart keeps CharAt(p - 1) on this line, so an underscore in the first
    // column does not count as a continuation.
    return p > lineStart && accessor.CharAt(p) == '_' && accessor.CharAt(p - 1) <= ' ';
}

// One colourise call.
class VbLexer : public StateScanner<VbLexer> {
public:
    // Restore is called from the body because the default member initialisers have run by then and
    // cannot overwrite the depths and flags it reads back.
    VbLexer(Position start, Position length, int initialStyle, const KeywordLists &lists_, TextAccessor &accessor_,
            int dialect_)
        : StateScanner(start, length, initialStyle, accessor_, VbLineContinuation), lists(lists_), dialect(dialect_) {
        Restore(start, initialStyle);
    }

    // Inlined into the loop, as the step of the loop it replaced was.
    [[gnu::always_inline]] inline Step Dispatch();
    void EndLine();
    // No rule reads past a line end.
    static constexpr bool MarksLookAhead = false;

private:
    void Restore(Position start, int initialStyle);
    void Handle();
    void DefaultTests();
    void Operator();
    void OpenHole();
    void CloseHole();
    // Saves what stood before the word. Passing the word's own characters overwrites
    // previousSignificant and raises visible, yet Classify needs both as they were, to see a "."
    // before the word or that it is first on its line.
    void StartWord() {
        context.SetState(VbIdentifier);
        wordPredecessor = previousSignificant;
        wordPredecessorStyle = previousStyle;
        visibleBeforeWord = visible;
    }
    void Word();
    void Classify(bool typeCharacter);
    int ClassifyKeyword(const char *word, bool typeCharacter, int m);
    // Also called directly, right after a run is turned into a date, since the current character
    // may already be the closing "#" or the start of the next line.
    void Date() {
        if (context.atLineStart) {
            EndUnterminated();
        } else if (context.currentChar == '#') {
            // The closing "#" is passed before the state changes, so it keeps the date style.
            context.Advance();
            RecordSignificant('#', VbDateTime);
            context.SetState(VbDefault);
        }
    }
    // A string or date left open ends with its line; nothing inside it is
    // the token before the next line (a restart there starts with none).
    void EndUnterminated() {
        RecordSignificant(0, VbDefault);
        context.SetState(VbDefault);
    }
    void RecordSignificant(int ch, int style) noexcept {
        previousSignificant = ch;
        previousStyle = style;
    }
    // Passes the current word character and the word characters after it,
    // short of the line's last byte and the range's last position, as the
    // word loop of Dispatch does, which then goes on from where this stops. Only
    // where a character is one byte.
    void PassWordRun();

    const KeywordLists &lists;
    const int dialect;
    // Set where a state ends on a character that the new state must still judge, as after a hole
    // or a format specifier.
    bool reexamine = false;

    // One entry per open hole, the innermost last. Each entry counts the round parentheses open
    // inside that hole.
    std::vector<int> holes;
    int flags = 0;
    // Begin blocks still open. Only dialect 1 raises it; End lowers it.
    int beginDepth = 0;
    // Parentheses open outside holes, plus one for each open hole. It lets ClassifyKeyword tell an
    // If used as an operator from a statement.
    int parenDepth = 0;
    int wordPredecessor = 0;
    int wordPredecessorStyle = 0;
    // Visible characters on the line before the current word.
    int visibleBeforeWord = 0;
    // Digits seen since an undecided "#".
    int digitCount = 0;

    int pendingMark = MarkNone;
    // Open was seen on this line, so the next For names a file mode and starts no loop.
    bool openMark = false;
    // Declare or Delegate was seen on this line, so the next Sub or Function has no body.
    bool declareMark = false;
    // The line began with a preprocessor word, so a Then on it takes the preprocessor style.
    bool preprocessorMark = false;
};

void VbLexer::Restore(Position start, int initialStyle) {
    const Line line = context.currentLine;
    if (line > 0) {
        const int previous = accessor.Document().LineStateOfLine(line - 1);
        flags = previous & CarriedFlags;
        beginDepth = (previous >> BeginShift) & BeginMax;
        parenDepth = previous >> ParenShift;
    }
    // Only a start between tokens needs the token before it. Inside a string, number or word the
    // search is left out and the predecessor stays unset.
    if (start != 0 && initialStyle <= VbLineContinuation) {
        FindPreviousSignificant(accessor, start, VbLineContinuation, previousSignificant, previousStyle);
    }
}

// Runs through characters that cannot change the state, then gives one character the full
// examination. Each shortcut must stop wherever Handle or DefaultTests would act, and must keep
// visible and the last significant character up to date for what it passes.
Step VbLexer::Dispatch() {
    // The start of a line is left to Handle, which decides there whether the comment goes on.
    // Skipping it would colour the following line as comment too.
    if (context.state == VbComment && !context.atLineStart && dialect != DialectVba) {
        // A comment runs to its line end; only dialect 1 looks for a
        // continuation inside it.
        while (!context.atLineEnd)
            context.Advance();
    } else if (context.state == VbIdentifier) {
        // The rest of a word: only its end needs the full step.
        PassWordRun();
        while (!context.atLineEnd && IsIdentifierOrHighChar(context.currentChar)) {
            visible++;
            RecordSignificant(context.currentChar, VbIdentifier);
            context.Advance();
        }
    } else if (context.state == VbDefault) {
        while (!context.atLineEnd && IsSpaceOrTab(context.currentChar))
            context.Advance();
    } else if ((context.state == VbString || context.state == VbInterpolatedString) && !context.atLineStart) {
        // String text up to a quote or a brace.
        const bool holes = context.state == VbInterpolatedString;
        // Stops at a brace only in interpolated strings; in a plain string braces are text.
        while (!context.atLineEnd && context.currentChar != '"' &&
               !(holes && (context.currentChar == '{' || context.currentChar == '}'))) {
            if (!IsAsciiWhitespace(context.currentChar)) {
                visible++;
                RecordSignificant(context.currentChar, context.state);
            }
            context.Advance();
        }
    }
    // A shortcut may have used up the range, which leaves no character to examine.
    if (!context.More())
        return Step::Skipped;
    ExamineCharacter(
        reexamine, context.state, VbDefault, [this] { Handle(); }, [this] { DefaultTests(); });
    return Step::Done;
}

void VbLexer::PassWordRun() {
    if (context.multiByte || context.atLineEnd || !IsIdentifierOrHighChar(context.currentChar))
        return;
    const Position last = context.LastOfRunOnLine(IsIdentifierOrHighChar);
    if (last == context.currentPosition)
        return;
    // Word characters are never blank: each is visible and significant.
    visible += static_cast<int>(last - context.currentPosition);
    RecordSignificant(accessor.CharAt(last - 1), VbIdentifier);
    context.MoveOnLine(last);
}

// Packs the finished line's state for the folder and for later restarts, then clears what belongs
// to that line alone. The state must be stored before the flags are masked, or the folder would
// lose the comment, Dim and hole bits.
void VbLexer::EndLine() {
    if (!holes.empty())
        flags |= FlagHoleOpen;
    // The clamp keeps the depth within 16 signed bits, so that shifting it up by 16 loses nothing.
    // The shift is done unsigned because the value may be negative by type.
    const int paren = std::clamp(parenDepth, -ParenMax - 1, ParenMax);
    accessor.Document().SetLineStateOfLine(context.currentLine,
                                           static_cast<int>(static_cast<unsigned>(paren) << ParenShift) |
                                               (beginDepth << BeginShift) | flags);
    flags &= CarriedFlags;
    // No word mark crosses a line end, even when the statement is continued on the next line.
    pendingMark = MarkNone;
    openMark = false;
    declareMark = false;
    preprocessorMark = false;
}

// Expects the current character to be "{" and gives it alone the hole operator style; the code
// after it starts in the default state. The raised parenthesis depth makes an If( inside the hole
// count as an operator in dialect 0.
void VbLexer::OpenHole() {
    holes.push_back(0);
    parenDepth = std::min(parenDepth + 1, ParenMax);
    context.SetState(VbHoleOperator);
    context.Advance();
    context.SetState(VbDefault);
}

// Needs at least one open hole and the current character on "}". The character after the brace is
// string text again and may itself be a quote or a brace, so it is examined once more under the
// string's rules.
void VbLexer::CloseHole() {
    holes.pop_back();
    parenDepth--;
    context.SetState(VbHoleOperator);
    context.Advance();
    context.SetState(VbInterpolatedString);
    reexamine = true;
}

void VbLexer::Handle() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    switch (context.state) {
    case VbComment:
        if (context.atLineStart) {
            // The continued line counts as a comment line for folding, and the mark is cleared so
            // that only another "_" carries the comment further.
            if (flags & FlagCommentContinues) {
                flags = (flags & ~FlagCommentContinues) | FlagCommentOrConst;
            } else {
                context.SetState(VbDefault);
                break;
            }
        }
        // Only an underscore after a blank and with nothing but blanks behind it continues the
        // comment. It gets its own style, and the comment then resumes for the rest of the line.
        if (dialect == DialectVba && c == '_' && context.previousChar <= 0x20 &&
            IsRestOfLineBlank(accessor, context.currentPosition + 1)) {
            context.SetState(VbLineContinuation);
            context.Advance();
            context.SetState(VbComment);
            flags |= FlagCommentContinues;
        }
        break;
    case VbLineContinuation:
    case VbOperator:
    case VbHoleOperator:
        context.SetState(VbDefault);
        break;
    case VbNumber:
        if ((IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'))
            break;
        // Keeps the sign of an exponent in the number, as in 1E+5, where "+" follows "E". In 1+5
        // the sign ends the number.
        if ((c == '+' || c == '-') && (context.previousChar == 'e' || context.previousChar == 'E'))
            break;
        // A single dot belongs to the number; the first of two dots ends it.
        if (c == '.' && n != '.')
            break;
        if (dialect != DialectScript && IsTypeCharacter(c)) {
            // The type character ends the number, and is the token before
            // the next line, as a restart there finds it.
            RecordSignificant(c, VbNumber);
            context.Advance();
        }
        context.SetState(VbDefault);
        break;
    case VbString:
    case VbInterpolatedString:
        // Only dialect 0 lets a string run on over a line end.
        if (context.atLineStart && dialect != DialectNet) {
            EndUnterminated();
            break;
        }
        if (c == '"') {
            // A doubled quote stands for one quote in the text. The first is passed here and the
            // second is left as the current character, so it is not taken for the end.
            if (n == '"') {
                context.Advance();
            } else {
                // A "c" or "$" directly after the closing quote belongs to the literal, so two
                // characters are passed and the suffix becomes the last significant one.
                const bool suffix = n == 'c' || n == 'C' || n == '$';
                context.Advance(suffix ? 2 : 1);
                RecordSignificant(suffix ? n : '"', context.state);
                context.SetState(VbDefault);
            }
        } else if (context.state == VbInterpolatedString) {
            if (c == '{') {
                if (n == '{')
                    context.Advance();
                else
                    OpenHole();
            } else if (c == '}') {
                // A hole is still open here when a format specifier has just handed over its "}",
                // as in {x:N2}. With no hole open, "}}" is an escaped brace.
                if (!holes.empty())
                    CloseHole();
                else if (n == '}')
                    context.Advance();
            }
        }
        break;
    case VbFormatSpecifier:
        // The brace, quote or control character is not consumed: the string state examines it
        // again and closes the hole or ends the string.
        if (c <= 0x1F || c == '"' || c == '{' || c == '}') {
            context.SetState(VbInterpolatedString);
            reexamine = true;
        }
        break;
    case VbIdentifier:
        Word();
        break;
    case VbDateTime:
        Date();
        break;
    // A "#" may begin a file number or a date. In "#12," two digits and a comma make a number;
    // "#2024" becomes a date at its fourth digit, and "#1/2" at the slash. ChangeState renames the
    // run from the "#" on, so the characters already passed take the new style too.
    case VbUndecidedHash:
        if (IsAsciiDigit(c)) {
            if (++digitCount > 3)
                context.ChangeState(VbDateTime);
        } else if (IsLineEndChar(c) || c == ',') {
            context.ChangeState(VbNumber);
            context.SetState(VbDefault);
        } else {
            context.ChangeState(VbDateTime);
            Date();
        }
        break;
    default:
        break;
    }
}

void VbLexer::DefaultTests() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    // The order of these tests matters: "#", "&", "." and "_" each have a special meaning that
    // must be tried before the general word and operator tests.
    if (c == '\'') {
        context.SetState(VbComment);
        // Only a line that holds nothing before the comment counts as a comment line for folding.
        if (visible == 0)
            flags |= FlagCommentOrConst;
    } else if (c == '"') {
        context.SetState(VbString);
    } else if (c == '$' && n == '"' && dialect == DialectNet) {
        context.SetState(VbInterpolatedString);
        // Passes the "$", so that the opening quote is the current character and is not later
        // mistaken for the closing one.
        context.Advance();
    } else if (c == '#') {
        // The "#" becomes part of the word, so Classify sees "#if" or "#region" whole.
        if (visible == 0 && dialect != DialectScript && IsAsciiLetter(n)) {
            StartWord();
        } else {
            context.SetState(VbUndecidedHash);
            digitCount = 0;
        }
    } else if (c == '&' && IsRadixLetter(n)) {
        // After an operand "&" joins two values; elsewhere it starts a radix number. In x = &HFF
        // the token before is "=", so a number starts. In s &Hex it is the identifier s, so "&" is
        // an operator. A keyword is no operand, so Case &H10 has a number.
        const int p = previousSignificant;
        const bool afterOperand = p == '"' || p == ')' || p == ']' ||
                                  ((IsAsciiLetter(p) || IsAsciiDigit(p) || p == '_') && previousStyle != VbKeyword);
        if (afterOperand) {
            Operator();
        } else {
            context.SetState(VbNumber);
            context.Advance();
        }
    } else if (IsAsciiDigit(c) || (c == '.' && IsAsciiDigit(n))) {
        // A dot begins a number only before a digit; otherwise it falls through to the operators.
        context.SetState(VbNumber);
    } else if (c == '_' && n <= 0x20) {
        // Must come before the word test, which would take a lone "_" as an identifier.
        context.SetState(VbLineContinuation);
    } else if (c == '_' || c == '[' || IsAsciiLetter(c) || c > 127) {
        StartWord();
    } else if (c >= '!' && c <= '~') {
        Operator();
    }
}

void VbLexer::Operator() {
    const int c = context.currentChar;
    const int n = context.nextChar;
    if (holes.empty()) {
        context.SetState(VbOperator);
        if (c == '(')
            parenDepth = std::min(parenDepth + 1, ParenMax);
        else if (c == ')' && parenDepth > 0)
            parenDepth--;
        return;
    }
    context.SetState(VbHoleOperator);
    // The reference is into the top of the hole stack. CloseHole removes that entry, so the
    // counter must not be used after it.
    int &counter = holes.back();
    if (c == '(') {
        counter++;
    } else if (c == ')') {
        // While a parenthesis is open in the hole, commas, colons and braces are ordinary
        // operators. In {f(a,1),10:N2} the first comma is met at count 1 and skipped; the second
        // is met at count 0 before a digit and starts the specifier ",10:N2".
        counter--;
    } else if (counter <= 0) {
        if (c == '}')
            CloseHole();
        else if (c == ':' || (c == ',' && (IsAsciiDigit(n) || (n == '-' && IsAsciiDigit(context.CharAtOffset(2))))))
            context.SetState(VbFormatSpecifier);
    }
}

// Called on each character in a word, and acts on the first that is not a word character. A
// closing "]" or a type character is taken into the word first, and counted here because it is
// passed outside the main loop.
void VbLexer::Word() {
    const int c = context.currentChar;
    if (IsIdentifierOrHighChar(c))
        return;
    bool typeCharacter = false;
    if (c == ']') {
        RecordSignificant(c, VbIdentifier);
        context.Advance();
        visible++;
    } else if (dialect != DialectScript && IsTypeCharacter(c)) {
        RecordSignificant(c, VbIdentifier);
        context.Advance();
        visible++;
        typeCharacter = true;
    }
    Classify(typeCharacter);
}

void VbLexer::Classify(bool typeCharacter) {
    // The word has not been written out yet, so the end of the styled text is where it starts.
    const Position runStart = accessor.StyledEnd();
    char word[WordBufferSize];
    // The type character is left out of the copy, so that Left$ is looked up as "left".
    accessor.CopyRangeLower(runStart, context.currentPosition - (typeCharacter ? 1 : 0), word, sizeof(word));
    const int m = context.NextNonBlankOnLine(false);
    if (IsWord(word, "rem")) {
        // A comment is no token: the one before the word stays the last.
        RecordSignificant(wordPredecessor, wordPredecessorStyle);
        // The word is renamed rather than ended, so the rest of the line goes on in the same
        // comment run.
        context.ChangeState(VbComment);
        return;
    }
    // A mark holds for one word only: it is taken here and cleared, unless the branches below set
    // it again.
    const int mark = pendingMark;
    pendingMark = MarkNone;
    int style = VbIdentifier;
    if (word[0] == '#') {
        // An unknown word after "#" cannot be a directive, so the run is treated as a date. Only
        // its style changes; scanning goes on from the current character.
        if (!lists[ListPreprocessor].Contains(word + 1)) {
            context.ChangeState(VbDateTime);
            Date();
            return;
        }
        style = VbPreprocessor;
        preprocessorMark = true;
        if (IsWord(word, "#end"))
            pendingMark = MarkAfterHashEnd;
    } else if (mark == MarkAfterHashEnd) {
        style = VbPreprocessorWord;
    } else {
        // The brackets turn a keyword into a plain name: [End] is copied as "[end]" and is kept
        // out of the lists.
        const bool bracketed = word[0] == '[';
        // Most words are in no list: one look-up rules the lists out.
        const unsigned candidates = bracketed ? 0 : CandidateListsOf(lists, word);
        const auto inList = [&](int list) { return InCandidateList(lists, candidates, list, word); };
        const auto inListUpToMarker = [&](int list) {
            return InCandidateListUpToParenthesis(lists, candidates, list, word);
        };
        if (bracketed) {
            style = VbIdentifier;
        } else if (inListUpToMarker(ListKeywords)) {
            // Put back because ClassifyKeyword reads the mark and clears it itself.
            pendingMark = mark;
            style = ClassifyKeyword(word, typeCharacter, m);
        } else if (inList(ListVb6)) {
            if (dialect == DialectVba && !typeCharacter && wordPredecessor != '.') {
                style = VbKeyword;
                if (IsWord(word, "open"))
                    openMark = true;
                else if (IsWord(word, "begin") && visibleBeforeWord == 0)
                    beginDepth = std::min(beginDepth + 1, BeginMax);
            } else {
                // The folder judges words in the VbKeyword style only, so this style also keeps a
                // word from opening or closing a fold.
                style = VbOtherKeyword;
            }
        } else if (inList(ListTypes)) {
            style = VbTypeKeyword;
        } else if (inList(ListClasses)) {
            style = VbClass;
        } else if (inList(ListInterfaces)) {
            style = VbInterface;
        } else if (inList(ListEnumerations)) {
            style = VbEnumeration;
        } else if (inListUpToMarker(ListAttributes)) {
            style = VbAttribute;
        } else if (inList(ListConstants)) {
            style = VbConstant;
        } else if (inListUpToMarker(ListFunctions)) {
            style = VbBasicFunction;
        }
        // Only words that no list claimed become labels or definitions. A label is first on its
        // line with ":" as the next visible character.
        if (style == VbIdentifier) {
            if (visibleBeforeWord == 0 && m == ':')
                style = VbLabel;
            else if (mark == MarkAfterSub)
                style = VbFunctionDefinition;
        }
    }
    context.ChangeState(style);
    // The scan recorded the word as an identifier. The final style is needed by the "&" test,
    // which treats keywords differently from names.
    previousStyle = style;
    context.SetState(VbDefault);
}

// The style of a word of list 0; may set the pending mark, the line flags
// and the per-line marks.
int VbLexer::ClassifyKeyword(const char *word, bool typeCharacter, int m) {
    const int mark = pendingMark;
    pendingMark = MarkNone;
    // A word after a dot is a member name and one with a type character is a variable, so neither
    // may open or close a block.
    if (typeCharacter || wordPredecessor == '.')
        return VbOtherKeyword;
    if (IsWord(word, "if")) {
        // In x = If(a, b, c) other characters precede the word, so it is an operator. In If (a)
        // Then at the start of a line, with no parenthesis open, it is a statement and opens a
        // fold.
        const bool ifOperator = dialect == DialectNet && m == '(' && (parenDepth != 0 || visibleBeforeWord > 0);
        return ifOperator ? VbOtherKeyword : VbKeyword;
    }
    if (IsWord(word, "then"))
        return preprocessorMark ? VbPreprocessorWord : VbKeyword;
    if (IsWord(word, "dim")) {
        flags |= FlagDimOrConst;
        return VbKeyword;
    }
    if (IsWord(word, "const")) {
        flags |= FlagCommentOrConst | FlagDimOrConst;
        return VbKeyword;
    }
    if (IsWord(word, "exit")) {
        pendingMark = MarkAfterEnd;
        return VbKeyword;
    }
    if (IsWord(word, "end")) {
        pendingMark = MarkAfterEnd;
        // End closes an open Begin block even when no word follows. With none open, End needs a
        // following word such as Sub to be a block keyword; alone it is a statement and must not
        // lower the fold level.
        if (beginDepth > 0) {
            beginDepth--;
            return VbKeyword;
        }
        return IsAsciiLetter(m) ? VbKeyword : VbOtherKeyword;
    }
    if (VbIsSubOrFunction(word, "sub", "function")) {
        // No name follows End Sub or Exit Function, nor an anonymous function, where "(" comes
        // next.
        pendingMark = (mark != MarkAfterEnd && m != '(') ? MarkAfterSub : MarkNone;
        if (declareMark) {
            declareMark = false;
            return VbOtherKeyword;
        }
        // Members of an interface are declared without a body, so they must not open a fold.
        return (flags & FlagInInterface) ? VbOtherKeyword : VbKeyword;
    }
    // The remaining rules concern constructs outside dialect 2, where every other word of the list
    // is a plain keyword.
    if (dialect == DialectScript)
        return VbKeyword;
    if (IsWord(word, "declare")) {
        declareMark = true;
        return VbKeyword;
    }
    if (dialect == DialectVba) {
        if (IsWord(word, "class"))
            return VbOtherKeyword;
        // In Open f For Input the For starts no loop; the mark is cleared so that a later For on
        // the line does.
        if (IsWord(word, "for") && openMark) {
            openMark = false;
            return VbOtherKeyword;
        }
        return VbKeyword;
    }
    if (IsWord(word, "delegate")) {
        declareMark = true;
        return VbKeyword;
    }
    if (IsWord(word, "class"))
        return (flags & FlagInInterface) ? VbOtherKeyword : VbKeyword;
    const bool isInterface = IsWord(word, "interface");
    if (isInterface || IsWord(word, "property")) {
        if (mark == MarkAfterEnd) {
            // End Interface and End Property clear every flag, so the lines after this one carry
            // neither the interface nor the property bit.
            flags = 0;
            return VbKeyword;
        }
        if (flags & FlagInInterface)
            return VbOtherKeyword;
        // This flag is carried from line to line until the matching End. The folder relies on it
        // to tell a property's Get and Set from other uses.
        flags |= isInterface ? FlagInInterface : FlagInProperty;
        return VbKeyword;
    }
    return VbKeyword;
}

} // namespace

// The counts 4 and 9 include the terminating zeros of "sub" and "function", which makes these
// whole-word comparisons: "subs" does not match. They fit only arguments of those lengths.
bool VbIsSubOrFunction(const char *word, const char *first, const char *second) noexcept {
    return std::strncmp(word, first, 4) == 0 || std::strncmp(word, second, 9) == 0;
}

// Tells a property with accessors from an automatic one by the first word that follows the
// declaration, past continued, blank and comment lines and access modifiers. Get or Set means a
// body; any other word, or the end of the document, means none.
bool VbPropertyHasBody(const TextAccessor &accessor, Line line) {
    LexerDocument &document = accessor.Document();
    const Line lastLine = document.LineOfPosition(accessor.Length());
    while (line < lastLine && LineContinues(accessor, line))
        line++;
    for (line++; line <= lastLine; line++) {
        const Position lineEnd = document.EndOfLine(line);
        Position p = SkipWhitespace(accessor, document.StartOfLine(line), lineEnd);
        if (p >= lineEnd || accessor.CharAt(p) == '\'')
            continue;
        if (accessor.MatchesLowerWordAt(p, "rem") && accessor.CharAt(p + 3) <= ' ')
            continue;
        // Goes round once more for each access modifier, so Private Set is judged by Set.
        for (;;) {
            char word[16];
            const Position wordEnd =
                p + static_cast<Position>(CopyWordWhileLower(accessor, p, IsAsciiLetter, word, sizeof(word)));
            if (IsOneOfWords(word, {"public", "private", "protected", "friend"})) {
                p = SkipWhitespace(accessor, wordEnd, lineEnd);
                continue;
            }
            return IsWord(word, "get") || IsWord(word, "set");
        }
    }
    return false;
}

void LexVb(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor) {
    const int dialect = accessor.PropertyNumber("lexer.lang", 10, DialectNet);
    // Must precede the construction of VbLexer: it may move the start back, and Restore reads the
    // state of the line before the final start.
    if (start != 0)
        BacktrackToSafeLine(accessor, FlagHoleOpen, start, length, initialStyle);
    VbLexer lexer(start, length, initialStyle, keywordLists, accessor, dialect);
    lexer.Run();
}

namespace {

// What the folder remembers of the words before the current one on a line.
constexpr int ModeNone = 0;
// The next word only names what is ended, left or resumed, so it opens nothing.
constexpr int ModeAfterEnd = 1;
// Select itself opens nothing. The Case right after it does, while the later Case lines of the
// block leave the level alone.
constexpr int ModeSelect = 3;
constexpr int ModeProperty = 4;
// Set after Do, Loop, Skip and Take, where a following While is a condition and not a block of its
// own.
constexpr int ModeLoop = 5;
constexpr int ModeCustom = 6;

constexpr int IfNone = 0;
// If has raised the level; a Then on the same line may still take it back.
constexpr int IfOpen = 1;
constexpr int IfThen = 3;

class VbFolder {
public:
    VbFolder(TextAccessor &accessor_, int dialect_) : accessor(accessor_), dialect(dialect_) {}
    void Fold(Position start, Position end);

private:
    void JudgeKeyword(const char *word, Position after);
    void JudgePreprocessor(const char *word);
    // Returns the next visible character on the line, or 0 when only blanks and the line end
    // remain.
    int NextOnLine(Position position) const {
        const Position p = SkipWhitespace(accessor, position, lineEnd + 1);
        const int ch = p <= lineEnd ? accessor.CharAt(p) : 0;
        return IsLineEndChar(ch) ? 0 : ch;
    }

    TextAccessor &accessor;
    const int dialect;
    Line line = 0;
    // The line's last position, its line-end character included. Fold finishes the line when it
    // reaches it.
    Position lineEnd = 0;
    int lineState = 0;
    // The level after the words judged so far, which becomes the level of the following line.
    int next = FoldLevelBase;
    int mode = ModeNone;
    int ifMark = IfNone;
    // Sub or Function was followed directly by "(", so the first ")" shows whether its body stays
    // on the line.
    bool lambda = false;
};

void VbFolder::JudgePreprocessor(const char *word) {
    // Four characters are compared, so any word beginning with "#end" closes a level. In #End If
    // the If has another style and is not judged, so the level drops once.
    if (std::strncmp(word, "#end", 4) == 0)
        next--;
    else if (IsOneOfWords(word, {"#if", "#region", "#externalsource"}))
        next++;
    mode = ModeNone;
}

void VbFolder::JudgeKeyword(const char *word, Position after) {
    const int n = NextOnLine(after);
    const int oldMode = mode;
    mode = ModeNone;
    if (IsWord(word, "end") || (dialect == DialectVba && std::strncmp(word, "end", 3) == 0)) {
        // After a Then on the same line, that Then has already taken the level back, as something
        // follows it. Lowering it again here would count the one-line If twice.
        if (ifMark != IfThen)
            next--;
        ifMark = IfNone;
        mode = ModeAfterEnd;
    } else if (IsWord(word, "exit") || IsWord(word, "resume")) {
        mode = ModeAfterEnd;
    } else if (oldMode == ModeAfterEnd) {
    } else if (IsWord(word, "if")) {
        next++;
        ifMark = IfOpen;
    } else if (IsWord(word, "for") || IsWord(word, "class")) {
        next++;
    } else if (IsWord(word, "next") || IsWord(word, "wend")) {
        next--;
    } else if (IsWord(word, "do")) {
        next++;
        mode = ModeLoop;
    } else if (IsWord(word, "loop")) {
        next--;
        mode = ModeLoop;
    } else if (IsWord(word, "case")) {
        if (oldMode == ModeSelect)
            next++;
    } else if (IsWord(word, "while")) {
        if (oldMode != ModeLoop)
            next++;
    } else if (IsWord(word, "get") || IsWord(word, "set") || IsWord(word, "let")) {
        // Either Property stands just before, as in Property Get, or the line lies within a
        // property block. Let counts only in the first case.
        if (oldMode == ModeProperty || ((lineState & FlagInProperty) && !IsWord(word, "let")))
            next++;
    } else if (IsWord(word, "select")) {
        mode = ModeSelect;
    } else if (IsWord(word, "property")) {
        // An auto-property has no block to fold.
        if (dialect == DialectNet && VbPropertyHasBody(accessor, line))
            next++;
        mode = ModeProperty;
    } else if (VbIsSubOrFunction(word, "sub", "function")) {
        next++;
        if (dialect == DialectNet && n == '(')
            lambda = true;
    } else if (IsWord(word, "with")) {
        // Before "{" the brace itself raises the level in Fold, so raising it here as well would
        // count the block twice.
        if (n != '{')
            next++;
    } else if (IsWord(word, "then")) {
        if (ifMark == IfOpen || ifMark == IfThen) {
            ifMark = IfThen;
            // Code after Then makes it a one-line If: the level goes up 1 at If and down 1 here.
            // With nothing or just a comment behind Then, the raise stands until End If.
            if (n != 0 && n != '\'')
                next--;
        } else {
            ifMark = IfNone;
        }
    } else if (dialect == DialectScript) {
    } else if (IsWord(word, "enum")) {
        next++;
    } else if (dialect == DialectVba) {
        if (IsWord(word, "type") || std::strncmp(word, "begin", 5) == 0)
            next++;
    } else if (IsWord(word, "continue")) {
        mode = ModeAfterEnd;
    } else if (IsWord(word, "skip") || IsWord(word, "take")) {
        mode = ModeLoop;
    } else if (IsWord(word, "custom")) {
        mode = ModeCustom;
    } else if (IsOneOfWords(word, {"interface", "module", "namespace", "operator", "synclock", "try", "using"})) {
        next++;
    } else if (IsWord(word, "event")) {
        // A plain event declaration has no body; only Custom Event opens a block.
        if (oldMode == ModeCustom)
            next++;
    } else if (IsOneOfWords(word, {"addhandler", "removehandler", "raiseevent"})) {
        // With "(" these are accessor blocks of a custom event; without it they are statements.
        if (n == '(')
            next++;
    } else if (lineState & FlagInInterface) {
    } else if (IsWord(word, "structure")) {
        next++;
    }
}

// Walks the styles the colouriser wrote and sets one level per line. It depends on the line states
// too, so colouring must have reached these lines first.
void VbFolder::Fold(Position start, Position end) {
    LexerDocument &document = accessor.Document();
    line = document.LineOfPosition(start);
    int current = FoldLevelBase;
    int previousState = 0;
    if (line > 0) {
        current = CarriedFoldLevel(document.FoldLevelOfLine(line - 1));
        previousState = document.LineStateOfLine(line - 1);
    }
    lineState = document.LineStateOfLine(line);
    lineEnd = document.StartOfLine(line + 1) - 1;
    next = current;
    char word[WordBufferSize] = {};
    std::size_t wordLength = 0;
    for (Position position = start; position < end; position++) {
        const int style = accessor.StyleAt(position);
        if (style != VbKeyword && style != VbPreprocessor && style != VbOperator && position < lineEnd) {
            // A run of any other style does what its last byte does: go
            // straight to it.
            position = std::max(position, accessor.StyleRunEnd(position, std::min(end, lineEnd)) - 1);
        }
        const int ch = accessor.CharAt(position);
        if (style == VbKeyword || style == VbPreprocessor) {
            // Longer words are cut at 31 bytes. Setting bit 0x20 lower-cases letters and leaves
            // "#", which is 0x23, as it is.
            if (wordLength < WordBufferSize - 1)
                word[wordLength++] = static_cast<char>(ch | 0x20);
            if (accessor.StyleAt(position + 1) != style) {
                word[wordLength] = '\0';
                if (style == VbPreprocessor)
                    JudgePreprocessor(word);
                else
                    JudgeKeyword(word, position + 1);
                wordLength = 0;
            }
        } else if (style == VbOperator) {
            if (ch == ')' && lambda) {
                const int after = NextOnLine(position + 1);
                // Code after the ")" means the body is a single expression on this line, as in
                // Function(x) x + 1, so the level raised at Function is taken back.
                if (after != 0 && after != '_' && after != '\'')
                    next--;
                lambda = false;
            }
            if (ch == '{')
                next++;
            else if (ch == '}')
                next--;
            mode = ModeNone;
        } else if (style > VbLineContinuation) {
            mode = ModeNone;
        }
        if (position < lineEnd)
            continue;
        const int nextState = document.LineStateOfLine(line + 1);
        // Closing words without an opener cannot push the level below the base.
        next = std::max(next, FoldLevelBase);
        const int kind = lineState & (FlagCommentOrConst | FlagDimOrConst);
        if (kind != 0) {
            // A run of lines of one kind folds under its first line. For three Dim lines the first
            // raises the level, the second changes nothing and the third lowers it. A single line
            // does both and ends level.
            if (kind != (previousState & (FlagCommentOrConst | FlagDimOrConst)))
                next++;
            if (kind != (nextState & (FlagCommentOrConst | FlagDimOrConst)))
                next--;
        }
        next = std::min(next, FoldLevelNumberMask);
        document.SetFoldLevelOfLine(line, PackFoldLevels(current, next));
        line++;
        current = next;
        // The states move along with the line, so each is fetched once and the comparison above
        // always has both neighbours.
        previousState = lineState;
        lineState = nextState;
        lineEnd = document.StartOfLine(line + 1) - 1;
        mode = ModeNone;
        ifMark = IfNone;
        lambda = false;
    }
}

} // namespace

void FoldVb(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    VbFolder folder(accessor, accessor.PropertyNumber("lexer.lang", 10, DialectNet));
    folder.Fold(start, std::min(start + length, accessor.Length()));
}

extern const LexerRecord LexerRecordVb{8, LexVb, FoldVb, nullptr, "vb"};

} // namespace Tessera::Internal
