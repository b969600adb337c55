/*
 * Offers words that continue the one ending at the caret. A typed character or the Complete Word
 * command makes one request, which finds the word's start, works out the trigger before it, fills
 * a word set from keyword lists and document scans, and then keeps the shown list or sends a new
 * one. The size of the list sent last lives in the caller's state and links the requests: 0 means
 * none is up, so the entry points clear it before a fresh request. A request that yields nothing
 * hides no list; the entry point for typed characters does that.
 */
#include "commands/completion/AutoCompletion.h"

#include "commands/ViewQueries.h"
#include "commands/completion/CompletionChecks.h"
#include "commands/completion/CompletionContexts.h"
#include "commands/scheme/PageStyles.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// Characters that start a word's trigger rather than belong to the word.
constexpr std::string_view TriggerCharacters = "#$%'.:<@\\`";
// Characters after which a prefix that found nothing is cut.
constexpr std::string_view PrefixCutCharacters = ":.#@<\\/->$%";
constexpr std::size_t MaxFillUpPunctuation = 32;
constexpr int SortItems = 1;
constexpr int CppFirstCommentStyle = 1;
constexpr int CppLastCommentStyle = 6;
// Web Source Code's lists of tags, attributes and values.
constexpr int WebTagList = 0;
constexpr int WebAttributeList = 7;
constexpr int WebValueList = 8;

struct Reader {
    ComponentCaller &view;
    int At(std::intptr_t position) const { return Ecm::GetCharAt(view, position); }
    int StyleAt(std::intptr_t position) const { return Ecm::GetStyleAt(view, position); }
};

bool IsDigit(int c) noexcept {
    return c >= '0' && c <= '9';
}

bool IsTriggerCharacter(int c) noexcept {
    return c > 0 && c < 0x80 && TriggerCharacters.find(static_cast<char>(c)) != std::string_view::npos;
}

int Setting(CommandShell &shell, std::u16string_view key) {
    return shell.settings.Number(key);
}

// Held within its range whatever the settings hold, so that twice it stays an int.
int VisibleItems(CommandShell &shell) {
    return std::clamp(Setting(shell, u"AutoCVisibleItemCount"), MinimumVisibleItems, MaximumVisibleItems);
}

// The start of the word that ends at the caret: component words joined by
// single-byte word characters of the scheme that are not triggers.
std::intptr_t WordStartBeforeCaret(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t caret,
                                   std::intptr_t lineStart) {
    // Each round takes the component's word start and steps over one joining character, so the
    // position falls strictly and the loop ends. Where '-' is a word character to the scheme but
    // not to the component, "foo-bar" with the caret at 7 goes from 4 over the '-' at 3 to 0.
    const Reader text{view};
    std::intptr_t position = caret;
    while (true) {
        const std::intptr_t start = std::max(Ecm::WordStartPosition(view, position, true), lineStart);
        if (start <= lineStart)
            return start;
        const int before = text.At(start - 1);
        if (before == 0 || before >= 0x80 || !scheme.wordCharacters[static_cast<std::size_t>(before)] ||
            IsTriggerCharacter(before) || start - 1 >= position)
            return start;
        position = start - 1;
    }
}

