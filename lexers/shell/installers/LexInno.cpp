// The Inno Setup colouriser: section headers, comment lines, entries of keys
// and values (with braced constants, inline expansions and message
// placeholders), parameter lists, preprocessor lines and the Pascal code of
// the code section, which is lexed by rules of its own. The values of "Check"
// and "Components" parameters are expressions. A call takes the code-section
// and preprocessor flags, and whether a comment goes on, from the line state
// of the line before it; block comments resume from the initial style.
#include "lexers/shell/installers/LexInno.h"

#include <cstring>

#include "lexers/framework/StateScanner.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/framework/characters/CharacterPredicates.h"
#include "lexers/framework/characters/CharacterSets.h"
#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

namespace {

// What the directive word of a preprocessor line has announced.
enum class Directive {
    None,
    AfterHash,    // the next word is the directive (or the name of an inline expansion)
    AfterPragma,  // the next word is the pragma's
    AfterInclude, // an include file name may follow
    AfterError,   // the rest of the line is the message
};

// Where an entry line stands.
enum class EntryPhase {
    LineStart,
    AfterSeparator, // after a ";" between parameters
    AfterKey,       // after a key and a blank
    Value,
};

constexpr bool IsPreprocessorOperator(int ch) noexcept {
    return IsCharOneOf(ch, "!%&()*+,-./:;<=>?[]^{|}~");
}

constexpr bool IsNameStart(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_';
}

// A blank that is no line end (a key at a line end is no key).
constexpr bool IsKeyBlank(int ch) noexcept {
    return IsAsciiWhitespace(ch) && !IsLineEndChar(ch);
}

// What opens a braced constant after "{".
constexpr bool OpensBracedConstant(int next) noexcept {
    return IsAsciiLower(next) || next == '#' || next == '%' || next == '\\';
}

constexpr bool OpensPlaceholder(int next) noexcept {
    return next == 'n' || IsAsciiDigit(next);
}

// Longest word the lists are asked about, the section name "[code" and the
// keys that switch on expressions.
constexpr std::size_t WordCapacity = 36;
constexpr std::size_t SectionCapacity = 8;
constexpr std::size_t KeyCapacity = 12;

// One colourise call over an Inno Setup script.
class InnoColouriser : public StateScanner<InnoColouriser> {
public:
    InnoColouriser(Position start, Position length, int initialStyle, TextAccessor &accessor_,
                   const KeywordLists &keywordLists, int lineStateBefore)
        : StateScanner(start, length, initialStyle, accessor_, InnoBraceComment), lists(keywordLists),
          previousState(lineStateBefore), flags(CarriedFlags(lineStateBefore)) {}

    void EndLine() {
        const int ch = context.currentChar;
        const int before = (ch == '\n' && context.previousChar == '\r') ? beforeCr : context.previousChar;
        int state = flags;
        if (visible == 0 && IsAsciiWhitespace(ch))
            state |= InnoLineBlank;
        else if ((flags & InnoLinePreprocessor) && before == '\\')
            state = (flags & ~InnoLineDefine) | InnoLineContinued;
        if (OnEmptyLastLine())
            state = 0;
        accessor.Document().SetLineStateOfLine(context.currentLine, state);
        previousState = state;
        flags = CarriedFlags(state);
        lastNonBlank = 0;
        phase = EntryPhase::LineStart;
        expression = false;
        directive = Directive::None;
        depth = 0;
    }

    Step Dispatch() {
        if (context.currentChar == '\r')
            beforeCr = context.previousChar;
        const Step step = Handle();
        if (step == Step::Done)
            Note(context.currentChar);
        return step;
    }

private:
    // The flags a line takes from the one before it: the code section goes
    // on, and a continued preprocessor line goes on as one.
    static int CarriedFlags(int lineState) noexcept {
        return (lineState & InnoLineContinued) ? lineState & (InnoLineCode | InnoLinePreprocessor)
                                               : lineState & InnoLineCode;
    }

    void Note(int ch) noexcept {
        if (!IsAsciiWhitespace(ch))
            lastNonBlank = ch;
    }

    // Passes the current character inside a token of several.
    void Pass() {
        Note(context.currentChar);
        PassWithTail(1);
    }

    Step Resume(int state) {
        context.SetState(state);
        return Step::Again;
    }

    Step Begin(int state) {
        context.SetState(state);
        return Step::Done;
    }

