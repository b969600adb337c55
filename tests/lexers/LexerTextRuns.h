// Writes the styles a lexer gives real files, for comparing them with another
// highlighter.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/LexKeywords.h"
#include "lexers/LexerHarness.h"

namespace Tessera::Internal {

// For comparing a lexer with another highlighter on real code: the list file
// named by the environment variable KORVELIN_STYLE_DUMP holds lines "lexer
// dialect input output"; for each line of this lexer the input file is styled
// with the scheme's keyword lists and its style bytes are written to the
// output file. Returns the number of files styled.
inline int DumpStylesFromList(const char *lexerName) {
    const char *listPath = std::getenv("KORVELIN_STYLE_DUMP");
    if (listPath == nullptr)
        return 0;
    std::ifstream list(listPath);
    std::string lexer;
    int dialect = 0;
    std::string input;
    std::string output;
    int count = 0;
    while (list >> lexer >> dialect >> input >> output) {
        if (lexer != lexerName)
            continue;
        std::ifstream in(input, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LexerHarness harness(lexerName);
        Korvelin::Bench::StoreOwnKeywordLists(lexerName,
                                              [&](int i, const char *words) { harness.StoreKeywords(i, words); });
        harness.StoreProperty("fold", "1");
        harness.StoreProperty("lexer.lang", std::to_string(dialect).c_str());
        harness.SetText(text);
        harness.StyleAll();
        const std::vector<unsigned char> styles = harness.Styles();
        std::ofstream out(output, std::ios::binary);
        out.write(reinterpret_cast<const char *>(styles.data()), static_cast<std::streamsize>(styles.size()));
        count++;
    }
    return count;
}

} // namespace Tessera::Internal