// The general word lists of the scheme for the style at the caret.
void AddGeneralLists(CompletionWordSet &set, const SchemeFacts &scheme, int style) {
    const int id = scheme.stringId;
    const auto addAll = [&](int schemeId) {
        for (int list = 0; list < SchemeKeywordLists; list++)
            set.AddKeywordList(scheme.ListOf(schemeId, list));
    };
    const auto addWebLists = [&] {
        for (const int list : {WebTagList, WebAttributeList, WebValueList})
            set.AddKeywordList(scheme.ListOf(SchemeId::WebSourceCode, list));
    };
    // PHP skips its own list mask: the style decides below, with the PHP lists in the PHP range
    // and the web lists in the markup outside the embedded ranges.
    if (id != SchemeId::PHPScript) {
        for (int list = 0; list < SchemeKeywordLists; list++) {
            // Bit n admits list n: a mask of 0x5 takes lists 0 and 2.
            if (scheme.completionLists & (1u << list))
                set.AddKeywordList(scheme.keywordLists[static_cast<std::size_t>(list)]);
        }
    }
    // C++ gets the extra words only inside comments, other schemes wherever the general lists are
    // used.
    if (id != SchemeId::CppSource || (style >= CppFirstCommentStyle && style <= CppLastCommentStyle))
        set.AddKeywordList(scheme.extraWords);
    if (id == SchemeId::WebSourceCode || id == SchemeId::PHPScript) {
        // The chain relies on the first styles rising from VBScript through JavaScript and CSS to
        // PHP; a lower range tested earlier would swallow those above it.
        if (style >= PageStyle::FirstPhp)
            addAll(SchemeId::PHPScript);
        else if (style >= PageStyle::FirstCss)
            addAll(SchemeId::CSSStyleSheet);
        else if (style >= PageStyle::FirstJavaScript)
            addAll(SchemeId::JavaScript);
        else if (style >= PageStyle::FirstVbScript)
            addAll(SchemeId::VBScript);
        else if (id == SchemeId::PHPScript)
            addWebLists();
    }
    if (id == SchemeId::TypeScript)
        addAll(SchemeId::JavaScript);
    if (scheme.lexerId == LexerId::JavaScript || id == SchemeId::Markdown)
        addWebLists();
}

// Cuts the prefix after its first run of member and trigger characters;
// false when there is none or nothing is left.
bool CutPrefix(std::string &prefix) {
    // "std::vec" becomes "vec" and "a.b.c" becomes "b.c", which a second call cuts to "c". A
    // successful cut removes at least one character, so a caller that loops on it comes to an end.
    const std::size_t first = prefix.find_first_of(PrefixCutCharacters);
    if (first == std::string::npos)
        return false;
    const std::size_t after = prefix.find_first_not_of(PrefixCutCharacters, first);
    if (after == std::string::npos)
        return false;
    prefix.erase(0, after);
    return true;
}

// The options go out before the list is shown, so that it opens with them. The length sent last is
// that of the set's prefix, which may have been cut, and not that of the whole word before the
// caret.
void SendList(ComponentCaller &view, CommandShell &shell, const CompletionWordSet &set, bool chooseSingle) {
    const int visible = VisibleItems(shell);
    const std::u16string punctuation = FilterFillUpPunctuation(shell.settings.Text(u"AutoCFillUpPunctuation"));
    const std::string fillUps = FillUpCharacters(Setting(shell, u"AutoCFillUpMask"), punctuation);
    const std::string list = set.ListText();
    const std::uintptr_t ignoreCase = set.IgnoresCase() ? 1 : 0;
    Ecm::AutocSetSortMode(view, SortItems);
    Ecm::AutocSetIgnoreCase(view, ignoreCase);
    Ecm::AutocSetCaseInsensitiveBehaviour(view, ignoreCase);
    Ecm::AutocSetFillUps(view, fillUps.c_str());
    // Three words get three rows; 500 words with a setting of 15 get 15.
    Ecm::AutocSetMaxHeight(view, std::min(set.Count(), visible));
    Ecm::AutocSetCancelAtStart(view, false);
    Ecm::AutocSetChooseSingle(view, chooseSingle);
    Ecm::AutocShow(view, set.Prefix().size(), list.c_str());
}

} // namespace

