// Lines, columns and indentation of the document's text.
#include "document/TextDocument.h"

namespace Tessera::Internal {

Line TextDocument::LineOfPosition(Position position) {
    return storage.LineOfPosition(position);
}

Position TextDocument::StartOfLine(Line line) {
    return storage.StartOfLine(line);
}

Position TextDocument::EndOfLine(Line line) {
    return storage.EndOfLine(line);
}

Column TextDocument::LineIndentationColumns(Line line) {
    if (line < 0 || line >= storage.LineCount())
        return 0;
    Column columns = 0;
    const Position length = storage.Length();
    for (Position p = storage.StartOfLine(line); p < length; p++) {
        const char c = ByteAt(p);
        if (c == ' ')
            columns++;
        else if (c == '\t')
            columns = tabWidth * (columns / tabWidth + 1);
        else
            break;
    }
    return columns;
}

Position TextDocument::LineIndentEnd(Line line) {
    if (line < 0)
        return 0;
    Position p = storage.StartOfLine(line);
    const Position length = storage.Length();
    while (p < length && (ByteAt(p) == ' ' || ByteAt(p) == '\t'))
        p++;
    return p;
}

Column TextDocument::ColumnOfPosition(Position position, Line line) {
    const Position end = position < storage.Length() ? position : storage.Length();
    if (line < 0)
        line = storage.LineOfPosition(position);
    Position i = storage.StartOfLine(line);
    Column c = 0;
    while (i < end) {
        const unsigned char byte = UByteAt(i);
        if (byte == '\t') {
            c = tabWidth * (c / tabWidth + 1);
            i++;
        } else if (byte == '\r' || byte == '\n') {
            break;
        } else if (byte < 0x80) {
            c++;
            i++;
        } else {
            const Position next = NextCharacterPosition(i, 1);
            if (next > end)
                break;
            c++;
            i = next;
        }
    }
    return c;
}

} // namespace Tessera::Internal