    // The current character and the next in the state; the next character
    // after them is handled in the state too.
    Step BeginPair(int state) {
        context.SetState(state);
        Pass();
        return Step::Done;
    }

    Step Operator() { return Single(InnoOperator, InnoDefault); }

    bool Preprocessor() const noexcept { return (flags & InnoLinePreprocessor) != 0; }
    bool CodeLike() const noexcept { return (flags & InnoLineCode) != 0 || expression; }
    bool EntryLine() const noexcept { return !Preprocessor() && !CodeLike(); }

    Step Handle() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        switch (context.state) {
        case InnoDefault:
            return Default();
        case InnoComment:
        case InnoErrorText:
            if (context.atLineStart && !(previousState & InnoLineContinued))
                return Resume(InnoDefault);
            return Step::Done;
        case InnoBlockComment:
            return (ch == '*' && next == '/') ? EndPair(InnoBlockComment) : Step::Done;
        case InnoPascalComment:
            return (ch == '*' && next == ')') ? EndPair(InnoPascalComment) : Step::Done;
        case InnoBraceComment:
            return ch == '}' ? Single(InnoBraceComment, InnoDefault) : Step::Done;
        case InnoSection:
            if (context.atLineStart)
                return Resume(InnoDefault);
            if (ch == ']') {
                char name[SectionCapacity];
                context.CopyTokenLower(name, sizeof name);
                if (std::strcmp(name, "[code") == 0)
                    flags |= InnoLineCode;
            }
            return Step::Done;
        case InnoParameter:
            return Key();
        case InnoPlaceholder:
            return Resume(returnState);
        case InnoInlineExpansion:
            return Braced();
        case InnoIdentifier:
        case InnoPreprocessor:
        case InnoNumber:
            return IsAsciiIdentifierChar(ch) ? Step::Done : EndWord();
        case InnoString:
        case InnoSingleQuotedString:
            return String();
        case InnoIncludeFile:
            if (context.atLineStart)
                return Resume(InnoDefault);
            return ch == '>' ? Single(InnoIncludeFile, InnoDefault) : Step::Done;
        default: // a one-character operator
            return Resume(InnoDefault);
        }
    }

    // The closing pair of a block comment: both characters are in it.
    Step EndPair(int state) {
        Pass();
        return Single(state, InnoDefault);
    }

    Step Default() {
        const int ch = context.currentChar;
        if (directive == Directive::AfterError)
            return IsAsciiWhitespace(ch) ? Step::Done : Begin(InnoErrorText);
        if (directive == Directive::AfterInclude && ch == '<') {
            directive = Directive::None;
            return Begin(InnoIncludeFile);
        }
        switch (ch) {
        case '[':
            if (visible == 0) {
                flags = (flags & ~InnoLineCode) | InnoLineSection;
                return Begin(InnoSection);
            }
            return EntryLine() ? Entry() : Operator();
        case ';':
            return Semicolon();
        case '#':
            return Hash();
        case '"':
            return Begin(InnoString);
        case '/':
            return Slash();
        default:
            break;
        }
        if (Preprocessor())
            return PreprocessorCharacter();
        if (CodeLike())
            return CodeCharacter();
        return Entry();
    }

    Step Semicolon() {
        if (visible == 0) {
            flags &= ~InnoLineCode;
            if (!Preprocessor())
                flags |= InnoLineComment;
            return Begin(InnoComment);
        }
        if (Preprocessor())
            return Begin(InnoComment);
        if (CodeLike()) {
            if (expression) {
                expression = false;
                phase = EntryPhase::AfterSeparator;
            }
            return Operator();
        }
        if (phase == EntryPhase::AfterKey || phase == EntryPhase::Value) {
            phase = EntryPhase::AfterSeparator;
            return Operator();
        }
        return Step::Done;
    }

    Step Hash() {
        const int next = context.nextChar;
        if (visible == 0 && !IsAsciiDigit(next)) {
            flags |= InnoLinePreprocessor;
            directive = Directive::AfterHash;
            returnState = InnoDefault;
            return Begin(InnoPreprocessor);
        }
        if (CodeLike())
            return IsAsciiDigit(next) ? Begin(InnoNumber) : Operator();
        if (Preprocessor())
            return Step::Done;
        return Entry();
    }

    Step Slash() {
        if (context.nextChar == '/') {
            if (visible == 0) {
                if (!Preprocessor())
                    flags |= InnoLineComment;
                return Begin(InnoComment);
            }
            return EntryLine() ? Entry() : Begin(InnoComment);
        }
        if (Preprocessor())
            return context.nextChar == '*' ? BeginPair(InnoBlockComment) : Operator();
        return CodeLike() ? Operator() : Entry();
    }