// True also means that the list already on screen was kept. On false neither the state nor that
// list has been touched, so a caller that may have one open must cancel it and clear the count.
bool ShowAutoCompletion(CompletionContext &context, int mode, bool chooseSingle) {
    CommandShell &shell = context.shell;
    ComponentCaller &view = shell.view;
    const SchemeFacts &scheme = context.scheme;
    const Reader text{view};

    // The word before the caret.
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t lineStart = LineStart(view, LineOfPosition(view, caret));
    std::intptr_t wordStart = WordStartBeforeCaret(view, scheme, caret, lineStart);
    if (wordStart >= caret)
        return false;

    // Its first character, trigger and the character before the trigger.
    int c0 = text.At(wordStart);
    CompletionTrigger trigger;
    // A trigger must stand on the word's own line and be ASCII; otherwise it stays 0 and the word
    // is treated as having none.
    if (c0 < 0x80 && wordStart > lineStart) {
        const int t = text.At(wordStart - 1);
        trigger.character = t < 0x80 ? static_cast<char>(t) : 0;
        trigger.before = wordStart - 1 > lineStart ? static_cast<char>(text.At(wordStart - 2)) : 0;
    }
    const int t = static_cast<unsigned char>(trigger.character);
    if ((t == '%' || (t != 0 && t == scheme.escapeChar && !scheme.Has(SchemeFlag::EscapeStartsWord))) &&
        MayStartEscapeOrFormat(scheme, t)) {
        // The styles of the trigger and of the letter after it tell an escape
        // or a format specifier. Keys typed faster than the window paints
        // leave them unstyled: they are made current here, or the letter
        // would be offered words that the next key takes.
        Ecm::Colourise(view, 0, wordStart + 1);
        if (IsEscapeOrFormatStart(view, scheme, wordStart - 1, c0, t, text.StyleAt(wordStart), false)) {
            // The escape or format letter is not part of the word: in a string, "\nfoo" completes
            // "foo", and "\n" alone offers nothing. The trigger goes too, or the rest would be
            // looked up as a name after a backslash.
            wordStart++;
            trigger = {};
            if (wordStart >= caret)
                return false;
            c0 = text.At(wordStart);
        }
    }

    // Minimum lengths.
    const std::intptr_t wordLength = caret - wordStart;
    // A minimum of 0 turns completion of numbers off. A radix prefix does not count toward the
    // minimum: with 3, "0x1F" has 4 of the 5 characters needed and "0x1F2" has enough.
    if (IsDigit(c0)) {
        const int minNumber = std::max(Setting(shell, u"AutoCMinNumberLength"), 0);
        if (minNumber == 0)
            return false;
        const int radix = std::tolower(text.At(wordStart + 1));
        const int needed = minNumber + (c0 == '0' && (radix == 'b' || radix == 'o' || radix == 'x') ? 2 : 0);
        if (wordLength < needed)
            return false;
    } else if (wordLength < std::max(Setting(shell, u"AutoCMinWordLength"), 1)) {
        return false;
    }

    // Trigger rules.
    if (scheme.Has(SchemeFlag::HashPreprocessor) && (t == ' ' || t == '\t' || t == '#')) {
        // Blanks may separate '#' from the directive's name, so the walk goes back over them and
        // then checks that '#' is the first thing on the line. In "  #  inc" it goes from 4 to the
        // '#' at 2, which the scan from the left also reaches; in "x # inc" that scan stops at 'x'
        // and no trigger is set.
        std::intptr_t q = wordStart - 1;
        while (q >= lineStart && (text.At(q) == ' ' || text.At(q) == '\t'))
            q--;
        char directive = 0;
        if (q >= lineStart && text.At(q) == '#') {
            std::intptr_t first = lineStart;
            while (first < q && (text.At(first) == ' ' || text.At(first) == '\t'))
                first++;
            directive = first == q ? '#' : 0;
        }
        trigger = {directive, 0};
    } else {
        // Besides the single trigger characters, the pairs "</", "->" and "\^" count. A '>' in
        // "a>b" is dropped.
        const bool kept = IsTriggerCharacter(t) || (t == '/' && trigger.before == '<') ||
                          (t == '>' && trigger.before == '-') || (t == '^' && trigger.before == '\\');
        if (!kept)
            trigger = {};
    }

    // Never empty, as the returns above leave the word start before the caret; the test of
    // prefix[0] needs that.
    std::string prefix = TextRangeBytes(view, wordStart, caret);
    const int option = Setting(shell, u"AutoCompleteOption");
    // A number is completed from the document alone, without regard to case, since keyword lists
    // are skipped for it.
    const bool documentOnly = (option & CompleteOption::DocumentWordsOnly) != 0 || IsDigit(prefix[0]);
    const bool ignoreCase = documentOnly || Setting(shell, u"AutoCIgnoreCase") != 0;
    CompletionWordSet set(prefix, ignoreCase);

    // This one style chooses the context, decides the scope tests and lifts exclusions from the
    // scan, so a 0 at the caret gives way to the style of the word's first character.
    int style = text.StyleAt(caret);
    if (style == 0)
        style = text.StyleAt(wordStart);
    const bool latex = Setting(shell, u"LaTeXInputMethod") != 0;

    // Excluded styles of the document scan.
    const int scope = Setting(shell, u"AutoCompleteScope");
    // With a scope of 0x17 the low half, 7, completes in comments, strings and text, while the
    // high half, 1, collects from comments only.
    const int collect = scope >> CompleteScope::CollectShift;
    const auto in = [&](const StyleSet &styles) { return styles[static_cast<std::size_t>(style)]; };
    StyleSet excluded = scheme.notCollectedStyles;
    // The kind of text the caret is in stays open to the scan even when its collect bit is off, so
    // a comment can still complete from other comments.
    if (!(collect & CompleteScope::Comment) && !in(scheme.commentStyles))
        excluded |= scheme.commentStyles;
    if (!(collect & CompleteScope::String) && !in(scheme.stringStyles))
        excluded |= scheme.stringStyles;
    if (!(collect & CompleteScope::Text) && !in(scheme.textStyles))
        excluded |= scheme.textStyles;

    const bool scanDocument = (option & CompleteOption::ScanDocument) != 0;
    const DocumentWordScan scan{view, scheme, context.clock, Setting(shell, u"AutoCScanWordsTimeout")};
    // Document scans all pass through here, so without the ScanDocument bit only the keyword lists
    // supply words.
    const auto collectWords = [&](const StyleSet &styles, char scanTrigger) {
        if (scanDocument)
            CollectDocumentWords(set, scan, styles, scanTrigger);
    };

    bool general = true;
    if (!documentOnly) {
        // Input-method names.
        const char kept = trigger.character;
        // These names go in first and count as results, so a match here spares the fallback scans
        // that run only on an empty set.
        if (latex && (kept == '\\' || (kept == '^' && trigger.before == '\\')))
            set.AddKeywordList(context.names.latex);
        else if (latex && kept == ':' && trigger.before == '\\')
            set.AddKeywordList(context.names.emoji);

        const ContextChoice choice = ChooseCompletionContext(
            scheme, style, trigger, wordStart >= 2 ? text.StyleAt(wordStart - 2) : 0, latex, context.names.latex);
        if (choice.continuation != ContextContinuation::General) {
            // A context of its own also bypasses the scope tests below, which guard only the
            // general lists.
            general = false;
            for (const std::string_view list : choice.lists)
                set.AddKeywordList(list);
            // With First the document is read only if the lists gave nothing. Otherwise it is read
            // at once for words after the scan trigger, and again without one if the set is still
            // empty.
            if (choice.continuation == ContextContinuation::First) {
                if (set.Count() == 0)
                    collectWords(excluded, 0);
            } else {
                collectWords(excluded, choice.scanTrigger);
                if (set.Count() == 0)
                    collectWords(excluded, 0);
            }
        }
    }

    if (general) {
        // Scope.
        if (scheme.Has(SchemeFlag::PlainText)) {
            // Plain text has no lists to offer, so it needs the document scan and the text bit in
            // both halves, as in a scope of 0x44. No style is excluded from that scan.
            const int bit = CompleteScope::Text;
            if (!scanDocument || !(scope & bit) || !(collect & bit))
                return false;
            collectWords(StyleSet(), 0);
        } else {
            if ((in(scheme.commentStyles) && !(scope & CompleteScope::Comment)) ||
                (in(scheme.stringStyles) && !(scope & CompleteScope::String)) ||
                (in(scheme.textStyles) && !(scope & CompleteScope::Text)))
                return false;
            // The general lists and the document, cutting a member prefix
            // that found nothing.
            while (true) {
                // The lists are added again on each round because a shorter prefix admits other
                // words.
                if (!documentOnly)
                    AddGeneralLists(set, scheme, style);
                collectWords(excluded, 0);
                if (set.Count() > 0)
                    break;
                std::string shorter(set.Prefix());
                if (!CutPrefix(shorter))
                    return false;
                set.SetPrefix(shorter);
            }
        }
    }

    // A single word equal to what is already typed would add nothing.
    if (set.Count() == 0 || (set.Count() == 1 && set.FirstWord() == set.Prefix()))
        return false;

    CompletionState &state = context.state;
    // Replacing a list that still serves is avoided. With 15 visible rows, a shown list of 200
    // stays while 190 words match (10 fewer) and is rebuilt at 100. After a deletion it stays if
    // at least 2 words match and no more than it holds.
    if (state.lastListCount != 0) {
        const int visible = VisibleItems(shell);
        const int count = set.Count();
        const bool keep = (mode == CompletionMode::WhileShown && state.lastListCount - count <= visible) ||
                          (mode == CompletionMode::AfterDelete && count >= 2 && count <= state.lastListCount) ||
                          (mode == CompletionMode::Fresh && count >= 2);
        // The count is left as it was, so later requests compare with the list on screen and small
        // losses add up to a rebuild.
        if (keep)
            return true;
    }
    state.lastListCount = set.Count();
    SendList(view, shell, set, chooseSingle);
    return true;
}

