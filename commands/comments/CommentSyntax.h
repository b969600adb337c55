// The comment syntax of each scheme: the line-comment marker and the block
// comment pair, keyed by the scheme's string id, refined by the sub-scheme,
// the assembler comment setting, the first line's state or the embedded
// language of a web page's text the command changes.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/scheme/SchemeFacts.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

// The language at the caret of a web page.
namespace EmbeddedLanguage {
inline constexpr int Markup = 0;
inline constexpr int CData = 1;
inline constexpr int SgmlDeclaration = 2;
inline constexpr int JavaScript = 3;
inline constexpr int VbScript = 4;
inline constexpr int Php = 5;
inline constexpr int Css = 6;
} // namespace EmbeddedLanguage

// What besides the scheme decides the syntax.
struct CommentSituation {
    int asmLineCommentChar = 0; // "AsmLineCommentChar"
    int lineState = 0;          // the lexer's state of the selection's first line
    int embedded = EmbeddedLanguage::Markup;
};

struct BlockCommentPair {
    std::string_view opening;
    std::string_view closing;
    bool ownLines = false;
};

bool IsWebScheme(int stringId) noexcept;

// The embedded language at a position of a web page.
int GetEmbeddedLanguageAt(ComponentCaller &view, std::intptr_t position);

// Empty when the scheme has no line comment.
std::string_view LineCommentMarker(const SchemeFacts &scheme, const CommentSituation &situation) noexcept;
// An empty opening when the scheme has no block comment.
BlockCommentPair BlockComment(const SchemeFacts &scheme, const CommentSituation &situation) noexcept;

} // namespace Korvelin::Commands
