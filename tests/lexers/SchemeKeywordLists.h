// Keyword lists for lexer tests taken from a built-in scheme exactly as the
// scheme engine sends them (the lists the lexer receives, with their case
// flags), so that a test sees the words the program uses.
#pragma once

#include <cstddef>

#include "lexers/LexerHarness.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeRecord.h"

namespace Tessera::Internal {

inline void StoreSchemeKeywords(LexerHarness &harness, Korvelin::Schemes::BuiltinScheme scheme) {
    const Korvelin::Schemes::SchemeRecord &record =
        *Korvelin::Schemes::BuiltinSchemes()[static_cast<std::size_t>(scheme)];
    record.ForEachLexerKeywordList(
        [&](int list, int flags, const char *words) { harness.StoreKeywords(list, words, flags); });
}

} // namespace Tessera::Internal