void AutoCompleteAfterCharacter(CompletionContext &context, int listActive, bool force) {
    CompletionState &state = context.state;
    if (listActive == 0) {
        // Cleared first, or the request could take a list that is gone for one to keep.
        state.lastListCount = 0;
        ShowAutoCompletion(context, CompletionMode::Fresh, force);
        return;
    }
    int mode = CompletionMode::AfterDelete;
    if (listActive == 1) {
        const int visible = VisibleItems(context.shell);
        // With 15 visible rows, lists of up to 30 words are left to the component and no new
        // request is made.
        if (state.lastListCount <= 2 * visible)
            return; // the component narrows the list itself
        mode = CompletionMode::WhileShown;
    }
    // Nothing continues the word any more, so the open list is closed and its count forgotten
    // together.
    if (!ShowAutoCompletion(context, mode, force)) {
        state.lastListCount = 0;
        CancelAutoCompletion(context.shell.view);
    }
}

void CompleteWord(CompletionContext &context) {
    // With the count at 0 the list is built anew even if one is open.
    context.state.lastListCount = 0;
    if (!ShowAutoCompletion(context, CompletionMode::Fresh, true))
        context.state.lastListCount = 0;
}

// Leaves the stored count alone; a caller that holds a CompletionState must clear it as well.
void CancelAutoCompletion(ComponentCaller &view) {
    Ecm::AutocCancel(view);
}

std::u16string FilterFillUpPunctuation(std::u16string_view punctuation) {
    std::u16string kept;
    // The cut to 32 comes before the filter, so dropped characters use up places too. Letters,
    // digits, blanks and anything outside ASCII are dropped: "(a;" gives "(;".
    for (const char16_t c : punctuation.substr(0, std::min(punctuation.size(), MaxFillUpPunctuation))) {
        if ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
            (c >= 0x7B && c <= 0x7E))
            kept += c;
    }
    return kept;
}

// The narrowing to char relies on text that has been through FilterFillUpPunctuation. A mask of
// 0xC with "(;" gives " (;"; the Enter and Tab bits add nothing here.
std::string FillUpCharacters(int mask, std::u16string_view filteredPunctuation) {
    std::string fillUps;
    if (mask & FillUpKey::Space)
        fillUps += ' ';
    if (mask & FillUpKey::Punctuation) {
        for (const char16_t c : filteredPunctuation)
            fillUps += static_cast<char>(c);
    }
    return fillUps;
}

} // namespace Korvelin::Commands
