/*
 * Turns edit view notices into calls on the services, the view and the status feed. Handle picks
 * the reaction by notice code; TypeOverClosingCharacter and DeleteInsertedPairBack run earlier,
 * before the view takes the key. State carried between these calls is the remembered partners, the
 * look at the text before a quote, and the character going over its partner while the list takes a
 * word. Dirty bits for the status bar gather across notices until UpdateUi or Zoomed asks for a
 * refresh.
 */
#include "app/core/ui/NotificationHandler.h"

#include "app/core/shell/StatusBarText.h"
#include "app/core/ui/BraceMatch.h"
#include "app/core/ui/CharacterClassTables.h"
#include "app/core/ui/ComponentMessages.h"
#include "commands/completion/AutoCompletion.h"
#include "document/ChangeNotice.h"
#include "document/text/TextEncoding.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <string_view>
#include <utility>

namespace Korvelin::App {

using namespace Tessera;

namespace {

struct PairCharacter {
    int character;
    int kind;
};

// The characters whose closing partner may be inserted, with the bit of
// "AutoInsertMask" that allows it.
constexpr PairCharacter PairCharacters[] = {
    {.character = '(', .kind = Commands::PairKind::Parenthesis},
    {.character = '{', .kind = Commands::PairKind::Brace},
    {.character = '[', .kind = Commands::PairKind::Bracket},
    {.character = '<', .kind = Commands::PairKind::Angle},
    {.character = '"', .kind = Commands::PairKind::DoubleQuote},
    {.character = '\'', .kind = Commands::PairKind::Apostrophe},
    {.character = '`', .kind = Commands::PairKind::Backquote},
    {.character = ',', .kind = Commands::PairKind::Comma},
};

constexpr std::string_view BraceCharacters = "()<>[]{}";
constexpr std::string_view CompletionOpeners = "([{<";

namespace AutoComplete {
inline constexpr int CloseTags = 0x1;
inline constexpr int CompleteWords = 0x2;
inline constexpr int NoInputMethodWords = 0x10;
} // namespace AutoComplete

namespace FillUp {
inline constexpr int Enter = 0x1;
inline constexpr int Tab = 0x2;
} // namespace FillUp

namespace CompletionMethod {
inline constexpr int Tab = 3;
inline constexpr int Enter = 4;
} // namespace CompletionMethod

inline constexpr int WordClass = 3;
// The Shift and Alt bits together. Masking with it and comparing with ModifierAlt accepts Alt
// without Shift, whether or not Ctrl is down.
inline constexpr int ModifierShiftAlt = 0x5;
inline constexpr int ModifierAlt = 0x4;
inline constexpr int ModifierCtrl = 0x2;
inline constexpr int BookmarkMargin = 1;
inline constexpr int SmallZoomPercent = 40;
inline constexpr std::uint32_t ScrollOnly = UPDATE_VERTICAL_SCROLL | UPDATE_HORIZONTAL_SCROLL;

} // namespace

// 0 is a valid kind, so a caller has to test for >= 0, not for nonzero.
int PairKindOf(int character) noexcept {
    for (const PairCharacter &pair : PairCharacters) {
        if (pair.character == character)
            return pair.kind;
    }
    return -1;
}

bool IsBraceCharacter(int byte) noexcept {
    // The range is checked before the cast to char: 0x128 would otherwise narrow to 0x28, which is
    // '('.
    return byte > 0 && byte < 0x80 && BraceCharacters.find(static_cast<char>(byte)) != std::string_view::npos;
}

// The four arguments are kept as references, so they must outlive the handler.
NotificationHandler::NotificationHandler(Commands::ComponentCaller &view, NotificationServices &services,
                                         SettingsValues &settings, StatusFeed &status)
    : view(view), services(services), settings(settings), status(status) {}

std::intptr_t NotificationHandler::Handle(const ComponentNotification &n) {
    switch (n.code) {
    case ECN_CHAR_ADDED:
        CharAdded(n);
        break;
    case ECN_SAVE_POINT_REACHED:
    case ECN_SAVE_POINT_LEFT:
        if (n.code == ECN_SAVE_POINT_REACHED) {
            services.SetDocumentModified(false);
            services.TakeCurrentEncodingAsLoaded();
        } else {
            services.SetDocumentModified(true);
        }
        services.RefreshTitle();
        services.RefreshToolbar();
        break;
    case ECN_KEY:
        if (settings.Flag(Setting::ShowCodeFolding) && (n.modifiers & ModifierShiftAlt) == ModifierAlt)
            services.HandleFoldNavigationKey(n.character, n.modifiers);
        break;
    case ECN_UPDATE_UI:
        UpdateUi(n);
        break;
    case ECN_MODIFIED:
        // Counts modification notices of any type, including those TextChanged ignores because
        // they neither insert nor delete text.
        ++modifications;
        status.dirty |= StatusDirty::Modification;
        services.RestartAutosaveTimer();
        TextChanged(n);
        break;
    case ECN_MARGIN_CLICK:
        if (n.margin == BookmarkMargin && settings.Flag(Setting::ShowBookmarkMargin))
            services.ToggleBookmarkAt(n.position);
        break;
    case ECN_CODE_PAGE_CHANGED:
        CodePageChanged(n.codePage);
        break;
    case ECN_USER_LIST_SELECTION:
    case ECN_AUTOC_SELECTION:
        CompletionChosen(n);
        break;
    case ECN_DWELL_START:
        services.ShowColorLiteralCallTip(n.position);
        break;
    case ECN_ZOOM:
        Zoomed();
        break;
    case ECN_HOTSPOT_CLICK:
    case ECN_INDICATOR_CLICK:
        LinkClicked(n);
        break;
    case ECN_CALL_TIP_CLICK:
        services.EditColorLiteral();
        break;
    case ECN_AUTOC_CANCELLED:
    case ECN_AUTOC_COMPLETED:
        services.ClearCompletionState();
        break;
    case ECN_AUTOC_CHAR_DELETED:
        if (!services.RebuildCompletionAfterDelete()) {
            services.ClearCompletionState();
            Ecm::AutocCancel(view);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Runs once the character is in the text, so it sits just before the caret. The order of the tests
// decides which aid answers: line break, '>', pair character, then word completion, with at most
// one of them acting.
void NotificationHandler::CharAdded(const ComponentNotification &n) {
    status.dirty |= StatusDirty::Resized;
    if (static_cast<std::uint8_t>(n.listType) != 0)
        return;
    const int ch = n.character;
    if (ch == '\r' || ch == '\n') {
        // Takes back the blank that typing a comma put in, before the indentation adds text of its
        // own at the new line.
        partners.TakeBackBlankBeforeLineBreak(view);
        const bool crlf = services.EolMode() == 0;
        // With CR+LF only '\r' starts the indentation, so a break reported as two characters is
        // not indented twice. In the other modes either character starts it.
        if (settings.Flag(Setting::AutoIndent) && (!crlf || ch == '\r'))
            services.AutoIndentAndCloseBlock();
        return;
    }
    const int autoComplete = settings.Number(Setting::AutoCompleteOption);
    if (ch == '>' && (autoComplete & (AutoComplete::CloseTags | AutoComplete::CompleteWords)) != 0) {
        if (const std::intptr_t length = services.AutoCloseMarkupTag(); length > 0) {
            const std::intptr_t caret = SendGetCurrentPos(view);
            // The '>' is at caret - 1 and the closing tag starts at the caret: with the caret at
            // 10, the call names 9, 10 and the tag's length.
            partners.RememberClosingTag(caret - 1, caret, length);
        }
        return;
    }
    if (const int kind = PairKindOf(ch); kind >= 0) {
        // The exchange empties the stored look even when the setting forbids the insertion, so
        // what was seen before one quote is not applied to a later character.
        const Commands::BeforeTyping before = std::exchange(beforeTyping, {});
        // The kind is the bit number: a mask of 5 allows kind 2 (5 >> 2 is 1) but not kind 1 (5 >>
        // 1 is 2, whose low bit is 0).
        if (((settings.Number(Setting::AutoInsertMask) >> kind) & 1) &&
            services.AutoInsertClosingCharacter(ch, kind, before)) {
            const std::intptr_t caret = SendGetCurrentPos(view);
            // A blank after a comma has no closing character to type over, so only the comma's
            // position is remembered. For a pair the caret stands between the two characters, at
            // caret - 1 and caret.
            if (kind == Commands::PairKind::Comma)
                partners.RememberBlankAfterComma(caret - 1);
            else
                partners.Remember(caret - 1, caret);
        }
        return;
    }
    if ((autoComplete & AutoComplete::CompleteWords) == 0)
        return;
    // Characters from a source other than 0 start no completion above 0x7F, and none at all when
    // NoInputMethodWords is set.
    if (n.characterSource != 0 && (ch > 0x7F || (autoComplete & AutoComplete::NoInputMethodWords) != 0))
        return;
    // Below 0x80 the services decide what belongs to a word; above it the view's class table does,
    // which CodePageChanged keeps in step with the code page.
    const bool word =
        ch < 0x80 ? services.IsCompletionWordCharacter(ch) : Ecm::GetCharacterClass(view, ch) == WordClass;
    if (word)
        services.AutoCompleteAfterCharacter(SendAutocActive(view));
}

void NotificationHandler::UpdateUi(const ComponentNotification &n) {
    const auto updated = static_cast<std::uint32_t>(n.updated);
    // Scrolling alone changes nothing shown here. Dirty bits already set stay for the next update
    // that is more than a scroll.
    if ((updated & ~ScrollOnly) == 0)
        return;
    services.RefreshToolbar();
    if (updated & UPDATE_LINE_COUNT)
        services.UpdateLineNumberMarginWidth();
    const int markOccurrences = settings.Number(Setting::MarkOccurrences);
    if (updated & UPDATE_SELECTION) {
        partners.FollowCaret(view);
        status.dirty |= StatusDirty::Selection;
        const bool overtype = n.listType != 0;
        // The text is rebuilt only on a change, so StatusFeed::Seed has to supply the state the
        // view starts with.
        if (overtype != status.overtype) {
            status.overtype = overtype;
            status.dirty |= StatusDirty::Selection | StatusDirty::Overtype;
            status.overtypeText = std::u16string(OvertypeText(overtype));
        }
        // A selection made by marking (Select All turns the matches into
        // selections slice by slice) starts no marking, which would end it.
        const bool byMarking = services.TakeSelectionByMarking();
        // The services were asked before this test because asking clears their flag; asked only
        // with marking on, an old flag could suppress a later selection's marks.
        if (!byMarking && (markOccurrences & 1)) {
            if (SendGetSelectionEmpty(view)) {
                if (services.OccurrencesMarked())
                    services.ClearOccurrenceMarks();
            } else {
                services.MarkSelectionOccurrences((updated & UPDATE_CONTENT) != 0, markOccurrences);
            }
        }
    } else if ((updated & UPDATE_CONTENT) && services.OccurrencesMarked()) {
        // The text changed but the selection did not, so existing marks are rebuilt by force.
        // Without marks nothing is started here.
        services.MarkSelectionOccurrences(true, markOccurrences);
    }
    if (status.dirty != 0)
        services.RefreshStatus();
    if (settings.Flag(Setting::MatchBraces))
        HighlightBraces();
}

// Sets both the brace highlight and the indentation guide on each path, so that nothing from an
// earlier caret position stays lit: -1 stands for no brace, column 0 for no guide.
void NotificationHandler::HighlightBraces() {
    const std::intptr_t brace = BraceNearCaret(view);
    if (brace < 0) {
        Ecm::BraceHighlight(view, -1, -1);
        SendSetHighlightGuide(view, 0);
        return;
    }
    const std::intptr_t match = SendBraceMatch(view, brace);
    if (match < 0) {
        SendBraceBadLight(view, brace);
        SendSetHighlightGuide(view, 0);
        return;
    }
    Ecm::BraceHighlight(view, brace, match);
    const std::intptr_t braceColumn = Ecm::GetColumn(view, brace, -1);
    const std::intptr_t matchColumn = Ecm::GetColumn(view, match, -1);
    // The guide goes to the smaller column, whichever brace comes first: an opening brace at the
    // end of a line in column 12 and its closing one in column 4 give 4.
    SendSetHighlightGuide(view, braceColumn < matchColumn ? braceColumn : matchColumn);
}

// The notice brings the old code page; the new one is asked from the view, which has already
// changed.
void NotificationHandler::CodePageChanged(int oldCodePage) {
    services.RebuildFindTextsIfReady();
    const int now = Ecm::GetCodePage(view);
    const int ansi = services.AnsiCodePage();
    if (oldCodePage != Internal::Utf8CodePage) {
        if (settings.Flag(Setting::ShowUnicodeControlCharacter))
            services.SetControlCharacterRepresentations(true);
        // Leaving code page 0 drops the classes that may have been set for the ANSI code page, as
        // they describe single bytes of that page.
        if (oldCodePage == 0)
            Ecm::SetCharClassesPacked(view, 0, nullptr);
    } else if (now == 0) {
        // Going from UTF-8 to code page 0, bytes above 0x7F need the classes of the ANSI code page
        // in use. A page without a table gets the view's default classes.
        if (const PackedClasses *table = PackedClassesForAnsiCodePage(ansi))
            Ecm::SetCharClassesPacked(view, PackedClassBytes, table->data());
        else
            Ecm::SetCharClassesPacked(view, 0, nullptr);
    }
    // The fold text is stored as bytes, so it has to be made anew for the new code page.
    const std::string dots = FoldDisplayText(now, ansi);
    Ecm::SetDefaultFoldDisplayText(view, dots.c_str());
}

// A choice made by Enter or Tab counts only if the fill-up mask allows that key. Otherwise the
// list is closed first and the key then does its ordinary work in the text.
void NotificationHandler::CompletionChosen(const ComponentNotification &n) {
    const int fillUp = settings.Number(Setting::AutoCFillUpMask);
    const bool latex = settings.Flag(Setting::LaTeXInputMethod);
    if (n.completionMethod == CompletionMethod::Enter && (fillUp & FillUp::Enter) == 0) {
        Ecm::AutocCancel(view);
        SendNewLine(view);
        return;
    }
    if (n.completionMethod == CompletionMethod::Tab && (fillUp & FillUp::Tab) == 0) {
        Ecm::AutocCancel(view);
        Ecm::Tab(view, latex ? 3 : 1);
        return;
    }
    // Groups the replacement and a closing bracket deleted after it, so that one undo takes back
    // the whole choice.
    Ecm::BeginUndoGroup(view);
    // A choice the list made for a closing character typed at its inserted
    // partner: the notice names no character, the handler remembered it.
    const int goingOver = std::exchange(goingOverAfterCompletion, 0);
    const bool goesOver = n.character == 0 && goingOver != 0;
    // A null text becomes an empty choice, which removes the typed word. The position in the
    // notice is the start of that word.
    InsertCompletion(n.position, n.text ? std::string(n.text) : std::string(), goesOver ? goingOver : n.character,
                     goesOver);
    Ecm::EndUndoGroup(view);
    Ecm::AutocCancel(view);
    if (n.completionMethod == CompletionMethod::Tab && latex)
        Ecm::Tab(view, 2);
}

// Replaces the text from wordStart to the caret. Positions read before the replacement are stale
// after it, so later ones are computed from wordStart, the opening bracket's index k and the count
// of blanks next - caret, which the replacement leaves in place.
void NotificationHandler::InsertCompletion(std::intptr_t wordStart, const std::string &text, int completingCharacter,
                                           bool goesOver) {
    const std::intptr_t caret = SendGetCurrentPos(view);
    auto replaceWord = [&](const std::string &inserted) {
        Ecm::SetSel(view, wordStart, caret);
        SendReplaceSel(view, inserted);
    };
    auto placeCaret = [&](std::intptr_t position) { Ecm::SetSel(view, position, position); };

    const std::size_t k = text.find_first_of(CompletionOpeners);
    // Without an opening bracket there is no pair to settle, and the caret stays where the
    // replacement leaves it.
    if (k == std::string::npos) {
        replaceWord(text);
        return;
    }
    const char opening = text[k];
    const int closing = Commands::ClosingPartnerOf(opening);
    const std::intptr_t length = Ecm::GetLength(view);
    std::intptr_t next = caret;
    int c = 0;
    while (next < length) {
        c = SendGetCharAt(view, next);
        if (c != ' ' && c != '\t')
            break;
        ++next;
    }
    // Clears the last blank read when only blanks follow, so that c matches no bracket below.
    if (next >= length)
        c = 0;
    // A character that took the choice (a fill-up) is typed at the caret right
    // after this, or goes over the partner typing put there: it belongs after
    // the word and the brackets the choice brings, never between them.
    const bool typedNext = completingCharacter != 0;
    if (c == static_cast<unsigned char>(opening)) {
        replaceWord(text.substr(0, k));
        // The existing opening character moved with the replacement.
        if (!typedNext)
            placeCaret(wordStart + static_cast<std::intptr_t>(k) + (next - caret) + 1);
        return;
    }
    // The choice, with the caret right after its opening bracket.
    std::string inserted = text;
    // The closing bracket ahead is taken over only if no opening one pairs with it; otherwise it
    // belongs to an outer pair and the choice keeps its own.
    const bool takesFollowingClosing = c == closing && Ecm::BraceMatch(view, next, caret - 1) < 0;
    if (takesFollowingClosing)
        inserted.resize(k + 1); // the closing bracket without a partner becomes the choice's
    // Tested after the shortening above, so a choice that took over a closing bracket no longer
    // counts as an empty pair.
    const bool emptyPair = k + 1 < inserted.size() && static_cast<unsigned char>(inserted[k + 1]) == closing;
    const std::intptr_t openingAt = wordStart + static_cast<std::intptr_t>(k);
    // "foo()" taken by '(' goes in as "foo"; "foo(bar)" goes in as "foobar)" with the caret after
    // "foo", where the typed bracket completes it.
    if (completingCharacter == static_cast<unsigned char>(opening)) {
        // The bracket that took the choice is typed right after it: the choice
        // goes in without that bracket (and without the empty pair's closing
        // one, which typing the bracket brings as the settings ask), so that
        // the text holds it once.
        inserted.erase(k, emptyPair ? 2 : 1);
        replaceWord(inserted);
        placeCaret(openingAt);
        return;
    }
    if (typedNext) {
        // A closing bracket typed at the end of an empty pair closes it itself,
        // so that the text holds the pair once; one that goes over a partner
        // closes that partner's pair instead.
        if (emptyPair && completingCharacter == closing && !goesOver && k + 2 == inserted.size())
            inserted.pop_back();
        replaceWord(inserted);
        // With "foo(" put in at 10 and ')' directly after it, the opening bracket is at 13 and the
        // caret goes to 15, so the typed character follows the pair.
        if (takesFollowingClosing)
            placeCaret(openingAt + 1 + (next - caret) + 1); // past the closing bracket the choice took
        return;
    }
    replaceWord(inserted);
    placeCaret(openingAt + 1);
    if (!emptyPair)
        return;
    // A closing bracket further on that had no partner pairs with the inserted
    // opening one (the look starts past the pair's own closing bracket): the
    // inserted closing bracket would be one too many.
    if (c != closing && opening != '<' && services.IsInsertedBracePairMatched(openingAt, openingAt + 2)) {
        // Deletes the character after the caret, which is the inserted closing bracket because the
        // caret was just placed before it.
        SendClear(view);
        return;
    }
    // Remembered like a typed pair, so its closing bracket can be typed over and Backspace between
    // the two removes both.
    partners.Remember(openingAt, openingAt + 1);
}

// Keeps the remembered partner positions in step with the text; notices that neither insert nor
// delete text leave them alone.
void NotificationHandler::TextChanged(const ComponentNotification &n) {
    using namespace Tessera::Internal;
    // Text an undo or redo brings back or takes away is not what typing just put there.
    if ((n.modificationType & (CHG_TEXT_INSERTED | CHG_TEXT_DELETED)) &&
        (n.modificationType & (CHG_BY_UNDO | CHG_BY_REDO)))
        partners.Forget();
    else if (n.modificationType & CHG_TEXT_INSERTED)
        partners.TextInserted(n.position, n.length);
    else if (n.modificationType & CHG_TEXT_DELETED)
        partners.TextDeleted(n.position, n.length);
}

bool NotificationHandler::IsFillUpCharacter(int character) const {
    // Built from the settings on each call, so a changed fill-up setting takes effect at the next
    // character.
    const std::string fillUps =
        Commands::FillUpCharacters(settings.Number(Setting::AutoCFillUpMask),
                                   Commands::FilterFillUpPunctuation(settings.Text(Setting::AutoCFillUpPunctuation)));
    return character > 0 && character < 0x80 && fillUps.find(static_cast<char>(character)) != std::string::npos;
}

bool NotificationHandler::TypeOverClosingCharacter(int character) {
    // A quote is its own closing partner, which tells it from a bracket.
    const bool quote = Commands::ClosingPartnerOf(character) == character;
    const bool mayTypeOver = partners.MayTypeOver(view, character);
    // A quote after an escape character is text of its string, not its end.
    const bool escaped = mayTypeOver && quote && services.IsEscapedAtCaret(character);
    if (mayTypeOver && !escaped && SendAutocActive(view)) {
        // The list takes its word first when the character is one that takes
        // it, as if typed after it; else it closes, as the caret leaves the word.
        if (IsFillUpCharacter(character)) {
            // Set just for the duration of the call: CompletionChosen reads it when the list
            // reports its choice, and the reset afterwards covers a list that closes without
            // choosing.
            goingOverAfterCompletion = character;
            Ecm::AutocComplete(view);
            goingOverAfterCompletion = 0;
        } else {
            Ecm::AutocCancel(view);
        }
    }
    // Asks the partners again instead of relying on mayTypeOver, because the completion may have
    // changed the text and moved the caret.
    if (!escaped && partners.TypeOver(view, character))
        return true;
    // The quote is about to go into the text, so its surroundings are looked at now; CharAdded
    // hands them to the auto-insert once it is in.
    if (quote)
        beforeTyping = Commands::LookBeforeTyping(view);
    return false;
}

bool NotificationHandler::DeleteInsertedPairBack() {
    // A shown list answers Backspace itself.
    if (partners.Empty() || SendAutocActive(view))
        return false;
    return partners.DeleteBack(view);
}

// Both parts are marked dirty even if the values equal the defaults, so the next refresh shows
// them. The overtype state set here is also what UpdateUi compares the first selection notice
// with.
void StatusFeed::Seed(bool overtypeOn, int zoomPercent) {
    overtype = overtypeOn;
    overtypeText = std::u16string(OvertypeText(overtypeOn));
    zoomText = ZoomText(zoomPercent);
    dirty |= StatusDirty::Overtype | StatusDirty::Zoom;
}

// Saves the new zoom and brings the parts that depend on it up to date: metrics, margins, scroll
// position and status text.
void NotificationHandler::Zoomed() {
    const auto zoom = Ecm::GetZoom(view);
    settings.SetNumber(Setting::ZoomLevel, zoom);
    Ecm::SetViewDrawOption(view, zoom < SmallZoomPercent ? 1 : 2);
    status.dirty |= StatusDirty::Zoom;
    status.zoomText = ZoomText(zoom);
    // Read before the metrics and margin widths change, as these can move the text in the window;
    // the same display line is put back on top afterwards.
    const std::intptr_t topDisplayLine = Ecm::GetFirstVisibleLine(view);
    services.ApplyGlobalViewMetrics();
    services.UpdateLineNumberMarginWidth();
    services.UpdateSymbolMarginWidth();
    services.UpdateFoldMarginWidth();
    Ecm::SetFirstVisibleLine(view, topDisplayLine);
    // EnsureVisible takes a document line, which differs from the display line when lines are
    // folded or wrapped.
    Ecm::EnsureVisible(view, Ecm::DocLineFromDisplayLine(view, topDisplayLine));
    services.RefreshStatus();
}

// Follows a link only with Ctrl down, so a plain click just places the caret.
void NotificationHandler::LinkClicked(const ComponentNotification &n) {
    if ((n.modifiers & ModifierCtrl) == 0)
        return;
    // OpenItemAtCaret works from the caret, so the selection is first reduced to a single empty
    // one at the clicked position.
    SendSetMultipleSelection(view, false);
    Ecm::SetSel(view, n.position, n.position);
    services.OpenItemAtCaret();
    // Anchor and caret are read after the item was opened, so the selection passed on is the one
    // that call leaves.
    services.PostRestoreSelection(Ecm::GetAnchor(view), SendGetCurrentPos(view));
}

} // namespace Korvelin::App
