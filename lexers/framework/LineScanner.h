// The one loop of the line-oriented colourisers and folders: each line of a
// run of lines is handed whole to the colouriser, which styles it or gives it
// a fold level or line state from its own bytes and what it carries from the
// lines before. A colouriser whose last lines wait on a later one (an
// indentation folder looking for the next line with text) is handed the
// lines after the run, one at a time, for as long as it asks.
//
// A colouriser derives from LineScanner<Itself> and provides
//     void ScanLine();   // the line `line`, its bytes [lineStart, nextLineStart)
// and, when lines after the run may decide the run's last ones,
//     bool WantsNextLine() const;  // after the run: whether to go on
#pragma once

#include "document/basics/Positions.h"
#include "document/lexing/LexerDocument.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

// The shared per-line loop of a line-oriented colouriser (see above).
template <typename Derived>
class LineScanner {
public:
    LineScanner(const LineScanner &) = delete;
    LineScanner &operator=(const LineScanner &) = delete;

    void Run() {
        Derived &derived = static_cast<Derived &>(*this);
        const Line documentLast = document.LineOfPosition(accessor.Length());
        for (; line <= lastLine || (line <= documentLast && derived.WantsNextLine()); line++) {
            if constexpr (Derived::ReadsLinePositions) {
                lineStart = nextLineStart;
                nextLineStart = accessor.StartOfLine(line + 1);
            }
            derived.ScanLine();
        }
    }

    // A colouriser that reads its lines by number only (an indentation
    // folder) sets it false: the loop then looks up no line positions.
    static constexpr bool ReadsLinePositions = true;

    // Nothing after the run unless the colouriser asks for it.
    bool WantsNextLine() const noexcept { return false; }

protected:
    // The lines firstLine to lastLine_ (none when lastLine_ is before it).
    LineScanner(TextAccessor &accessor_, Line firstLine, Line lastLine_)
        : accessor(accessor_), document(accessor_.Document()), line(firstLine), lastLine(lastLine_),
          nextLineStart(accessor_.StartOfLine(firstLine)) {}

    // The last line that starts before the end of a range: the run of a
    // colouriser that styles every line it begins.
    static Line LastLineStartingBefore(LexerDocument &document, Position end) {
        return end > 0 ? document.LineOfPosition(end - 1) : -1;
    }

    TextAccessor &accessor;
    LexerDocument &document;
    Line line;     // the line being scanned
    Line lastLine; // the run's last line
    Position lineStart = 0;
    Position nextLineStart = 0;
};

} // namespace Tessera::Internal
