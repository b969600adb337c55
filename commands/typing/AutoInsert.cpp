#include "commands/typing/AutoInsert.h"

#include "commands/ViewQueries.h"
#include "commands/completion/CompletionChecks.h"
#include "commands/scheme/PageStyles.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/text/DocumentText.h"
#include "commands/typing/InsertedPartners.h"
#include "commands/typing/MarkupTags.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

constexpr int RustByteCharacterStyle = 10;
constexpr int WebJavaScriptOperatorStyles[] = {68, 69};
constexpr std::intptr_t TagWindow = 511;

// The preprocessor styles of the lexers whose directive lines hold no tags.
struct DirectiveLexer {
    int lexerId;
    char marker;
    int preprocessorStyle;
};
constexpr DirectiveLexer DirectiveLexers[] = {
    {.lexerId = LexerId::Cpp, .marker = '#', .preprocessorStyle = 10},
    {.lexerId = LexerId::Inno, .marker = '#', .preprocessorStyle = 13},
    {.lexerId = LexerId::Verilog, .marker = '`', .preprocessorStyle = 15},
};

// The schemes where a blank after a comma changes what the text says, so
// that a comma gets none.
struct CommaWithoutBlank {
    int scheme;
    int subScheme; // as SubScheme::Fits takes it
};
constexpr CommaWithoutBlank CommasWithoutBlank[] = {
    // Data: every comma of a CSV file delimits a field; the lines of a diff
    // and the values of configuration files are taken as written.
    {SchemeId::CSVFile, 0},
    {SchemeId::DiffFile, 0},
    {SchemeId::IniConfigFile, 0},
    {SchemeId::ConfigFile, 0},
    // Arguments split at blanks, a comma being text of one: make's function
    // arguments and values, the shells' words (lists in braces, field lists;
    // not m4's arguments, which drop their leading blanks), batch files'
    // values, CMake's arguments and generator expressions, Tcl's words and
    // array keys, Jam's tokens, Vim's option values, event lists and mappings.
    {SchemeId::Makefile, 0},
    {SchemeId::ShellScript, -SubScheme::M4},
    {SchemeId::BatchFile, 0},
    {SchemeId::CMakeScript, 0},
    {SchemeId::TclScript, 0},
    {SchemeId::Jamfile, 0},
    {SchemeId::VimScript, 0},
    // Lisp's comma unquotes the form written against it (",@" splices only
    // whole); Rebol's is a decimal mark.
    {SchemeId::LispScript, 0},
    {SchemeId::RebolScript, 0},
};

bool CommaTakesBlank(const SchemeFacts &scheme) {
    return std::none_of(std::begin(CommasWithoutBlank), std::end(CommasWithoutBlank), [&](const CommaWithoutBlank &c) {
        return c.scheme == scheme.stringId && SubScheme::Fits(c.subScheme, scheme.subSchemeCommand);
    });
}

struct Around {
    ComponentCaller &view;
    int At(std::intptr_t position) const { return position < 0 ? 0 : Ecm::GetCharAt(view, position); }
    int StyleAt(std::intptr_t position) const { return position < 0 ? 0 : Ecm::GetStyleAt(view, position); }
};

void InsertPartner(ComponentCaller &view, int typed, std::intptr_t caret) {
    const char partner[2] = {static_cast<char>(ClosingPartnerOf(typed)), '\0'};
    Ecm::ReplaceSel(view, partner);
    Ecm::SetSel(view, caret, caret);
}

bool ApostrophePairs(const Around &text, const SchemeFacts &scheme, std::intptr_t p, int c1, int s1) {
    const int lexer = scheme.lexerId;
    if (s1 != 0) {
        if (s1 == scheme.noPairAfterStyle || (lexer == LexerId::Html && s1 == PageStyle::FirstVbScript))
            return false;
    } else if (lexer == LexerId::VisualBasic) {
        return false;
    }
    if (!IsIdentifierByte(c1))
        return lexer != LexerId::Rust && lexer != LexerId::Rebol && lexer != LexerId::Verilog;
    if (!scheme.Has(SchemeFlag::PrefixedStrings))
        return false;
    const int c0 = text.At(p - 3);
    const bool prefixLetter = scheme.stringPrefixLetters[static_cast<std::size_t>(c1)];
    if (!IsIdentifierByte(c0))
        return prefixLetter;
    switch (lexer) {
    case LexerId::Cpp:
        return c0 == 'u' && c1 == '8';
    case LexerId::Fortran:
        return c1 == '_';
    case LexerId::Python:
        return prefixLetter && scheme.stringPrefixLetters[static_cast<std::size_t>(c0)] &&
               std::tolower(c0) != std::tolower(c1);
    default:
        return false;
    }
}