    Step BeginIdentifier() {
        wordBefore = lastNonBlank;
        return Begin(InnoIdentifier);
    }

    Step PreprocessorCharacter() {
        const int ch = context.currentChar;
        if (ch == '\'')
            return Begin(InnoSingleQuotedString);
        if (IsNameStart(ch))
            return BeginIdentifier();
        if (IsAsciiDigit(ch))
            return Begin(InnoNumber);
        if (IsPreprocessorOperator(ch))
            return Operator();
        return Step::Done;
    }

    Step CodeCharacter() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (ch == '(' && next == '*')
            return BeginPair(InnoPascalComment);
        if (ch == '{')
            return Begin(InnoBraceComment);
        if (ch == '\'')
            return Begin(InnoSingleQuotedString);
        if (IsNameStart(ch))
            return BeginIdentifier();
        if (IsAsciiDigit(ch) || (IsCharOneOf(ch, "#$&") && IsAsciiDigit(next)))
            return Begin(InnoNumber);
        if (ch >= '!' && ch <= '~')
            return Operator();
        return Step::Done;
    }

    // A character of an entry line: keys, the operators after them and the
    // value with its braced constants and placeholders.
    Step Entry() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (visible == 0 || phase == EntryPhase::AfterSeparator) {
            if (IsNameStart(ch)) {
                keyFirst = ch;
                return Begin(InnoParameter);
            }
            return Step::Done;
        }
        if (phase == EntryPhase::LineStart)
            return Step::Done;
        if (phase == EntryPhase::AfterKey) {
            if (ch == '=' || ch == ':') {
                phase = EntryPhase::Value;
                return Operator();
            }
            if (IsAsciiWhitespace(ch))
                return Step::Done;
            if (ch == ';') {
                phase = EntryPhase::AfterSeparator;
                return Operator();
            }
        }
        phase = EntryPhase::Value;
        if (ch == '{' && next == '{') {
            Pass();
            return Step::Done;
        }
        if (ch == '{' && OpensBracedConstant(next)) {
            depth = 1;
            returnState = InnoDefault;
            context.SetState(InnoInlineExpansion);
            if (next == '#') {
                // An inline expansion: the "{" alone, then "#" and its name.
                Pass();
                context.SetState(InnoPreprocessor);
                directive = Directive::AfterHash;
                returnState = InnoInlineExpansion;
            }
            return Step::Done;
        }
        if (ch == '%' && next == '%') {
            Pass();
            return Step::Done;
        }
        if (ch == '%' && OpensPlaceholder(next)) {
            returnState = InnoDefault;
            return BeginPair(InnoPlaceholder);
        }
        return Step::Done;
    }

    Step Key() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        if (IsAsciiIdentifierChar(ch))
            return Step::Done;
        if (ch == '.' && IsNameStart(next))
            return Single(InnoOperator, InnoParameter);
        if (IsKeyBlank(ch) || ch == ':' || ch == '=') {
            if (keyFirst == 'c' || keyFirst == 'C') {
                char key[KeyCapacity];
                context.CopyTokenLower(key, sizeof key);
                if (std::strcmp(key, "check") == 0 || std::strcmp(key, "components") == 0)
                    expression = true;
            }
            if (IsKeyBlank(ch)) {
                phase = EntryPhase::AfterKey;
                return Resume(InnoDefault);
            }
            phase = EntryPhase::Value;
            return Operator();
        }
        context.ChangeState(InnoDefault);
        phase = EntryPhase::Value;
        return Step::Again;
    }

    Step Braced() {
        const int ch = context.currentChar;
        if (context.atLineStart)
            return Resume(InnoDefault);
        if (ch == '{') {
            depth++;
        } else if (ch == '}') {
            if (--depth <= 0)
                return Single(InnoInlineExpansion, returnState);
        } else if ((ch == '"' && returnState == InnoString) || (ch == '\'' && returnState == InnoSingleQuotedString)) {
            context.ChangeState(returnState);
            return Step::Again;
        }
        return Step::Done;
    }

    Step String() {
        const int ch = context.currentChar;
        const int next = context.nextChar;
        const int state = context.state;
        if (context.atLineStart)
            return Resume(InnoDefault);
        if (ch == '{') {
            if (next == '{') {
                if (directive != Directive::AfterInclude)
                    Pass();
                return Step::Done;
            }
            if (OpensBracedConstant(next)) {
                depth++;
                returnState = state;
                return Begin(InnoInlineExpansion);
            }
        }
        if (state == InnoString && ch == '%') {
            if (next == '%') {
                Pass();
                return Step::Done;
            }
            if (OpensPlaceholder(next)) {
                returnState = InnoString;
                return BeginPair(InnoPlaceholder);
            }
        }
        const int quote = state == InnoString ? '"' : '\'';
        if (ch == quote) {
            if (next == quote && directive != Directive::AfterInclude) {
                Pass();
                return Step::Done;
            }
            directive = Directive::None;
            return Single(state, InnoDefault);
        }
        return Step::Done;
    }

    // At the character after an identifier, a directive word or a number.
    Step EndWord() {
        const int ch = context.currentChar;
        const int state = context.state;
        if (state == InnoNumber)
            return Resume(InnoDefault);
        char word[WordCapacity];
        context.CopyTokenLower(word, sizeof word);
        if (directive == Directive::AfterHash)
            return EndDirective(word, ch, state);
        int style = state;
        if (directive == Directive::AfterPragma) {
            style = InnoPragma;
            directive = Directive::None;
        } else if (!(flags & InnoLineCode)) {
            style = lists[3].Contains(word)   ? InnoKeyword
                    : lists[5].Contains(word) ? InnoType
                                              : NameStyle(word, ch, state);
        } else if (lists[8].Contains(word)) {
            style = InnoPascalKeyword;
        } else if (wordBefore == ':' || lists[9].Contains(word)) {
            style = InnoType;
        } else {
            style = lists[11].Contains(word) ? InnoConstant : NameStyle(word, ch, state);
        }
        context.ChangeState(style);
        return Resume(InnoDefault);
    }

    int NameStyle(const char *word, int ch, int state) const noexcept {
        if (state != InnoIdentifier)
            return state;
        if (ch == '(')
            return InnoFunction;
        return lists[6].Contains(word) ? InnoConstant : InnoIdentifier;
    }

    // The word after "#": a directive word, which may announce what follows,
    // or the name of an inline expansion, after which the expansion goes on.
    Step EndDirective(const char *word, int ch, int state) {
        const bool hashAlone = std::strcmp(word, "#") == 0;
        const bool blankAfter = ch == ' ' || ch == '\t';
        if (returnState == InnoDefault) {
            context.ChangeState(InnoPreprocessor);
            if (hashAlone) {
                if (!blankAfter)
                    directive = Directive::None;
                return Resume(InnoDefault);
            }
            const char *name = word[0] == '#' ? word + 1 : word;
            directive = Directive::None;
            if (std::strcmp(name, "include") == 0) {
                directive = Directive::AfterInclude;
            } else if (std::strcmp(name, "error") == 0) {
                directive = Directive::AfterError;
            } else if (std::strcmp(name, "pragma") == 0) {
                directive = Directive::AfterPragma;
            } else if (std::strcmp(name, "define") == 0) {
                flags |= InnoLineDefine;
            }
            return Resume(InnoDefault);
        }
        context.ChangeState(state == InnoPreprocessor ? InnoPreprocessor : InnoPragma);
        if (hashAlone && blankAfter)
            return Resume(InnoDefault);
        const int back = returnState;
        directive = Directive::None;
        returnState = InnoDefault;
        return Resume(back);
    }

    const KeywordLists &lists;
    int previousState;             // the line state written for the line before
    int flags;                     // the line-state bits of the current line so far
    int lastNonBlank = 0;          // on the current line
    int wordBefore = 0;            // the last non-blank character before the current identifier
    int keyFirst = 0;              // the first character of the current key
    int beforeCr = 0;              // the character before the current CR
    int returnState = InnoDefault; // after a placeholder, braced constant or inline expansion
    int depth = 0;                 // of the open braced constant
    EntryPhase phase = EntryPhase::LineStart;
    Directive directive = Directive::None;
    bool expression = false; // in the value of a "Check" or "Components" parameter
};

} // namespace

void LexInno(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    const Line line = document.LineOfPosition(start);
    InnoColouriser colouriser(start, length, initialStyle, accessor, keywordLists,
                              line > 0 ? document.LineStateOfLine(line - 1) : 0);
    colouriser.Run();
}

extern const LexerRecord LexerRecordInno{76, LexInno, FoldInno, nullptr, "inno"};

} // namespace Tessera::Internal
