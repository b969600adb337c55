// The configurations the built-in schemes give one catalogue lexer: each
// scheme (and sub-scheme) that selects it, with the "lexer.lang" value it
// sends and its keyword lists, so that a test can run a text through every
// dialect the program uses.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "lexers/LexerHarness.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/choose/ChooseScheme.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/table/BuiltinSchemes.h"

namespace Tessera::Internal {

// One dialect of a lexer as a scheme sets it up.
struct SchemeConfiguration {
    std::optional<std::string> lang;
    const Korvelin::Schemes::SchemeRecord *scheme;
};

inline std::vector<SchemeConfiguration> SchemeConfigurationsOf(const char *lexerName) {
    namespace Schemes = Korvelin::Schemes;
    std::vector<SchemeConfiguration> all;
    const auto builtins = Schemes::BuiltinSchemes();
    const auto add = [&](const Schemes::SchemeRecord &scheme, int subScheme) {
        const LexerRecord &record = FindLexerRecord(Schemes::LexerIdForApply(scheme.lexerId));
        if (std::strcmp(record.name, lexerName) != 0)
            return;
        std::optional<std::string> lang = Schemes::LexerLangValue(scheme, subScheme, Schemes::CsvOption::Default);
        for (const SchemeConfiguration &known : all) {
            if (known.scheme == &scheme && known.lang == lang)
                return;
        }
        all.push_back({.lang = std::move(lang), .scheme = &scheme});
    };
    for (std::size_t i = 0; i < builtins.size(); i++) {
        add(*builtins[i], 0);
        for (const Schemes::SchemeCommandRange &range : Schemes::SchemeCommandRanges()) {
            if (static_cast<std::size_t>(range.scheme) != i)
                continue;
            for (int command = range.first; command <= range.last; command++)
                add(*builtins[i], command);
        }
    }
    return all;
}

// Folding on, the dialect and the scheme's keyword lists, as the program sets them.
inline void ApplySchemeConfiguration(LexerHarness &harness, const SchemeConfiguration &configuration) {
    harness.StoreProperty("fold", "1");
    if (configuration.lang)
        harness.StoreProperty("lexer.lang", configuration.lang->c_str());
    configuration.scheme->ForEachLexerKeywordList(
        [&](int list, int flags, const char *words) { harness.StoreKeywords(list, words, flags); });
}

} // namespace Tessera::Internal