// Whether the character typed before `p` went in as text of a string,
// character literal, regular expression or other style whose text is data,
// which typing leaves as it was typed.
bool TypedInsideLiteral(const SchemeFacts &scheme, int typed, int typedStyle, const BeforeTyping &before,
                        std::intptr_t p) {
    if (!scheme.stringStyles[static_cast<std::size_t>(typedStyle)])
        return false;
    // A quote in a string style may have opened that string: it is inside one
    // when the string went on after the caret, in its style, before the quote
    // was typed (text of the literal, or its own closing quote).
    if (ClosingPartnerOf(typed) == typed)
        return before.caret == p - 1 && before.styleAfterCaret == typedStyle;
    return true;
}

} // namespace

BeforeTyping LookBeforeTyping(ComponentCaller &view) {
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    Ecm::Colourise(view, 0, caret + 1);
    return {.caret = caret, .styleAfterCaret = Ecm::GetStyleAt(view, caret)};
}

bool IsEscapedAtCaret(ComponentCaller &view, const SchemeFacts &scheme, int typed) {
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    if (scheme.escapeChar == 0 || caret == 0 || Ecm::GetCharAt(view, caret - 1) != scheme.escapeChar)
        return false;
    // Whether escapes count there is told by the escape character's style,
    // whatever the view has painted yet.
    Ecm::Colourise(view, 0, caret);
    return IsEscapeOrFormatStart(view, scheme, caret - 1, typed, scheme.escapeChar, 0, true);
}

bool AutoInsertClosingCharacter(ComponentCaller &view, const SchemeFacts &scheme, int typed, int kind,
                                const BeforeTyping &before) {
    const Around text{view};
    const std::intptr_t p = Ecm::GetCurrentPos(view);
    // The styles as the typed character left them, whatever the view has painted yet.
    Ecm::Colourise(view, 0, p + 1);
    const int c1 = text.At(p - 2);
    const int c2 = text.At(p);
    const int s1 = text.StyleAt(p - 2);
    const int s2 = text.StyleAt(p);
    if (s1 != 0) {
        if (scheme.charLiteralStyle != 0 && s1 == scheme.charLiteralStyle && s2 == scheme.charLiteralStyle)
            return false;
        if (scheme.lexerId == LexerId::Rust && s1 == RustByteCharacterStyle && s2 == RustByteCharacterStyle)
            return false;
        if (typed != ',' && c1 != 0 && c1 == scheme.escapeChar &&
            IsEscapeOrFormatStart(view, scheme, p - 2, typed, c1, text.StyleAt(p - 1), true))
            return false; // the typed character is escaped
    }
    // Text of a literal stays as typed: no partner, no blank. In a comment
    // nothing pairs, but a comma gets its blank as in code.
    const int typedStyle = text.StyleAt(p - 1);
    if (TypedInsideLiteral(scheme, typed, typedStyle, before, p) ||
        (kind != PairKind::Comma && scheme.commentStyles[static_cast<std::size_t>(typedStyle)]))
        return false;
    switch (kind) {
    case PairKind::Parenthesis:
    case PairKind::Brace:
    case PairKind::Bracket:
        if (kind == PairKind::Bracket && scheme.lexerId == LexerId::Smali)
            return false;
        if (IsInsertedBracePairMatched(view, p - 1, p))
            return false;
        InsertPartner(view, typed, p);
        Ecm::Colourise(view, 0, p + 1);
        return true;
    case PairKind::Angle:
        if (!scheme.genericTypeStyles[static_cast<std::size_t>(s1)])
            return false;
        break;
    case PairKind::DoubleQuote:
        break;
    case PairKind::Apostrophe:
        // As with the backquote, an apostrophe right after one lengthens a
        // run (TeX's closing quotes, a prime typed twice, a string opened by
        // three, a quote doubled inside a string) that the user closes, if at
        // all, with a run of his own. (Right after a partner typing inserted,
        // the apostrophe goes over it before it could come here.)
        if (c1 == '\'' || !ApostrophePairs(text, scheme, p, c1, s1))
            return false;
        break;
    case PairKind::Backquote:
        if (scheme.lexerId == LexerId::Verilog || scheme.lexerId == LexerId::Vhdl)
            return false;
        // A backquote right after one lengthens a run (a code fence, a span
        // opened by two) that the user closes with a run of his own: a partner
        // here would make that one too long.
        if (c1 == '`')
            return false;
        break;
    case PairKind::Comma:
        if (!CommaTakesBlank(scheme) || c2 == ' ' || c2 == '\t' || (c1 == '\'' && c2 == '\'') ||
            (c1 == '"' && c2 == '"'))
            return false;
        Ecm::ReplaceSel(view, " ");
        Ecm::SetSel(view, p + 1, p + 1);
        return true;
    default:
        return false;
    }
    InsertPartner(view, typed, p);
    return true;
}

