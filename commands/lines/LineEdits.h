// What the line commands share: one undo group held for a scope, the range
// of lines a selection covers, and the small edits they make through the
// target.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/ViewQueries.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

// An undo group open for the life of the object (nothing when not asked).
class UndoGroupScope {
public:
    explicit UndoGroupScope(ComponentCaller &view, bool open = true) : view(view), open(open) {
        if (open)
            Tessera::Ecm::BeginUndoGroup(view);
    }
    ~UndoGroupScope() {
        if (open)
            Tessera::Ecm::EndUndoGroup(view);
    }
    UndoGroupScope(const UndoGroupScope &) = delete;
    UndoGroupScope &operator=(const UndoGroupScope &) = delete;

private:
    ComponentCaller &view;
    bool open;
};

// The main selection as its two ends and their lines.
struct SelectionEnds {
    std::intptr_t caret = 0;
    std::intptr_t anchor = 0;
    std::intptr_t start = 0; // the smaller end
    std::intptr_t end = 0;
    std::intptr_t firstLine = 0;
    std::intptr_t lastLine = 0;
    bool caretFirst = false; // the caret is before the anchor
    bool Empty() const { return start == end; }
    bool OneLine() const { return firstLine == lastLine; }
};
SelectionEnds ReadSelection(ComponentCaller &view);

// The last line a stream selection works on: the selection's last line, or
// the one before it when the selection ends at its very start (and spans lines).
std::intptr_t LastCoveredLine(ComponentCaller &view, const SelectionEnds &selection);

// The end of a line's text, before its line end.
inline std::intptr_t LineEnd(ComponentCaller &view, std::intptr_t line) {
    return Tessera::Ecm::GetLineEndPosition(view, line);
}
inline std::intptr_t LineCount(ComponentCaller &view) {
    return Tessera::Ecm::GetLineCount(view);
}
inline std::intptr_t ColumnOf(ComponentCaller &view, std::intptr_t position) {
    return Tessera::Ecm::GetColumn(view, position);
}
// A line holding nothing but spaces and tabs (or nothing).
inline bool IsBlankLine(ComponentCaller &view, std::intptr_t line) {
    return Tessera::Ecm::GetLineIndentPosition(view, line) >= LineEnd(view, line);
}

// Replaces bytes [start, end) through the target; the new text's length.
std::intptr_t ReplaceBytes(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view bytes);
// The same for a caller that knows the bytes differ from the range's.
std::intptr_t ReplaceChangedBytes(ComponentCaller &view, std::intptr_t start, std::intptr_t end,
                                  std::string_view bytes);

// Selects start..end with the caret on the side where it was.
void SelectKeepingSide(ComponentCaller &view, std::intptr_t start, std::intptr_t end, bool caretFirst);

} // namespace Korvelin::Commands
