// A closer taken away deep inside a long line, then an edit above the line
// that lowers the level it starts at but not what its colouriser carries
// there (a brace taken away, a stray parenthesis closed): past that place the
// line reaches the level it reached before. Styling that stops further in
// and then goes on meets a resume point whose states are as kept; the line's
// level word, which holds the level at its start, must still be the new one.
// Only a folder that keeps that start level at its resume points tells such
// a place from the one kept, so the case also shows that field dropped.
#pragma once

#include <string>

#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::LevelReachedAgain {

using namespace RestyleCheck;

struct Case {
    const char *name;
    const char *lexer;
    int scheme;
    std::string above;       // the lines above the long one, and its start
    std::string piece;       // repeated to make the line long, with a '}' deep in it
    RestyleCheck::Edit edit; // above the long line, made after the '}' is taken away
};

inline const Case Cases[] = {
    {"C/C++: a parenthesis closed above the line",
     "cpp",
     Korvelin::Schemes::BuiltinCppSource,
     "{\n\n} ",
     "g(a); ",
     {.at = 2, .removed = 0, .inserted = ")"}},
    {"JavaScript braces",
     "js",
     Korvelin::Schemes::BuiltinJavaScript,
     "{ x;\n",
     "f(a); ",
     {.at = 0, .removed = 1, .inserted = ""}},
};

// The difference the case leaves beside a fresh pass ("" when equal), with
// the fault planted in what the document keeps at resume points.
inline std::string Difference(const Case &c, const ResumeFault &fault = {}) {
    const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme);
    if (configuration == nullptr)
        return "no configuration for the case";
    ConfiguredLexer configured(*configuration);
    std::string text = c.above;
    const auto lineStart = static_cast<Position>(text.rfind('\n') + 1);
    while (text.size() < midLineRestartBytes + 5000)
        text += c.piece;
    const auto closer = static_cast<Position>(text.size());
    text += "}";
    while (text.size() < LongLineBytes + 20000)
        text += c.piece;
    text += "\n";
    StyledDocument styled(*configured.lexer, text, 65001, fault);
    styled.StyleAll();
    RestyleCheck::Edit{.at = closer, .removed = 1, .inserted = ""}.ApplyTo(*styled.document, text);
    c.edit.ApplyTo(*styled.document, text);
    styled.document->StyleUpTo(lineStart + static_cast<Position>(LongLineBytes) - 1000);
    styled.StyleAll();
    const StyleResults fresh = FreshResults(*configured.lexer, text);
    const StyleResults restyled = styled.Results();
    return restyled == fresh ? std::string() : FirstDifference(restyled, fresh, text);
}

} // namespace Tessera::Internal::LevelReachedAgain