std::intptr_t AutoCloseMarkupTag(CompletionContext &context) {
    ComponentCaller &view = context.shell.view;
    const SchemeFacts &scheme = context.scheme;
    const Around text{view};
    const std::intptr_t p = Ecm::GetCurrentPos(view);
    const std::intptr_t start = std::max<std::intptr_t>(0, p - TagWindow);
    const int option = context.shell.settings.Number(u"AutoCompleteOption");
    std::intptr_t inserted = 0;

    const auto closeTag = [&]() -> bool {
        if (!(option & CompleteOption::CloseTags) || p - start <= 2)
            return false;
        // The styles around the tag as they are now, whatever the view has painted yet.
        Ecm::Colourise(view, 0, p + 1);
        if (scheme.Has(SchemeFlag::GenericAngleBrackets)) {
            const int after = text.StyleAt(p);
            if (after == 0 || scheme.IsOperatorStyle(after))
                return false; // a generic type's ">"
        }
        for (const DirectiveLexer &directive : DirectiveLexers) {
            if (directive.lexerId != scheme.lexerId)
                continue;
            std::intptr_t first = LineStart(view, LineOfPosition(view, p));
            while (first < p && (text.At(first) == ' ' || text.At(first) == '\t'))
                first++;
            if (first < p && text.At(first) == directive.marker && text.StyleAt(first) == directive.preprocessorStyle)
                return false;
        }
        const std::string window = TextRangeBytes(view, start, p);
        if (window.size() < 2 || window[window.size() - 2] == '/')
            return false;
        const std::size_t less = window.find_last_of("<>", window.size() - 2);
        if (less == std::string::npos || window[less] == '>')
            return false;
        const std::intptr_t lessAt = start + static_cast<std::intptr_t>(less);
        const int s = text.StyleAt(lessAt);
        if (scheme.IsOperatorStyle(s))
            return true; // a comparison: nothing at all
        if ((scheme.lexerId == LexerId::Html || scheme.lexerId == LexerId::Php) &&
            (s == WebJavaScriptOperatorStyles[0] || s == WebJavaScriptOperatorStyles[1]))
            return true;
        // A "<" in a string, template literal or comment is text there: no tag.
        if (scheme.stringStyles[static_cast<std::size_t>(s)] || scheme.commentStyles[static_cast<std::size_t>(s)])
            return true;
        const std::string_view name = TagNameAtStart(std::string_view(window).substr(less + 1));
        if (name.empty())
            return false;
        if (!IsVoidElement(name, scheme.stringId)) {
            const std::string closing = "</" + std::string(name) + ">";
            Ecm::ReplaceSel(view, closing.c_str());
            Ecm::SetSel(view, p, p);
            inserted = static_cast<std::intptr_t>(closing.size());
        }
        return true;
    };
    if (closeTag())
        return inserted;
    // Member access after "->".
    if ((option & CompleteOption::WhileTyping) && text.At(p - 2) == '-') {
        context.state.lastListCount = 0;
        if (!ShowAutoCompletion(context, CompletionMode::Fresh, false))
            context.state.lastListCount = 0;
    }
    return 0;
}

} // namespace Korvelin::Commands
