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
    document->BeginLexerPass(start);
    instance->ColouriseRange(start, length, initialStyle, lexerDocument);
    document->EndLexerPass();
    // A colouriser may style past the end asked for (the rest of a
    // character); the folds then cover all it styled. A fold level counts its
    // whole line: styling resumed inside a line folds that line from its
    // start once it reaches the line's end, and nothing before.
    const Position styled = std::min(std::max(document->StyledTo(), end), textLength);
    Position foldStart = start;
    int foldStyle = initialStyle;
    const Line line = document->LineOfPosition(start);
    if (const Position lineStart = document->StartOfLine(line); start > lineStart) {
        foldStart = styled >= document->StartOfLine(line + 1) ? lineStart : styled;
        foldStyle = foldStart > 0 ? document->StyleAtPosition(foldStart - 1) : 0;
    }
    if (foldStart < styled)
        instance->FoldRange(foldStart, styled - foldStart, foldStyle, lexerDocument);
    if (urlMarking)
        MarkUrls(start, length);
}

} // namespace Tessera::Internal
