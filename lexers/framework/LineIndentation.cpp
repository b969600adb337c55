/*
 * Sums the columns of a line's leading blanks until another byte, the text end or the field's
 * limit stops it.
 */
#include "lexers/framework/LineIndentation.h"

#include "document/text/TabStops.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

int LeadingIndentation(const TextAccessor &accessor, Position lineStart, int tabColumns) {
    int columns = 0;
    const Position length = accessor.Length();
    for (Position p = lineStart; p < length; p++) {
        const int ch = accessor.CharAt(p);
        if (ch == ' ')
            columns++;
        else if (ch == '\t')
            columns = ColumnAfterTab(columns, tabColumns);
        else if (ch != '\v' && ch != '\f')
            break;
        // One tab can carry the count past 32767, so the limit itself is returned, not the count.
        if (columns >= IndentationField.Largest())
            return IndentationField.Largest();
    }
    return columns;
}

} // namespace Tessera::Internal
