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
    document->EndLexerColouring();
    // A colouriser may style past the end asked for (the rest of a
    // character), or end before it at a resume point the document kept; the
    // folds then cover all it styled. A range that starts inside a line is
    // folded from there when the folder can take up its work at that resume
    // point, else from the line's start (the lexer object decides).
    const Position stoppedAt = document->LexerPassStoppedAt();
    const Position styled =
        std::min(stoppedAt == document->StyledTo() ? stoppedAt : std::max(document->StyledTo(), end), textLength);
    if (start < styled)
        instance->FoldRange(start, styled - start, initialStyle, lexerDocument);
    document->EndLexerPass();
    if (urlMarking)
        MarkUrls(start, length);
}

} // namespace Tessera::Internal
