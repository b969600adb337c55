// The keyword lists of a built-in scheme stored in a lexer the way the scheme
// engine sends them (the lists the lexer receives, with their build flags), so
// that lexer tests run with the words a user's documents meet.
#pragma once

#include "lexers/LexerHarness.h"
#include "schemes/table/BuiltinSchemes.h"
#include "schemes/table/SchemeRecord.h"

namespace Tessera::Internal {

inline void StoreSchemeKeywords(LexerHarness &harness, Korvelin::Schemes::BuiltinScheme scheme) {
    const Korvelin::Schemes::SchemeRecord &record =
        *Korvelin::Schemes::BuiltinSchemes()[static_cast<std::size_t>(scheme)];
    record.ForEachLexerKeywordList(
        [&harness](int list, int flags, const char *words) { harness.StoreKeywords(list, words, flags); });
}

} // namespace Tessera::Internal
