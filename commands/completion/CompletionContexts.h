// The scheme-specific completion contexts: by scheme, the style at the caret
// and the trigger before the word, which special word lists a request offers
// and how it goes on from them.
#pragma once

#include "commands/scheme/SchemeFacts.h"

#include <array>
#include <string_view>

namespace Korvelin::Commands {

enum class ContextContinuation {
    General,       // the general lists and the document words
    Only,          // the special lists, then document words after the trigger
    OnlyAfterLess, // as Only, with "<" as the document scan's trigger
    First,         // the special lists; document words only when they gave nothing
};

// The trigger before the word: its character and the one before it.
struct CompletionTrigger {
    char character = 0;
    char before = 0;
};

struct ContextChoice {
    ContextContinuation continuation = ContextContinuation::General;
    std::array<std::string_view, 4> lists{};
    char scanTrigger = 0;
};

// The choice for a request; General when no row fits.
ContextChoice ChooseCompletionContext(const SchemeFacts &scheme, int style, CompletionTrigger trigger,
                                      int styleBeforeTrigger, bool latexInputMethod, std::string_view latexNames);

} // namespace Korvelin::Commands
