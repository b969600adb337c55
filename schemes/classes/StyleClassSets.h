// Per-scheme lookup sets that completion, auto-insertion and the comment
// commands read: word characters, the style classes (text, string, comment,
// not collected, generic type, raw string), string-prefix letters and the
// extra completion word list. Rebuilt whenever a scheme is chosen.
#pragma once

#include <bitset>
#include <string_view>

#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

using ByteSet = std::bitset<256>;

// The built-in extra completion lists a scheme or sub-scheme may add.
enum class ExtraCompletionWords {
    None,
    CppDocCommentTags,
    PropertyList,
    ApacheConfig,
    XmlSchema,
    XsltStylesheet,
};

struct StyleClassSets {
    ByteSet wordCharacters;
    ByteSet textStyles;
    ByteSet stringStyles;
    ByteSet commentStyles;
    ByteSet notCollectedStyles;
    ByteSet genericTypeStyles;
    ByteSet rawStringStyles;
    ByteSet stringPrefixLetters;
    ExtraCompletionWords extraWords = ExtraCompletionWords::None;
};

// '0'-'9', 'A'-'Z', '_', 'a'-'z' and every byte from 128 up: the identifier
// characters auto-insertion uses on their own.
ByteSet DefaultWordCharacters() noexcept;

// builtinIndex is the scheme's built-in position; subSchemeCommand 0 or the
// scheme menu command that refines it.
StyleClassSets BuildStyleClassSets(const SchemeRecord &scheme, int builtinIndex, int subSchemeCommand);

// The words of a built-in extra completion list (space-separated).
std::string_view ExtraCompletionWordList(ExtraCompletionWords which) noexcept;

} // namespace Korvelin::Schemes
