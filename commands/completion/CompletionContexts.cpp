/*
 * Decides which special word lists a completion request gets, and whether document words follow
 * them, from a fixed table of rows plus separate code for CSS. ChooseCompletionContext asks
 * CssChoice first where the scheme can hold CSS; a General answer from there means no CSS rule
 * fitted, and the table is then searched with RowFits. The row found has its list references
 * turned into text by ListText, and with no row a small default rule gets its turn. The lists
 * handed back are views, so the texts behind them have to outlive the choice.
 */
#include "commands/completion/CompletionContexts.h"

#include "commands/scheme/PageStyles.h"
#include "commands/scheme/SchemeIds.h"

namespace Korvelin::Commands {

namespace {

using enum ContextContinuation;

// A word list of a row: list `list` of the scheme (0: the current one), or
// one of the special lists below.
struct ListRef {
    int scheme = 0;
    // The default equals NoList, so the slots a row leaves out of its three lists turn into empty
    // text.
    int list = -1;
};
// The special values are negative to stay clear of real list indexes, which start at 0.
constexpr int NoList = -1;
constexpr int ExtraWordsList = -2;
constexpr int LatexNamesWhenOff = -3;

// Scheme 0 is resolved by ListText at the request, so one row can serve several schemes with each
// one's own list: the '#' row of CppSource and ResourceScript reads list 2 of whichever is
// current.
constexpr ListRef L(int list) noexcept {
    return ListRef{0, list};
}
// Borrows a list from a named scheme whatever the current one is, as the HaskellSource '#' row
// does with list 2 of CppSource.
constexpr ListRef Of(int scheme, int list) noexcept {
    return ListRef{scheme, list};
}
constexpr ListRef ExtraWords{0, ExtraWordsList};
constexpr ListRef LatexNames{0, LatexNamesWhenOff};

constexpr int AnyStyle = -1;

struct ContextRow {
    std::array<int, 3> schemes;
    int firstStyle;
    int lastStyle;
    char trigger;
    char before; // 0: any character
    std::array<ListRef, 3> lists;
    ContextContinuation continuation;
};

using namespace SchemeId;

// Rows are tried in order; the first whose scheme, style range and trigger
// fit decides. "<" rows come with a "/" after "<" twin.
constexpr ContextRow ContextRows[] = {
    {{CppSource, ResourceScript}, 1, 6, '@', 0, {ExtraWords}, First},
    {{CppSource, ResourceScript}, 1, 6, '\\', 0, {ExtraWords}, First},
    {{CppSource, ResourceScript}, 0, 0, '#', 0, {L(2)}, First},
    {{CppSource, ResourceScript}, 0, 0, '@', 0, {L(3)}, Only},
    {{JavaSource, GroovyScript, GradleBuildScript}, 0, 0, '@', 0, {L(7)}, Only},
    {{JavaSource, GroovyScript, GradleBuildScript}, 4, 7, '@', 0, {L(9)}, First},
    {{CSharpSource}, 0, 0, '#', 0, {L(3)}, First},
    {{CSharpSource}, 1, 5, '<', 0, {L(10)}, First},
    {{CSharpSource}, 1, 5, '/', '<', {L(10)}, First},
    {{FSharpSource}, 1, 4, '<', 0, {L(4)}, First},
    {{FSharpSource}, 1, 4, '/', '<', {L(4)}, First},
    {{JavaScript}, 1, 8, '@', 0, {L(10)}, First},
    {{ActionScript, TypeScript}, 1, 8, '@', 0, {L(10), Of(JavaScript, 10)}, First},
    {{TypeScript}, 1, 8, '<', 0, {L(10), Of(JavaScript, 10)}, First},
    {{DSource}, 0, 0, '#', 0, {L(2)}, First},
    {{DSource}, 0, 0, '@', 0, {L(3)}, First},
    {{HaxeScript}, 0, 0, '#', 0, {L(1)}, First},
    {{HaxeScript}, 4, 4, '@', 0, {L(8)}, Only},
    {{ScalaScript}, 0, 0, '@', 0, {L(3)}, Only},
    {{ScalaScript}, 1, 5, '@', 0, {L(5)}, First},
    {{PowerBuilderSource}, 0, 0, '#', 0, {L(2)}, Only},
    {{VisualBasic}, 0, 0, '#', 0, {L(3)}, First},
    {{FSharpSource}, 10, 10, '#', 0, {L(2)}, First},
    {{PHPScript}, 126, 255, '$', 0, {L(4)}, Only},
    {{PHPScript}, 127, 131, '@', 0, {L(14)}, First},
    {{WebSourceCode, PHPScript}, 0, 46, '<', 0, {Of(WebSourceCode, 0)}, OnlyAfterLess},
    {{WebSourceCode, PHPScript}, 0, 46, '/', '<', {Of(WebSourceCode, 0)}, OnlyAfterLess},
    {{WebSourceCode, PHPScript}, 48, 55, '@', 0, {Of(JavaScript, 10)}, First},
    {{XMLDocument}, AnyStyle, AnyStyle, '<', 0, {L(0), ExtraWords}, OnlyAfterLess},
    {{XMLDocument}, AnyStyle, AnyStyle, '/', '<', {L(0), ExtraWords}, OnlyAfterLess},
    {{PerlScript}, AnyStyle, AnyStyle, '$', 0, {L(2)}, Only},
    {{PerlScript}, AnyStyle, AnyStyle, '@', 0, {L(2)}, Only},
    {{PerlScript}, AnyStyle, AnyStyle, '^', '$', {L(2)}, Only},
    {{PythonScript}, 0, 0, '@', 0, {L(7)}, Only},
    {{RubyScript}, AnyStyle, AnyStyle, '$', 0, {L(4)}, Only},
    {{ShellScript}, AnyStyle, AnyStyle, '$', 0, {L(2)}, Only},
    {{PowerShellScript}, AnyStyle, AnyStyle, '$', 0, {L(4)}, Only},
    {{PowerShellScript}, AnyStyle, AnyStyle, '@', 0, {L(4)}, Only},
    {{AutoIt3Script}, 0, 0, '#', 0, {L(4), L(5)}, First},
    {{AutoIt3Script}, 0, 0, '@', 0, {L(2)}, First},
    {{FortranSource}, 17, 17, '#', 0, {Of(CppSource, 2)}, First},
    {{LaTeXFile}, AnyStyle, AnyStyle, '\\', 0, {LatexNames, L(0)}, Only},
    {{TexinfoFile}, AnyStyle, AnyStyle, '\\', 0, {LatexNames, L(2)}, Only},
    {{LaTeXFile, TexinfoFile}, AnyStyle, AnyStyle, '^', '\\', {LatexNames}, Only},
    {{TexinfoFile}, AnyStyle, AnyStyle, '@', 0, {L(0), L(1)}, Only},
    {{VHDLSource}, 0, 0, '`', 0, {L(3)}, Only},
    {{VHDLSource}, 9, 9, '\'', 0, {L(4)}, Only},
    {{VerilogHDLSource}, 0, 0, '`', 0, {L(3)}, Only},
    {{VerilogHDLSource}, 0, 0, '$', 0, {L(4)}, Only},
    {{InnoSetupScript}, 0, 0, '#', 0, {L(4)}, First},
    {{InnoSetupScript}, 11, 11, '#', 0, {L(4)}, Only},
    {{ConfigFile}, AnyStyle, AnyStyle, '<', 0, {L(0)}, OnlyAfterLess},
    {{ConfigFile}, AnyStyle, AnyStyle, '/', '<', {L(0)}, OnlyAfterLess},
    {{GraphVizDot}, AnyStyle, AnyStyle, '<', 0, {L(1)}, OnlyAfterLess},
    {{GraphVizDot}, AnyStyle, AnyStyle, '/', '<', {L(1)}, OnlyAfterLess},
    {{AndroidSmali}, 0, 0, '.', 0, {L(9)}, First},
    {{NsisSetupScript}, AnyStyle, AnyStyle, '$', 0, {L(5)}, Only},
    {{SASFile}, 0, 0, '%', 0, {L(0), L(1)}, Only},
    {{JuliaScript}, 0, 0, '@', 0, {L(6)}, Only},
    {{KotlinSource}, 0, 0, '@', 0, {L(6)}, Only},
    {{KotlinSource}, 1, 6, '@', 0, {L(8)}, First},
    {{DartSource}, 0, 0, '@', 0, {L(4)}, Only},
    {{RebolScript}, 0, 0, '#', 0, {L(0), L(1)}, Only},
    {{SwiftSource}, 0, 0, '#', 0, {L(1)}, Only},
    {{SwiftSource}, 0, 0, '@', 0, {L(2)}, Only},
    {{ANSYSAPDL, ABAQUS}, 0, 0, '/', 0, {L(2)}, OnlyAfterLess},
    {{ANSYSAPDL, ABAQUS}, 0, 0, '*', 0, {L(3)}, Only},
    {{ZigSource}, 0, 0, '@', 0, {L(2)}, Only},
    {{HaskellSource}, 0, 0, '#', 0, {Of(CppSource, 2)}, First},
    {{CangjieSource}, 0, 0, '@', 0, {L(2), L(3)}, Only},
    {{Markdown}, AnyStyle, AnyStyle, '<', 0, {Of(WebSourceCode, 0)}, OnlyAfterLess},
    {{Markdown}, AnyStyle, AnyStyle, '/', '<', {Of(WebSourceCode, 0)}, OnlyAfterLess},
    {{AutoHotkeyScript}, 0, 0, '#', 0, {L(1)}, First},
    {{AutoHotkeyScript}, 1, 1, '@', 0, {L(2)}, First},
    {{AutoHotkeyScript}, 3, 3, '@', 0, {L(2)}, First},
};

// CSS (and CSS inside web pages, its styles moved up by this much).
constexpr int CssTagStyle = 6;
// Counted from the first CSS style, like CssTagStyle; a single ":" typed after text in one of
// these styles gets no list.
constexpr int CssNoPseudoStyles[] = {23, 24};

bool RowFits(const ContextRow &row, const SchemeFacts &scheme, int style, CompletionTrigger trigger) {
    bool ofScheme = false;
    // Unfilled slots of a row are 0; without the test for it, a scheme whose stringId is 0 would
    // fit them.
    for (const int id : row.schemes)
        ofScheme = ofScheme || (id != 0 && id == scheme.stringId);
    if (!ofScheme || row.trigger != trigger.character)
        return false;
    // A row that names a character before the trigger needs that one too: '/' with '<' before it
    // fits "</" but not "a/".
    if (row.before != 0 && row.before != trigger.before)
        return false;
    return row.firstStyle == AnyStyle || (style >= row.firstStyle && style <= row.lastStyle);
}

std::string_view ListText(const SchemeFacts &scheme, ListRef ref, bool latexInputMethod, std::string_view latexNames) {
    switch (ref.list) {
    case NoList:
        return {};
    case ExtraWordsList:
        return scheme.extraWords;
    case LatexNamesWhenOff:
        // With the LaTeX input method on, the names are left out and the row's other lists still
        // count.
        return latexInputMethod ? std::string_view() : latexNames;
    default:
        return scheme.ListOf(ref.scheme == 0 ? scheme.stringId : ref.scheme, ref.list);
    }
}

// General comes back with empty lists, so the caller can go on with the same object; a hit comes
// back as Only even if the list found is empty, unlike a table row.
ContextChoice CssChoice(const SchemeFacts &scheme, int style, CompletionTrigger trigger, int styleBeforeTrigger) {
    ContextChoice choice;
    if (scheme.stringId != CSSStyleSheet) {
        if (style < PageStyle::FirstCss || style > PageStyle::LastCss)
            return choice;
        // Both styles move down together so that the tests below hold for a style sheet and a page
        // alike: FirstCss + 6 becomes 6, CssTagStyle. A style before the trigger from ahead of the
        // CSS range goes negative and matches no excluded style.
        style -= PageStyle::FirstCss;
        styleBeforeTrigger -= PageStyle::FirstCss;
    }
    const auto css = [&](int list) { return scheme.ListOf(CSSStyleSheet, list); };
    if (style == 0 && trigger.character == '@') {
        choice.lists[0] = css(1);
    } else if (trigger.character == ':' && (style == 0 || style == CssTagStyle)) {
        // The second colon of "::" selects list 3 without looking at the style before; a single
        // one selects list 2 unless that style is excluded.
        if (trigger.before == ':')
            choice.lists[0] = css(3);
        else if (styleBeforeTrigger != CssNoPseudoStyles[0] && styleBeforeTrigger != CssNoPseudoStyles[1])
            choice.lists[0] = css(2);
        else
            return choice;
    } else {
        return choice;
    }
    choice.continuation = ContextContinuation::Only;
    choice.scanTrigger = trigger.character;
    return choice;
}

} // namespace

ContextChoice ChooseCompletionContext(const SchemeFacts &scheme, int style, CompletionTrigger trigger,
                                      int styleBeforeTrigger, bool latexInputMethod, std::string_view latexNames) {
    ContextChoice choice;
    if (trigger.character == 0)
        return choice;
    // Pages fall through to the table when CSS has no answer, since they have rows of their own; a
    // style sheet has none and can reach only the default rule.
    if (scheme.stringId == CSSStyleSheet || scheme.stringId == WebSourceCode || scheme.stringId == PHPScript) {
        choice = CssChoice(scheme, style, trigger, styleBeforeTrigger);
        if (choice.continuation != ContextContinuation::General)
            return choice;
    }
    for (const ContextRow &row : ContextRows) {
        if (!RowFits(row, scheme, style, trigger))
            continue;
        bool anyWords = false;
        for (std::size_t i = 0; i < row.lists.size(); i++) {
            choice.lists[i] = ListText(scheme, row.lists[i], latexInputMethod, latexNames);
            anyWords = anyWords || !choice.lists[i].empty();
        }
        // A row without words goes on as First without words.
        choice.continuation = anyWords ? row.continuation : ContextContinuation::First;
        // Taken from the row, not from the continuation just set, so a row of this kind without
        // words still scans after "<". For "</di" matched by a WebSourceCode row the trigger is
        // '/', yet the document is searched for words after "<".
        choice.scanTrigger = row.continuation == ContextContinuation::OnlyAfterLess ? '<' : trigger.character;
        return choice;
    }
    // The default rule: "$", "@" or "#" that the scheme counts as a word character.
    const char t = trigger.character;
    // Reached when no row fitted. The lists stay empty, so with Only the words come from the
    // document, found with this character in front.
    if ((t == '$' || t == '@' || t == '#') && scheme.wordCharacters[static_cast<unsigned char>(t)]) {
        choice.continuation = ContextContinuation::Only;
        choice.scanTrigger = t;
    }
    return choice;
}

} // namespace Korvelin::Commands
