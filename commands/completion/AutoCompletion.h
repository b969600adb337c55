// Word completion: finding the word before the caret, choosing the word
// sources from its trigger, the style and the scheme, filling a word set and
// showing, keeping or rebuilding the component's completion list.
#pragma once

#include "commands/completion/DocumentWords.h"
#include "commands/scheme/SchemeFacts.h"
#include "commands/shell/CommandShell.h"

#include <string>
#include <string_view>

namespace Korvelin::Commands {

// "AutoCompleteOption" bits.
namespace CompleteOption {
inline constexpr int CloseTags = 0x1;
inline constexpr int WhileTyping = 0x2;
inline constexpr int ScanDocument = 0x4;
inline constexpr int DocumentWordsOnly = 0x8;
inline constexpr int EnglishInputOnly = 0x10;
} // namespace CompleteOption

// "AutoCompleteScope": the low half completes, the high half collects, in
// comments, strings and plain text.
namespace CompleteScope {
inline constexpr int Comment = 0x1;
inline constexpr int String = 0x2;
inline constexpr int Text = 0x4;
inline constexpr int CollectShift = 4;
} // namespace CompleteScope

// "AutoCFillUpMask" bits.
namespace FillUpKey {
inline constexpr int Enter = 0x1;
inline constexpr int Tab = 0x2;
inline constexpr int Space = 0x4;
inline constexpr int Punctuation = 0x8;
} // namespace FillUpKey

// "AutoCVisibleItemCount", the list's rows: at least 8, and at most what a
// tall screen shows (1,600 pixels at the list's usual 16-pixel rows).
inline constexpr int MinimumVisibleItems = 8;
inline constexpr int MaximumVisibleItems = 100;

// The lists of the input method's names (the generated short-name tables,
// each a blank-separated list).
struct InputMethodNames {
    std::string_view latex;
    std::string_view emoji;
};

// What lives between requests: the size of the list shown last.
struct CompletionState {
    int lastListCount = 0;
};

struct CompletionContext {
    CommandShell &shell;
    const SchemeFacts &scheme;
    SliceClock &clock;
    CompletionState &state;
    InputMethodNames names;
};

// Modes of a request.
namespace CompletionMode {
inline constexpr int Fresh = 0;
inline constexpr int WhileShown = 1;
inline constexpr int AfterDelete = 2;
} // namespace CompletionMode

// Shows (or keeps) the list of words that continue the word before the
// caret; false when no list results.
bool ShowAutoCompletion(CompletionContext &context, int mode, bool chooseSingle);

// After a typed word character: listActive 0 (none shown), 1 (shown) or
// anything else (after a deletion in the list).
void AutoCompleteAfterCharacter(CompletionContext &context, int listActive, bool force);

// The Complete Word command.
void CompleteWord(CompletionContext &context);

void CancelAutoCompletion(ComponentCaller &view);

// "AutoCFillUpPunctuation" kept to ASCII punctuation, at most 32 characters.
std::u16string FilterFillUpPunctuation(std::u16string_view punctuation);
// The fill-up characters the list takes: a blank, then the punctuation, as the mask allows.
std::string FillUpCharacters(int mask, std::u16string_view filteredPunctuation);

} // namespace Korvelin::Commands
