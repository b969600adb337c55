// Running the document's lexer over a range.
#include "document/LexerHostBase.h"

#include <algorithm>

#include "document/ScopedFlag.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"

namespace Tessera::Internal {

LexerHostBase::~LexerHostBase() {
    if (instance)
        instance->Destroy();
}

int LexerHostBase::SupportedLineEndTypes() {
    return instance ? instance->SupportedLineEnds() : 0;
}

int LexerHostBase::RestartLookBackLines() {
    return instance ? instance->RestartLookBackLines() : 0;
}

void LexerHostBase::MarkUrls(Position, Position) {}

void LexerHostBase::StyleRange(Position start, Position end) {
    if (!document || !instance || inColourise)
        return;
    const ScopedFlag scope(inColourise);
    // The lexer is only ever given text that exists: its accessors would
    // read past the end otherwise.
    const Position textLength = document->TextLength();
    if (end < 0 || end > textLength)
        end = textLength;
    if (start < 0)
        start = 0;
    const Position length = end - start;
    if (length <= 0)
        return;
    const int initialStyle = start > 0 ? document->StyleAtPosition(start - 1) : 0;
    LexerDocument *lexerDocument = document->AsLexerDocument();
    instance->ColouriseRange(start, length, initialStyle, lexerDocument);
    // A colouriser may style past the end asked for (the rest of a
    // character); the folds then cover all it styled. Styling resumed inside
    // a line folds from the next line on, once it gets there: a fold level
    // counts its whole line.
    const Position styled = std::min(std::max(document->StyledTo(), end), textLength);
    Position foldStart = start;
    int foldStyle = initialStyle;
    const Line line = document->LineOfPosition(start);
    if (start > document->StartOfLine(line)) {
        foldStart = document->StartOfLine(line + 1);
        foldStyle = document->StyleAtPosition(foldStart - 1);
    }
    if (foldStart < styled || (foldStart == start && styled > start))
        instance->FoldRange(foldStart, styled - foldStart, foldStyle, lexerDocument);
    if (urlMarking)
        MarkUrls(start, length);
}

} // namespace Tessera::Internal
