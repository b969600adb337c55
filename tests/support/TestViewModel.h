// A small editor model for the view's tests and benchmarks: one document, its
// representations, display lines with per-line heights (sub-lines, hidden
// folded lines), a selection list and the flags painting reads.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "view/ViewModel.h"
#include "view/layout/CharRepresentations.h"
#include "view/layout/LaidOutLine.h"

namespace Tessera::Internal::Testing {

// Answers the view's queries from public fields that a test sets directly, and works out display
// lines from per-line heights. ResetHeights sizes the line state to the document, and SetHeight
// keeps heights and tree in step, which is why Fold and SetWrappedLineCount go through it. Prefix
// turns a document line into its first display line, and DocumentLineAt descends the same tree the
// other way. The line state does not follow edits, so ResetHeights must run again once the line
// count changes; that also undoes folds and wrapping. The document is held by reference and must
// outlive the model.
class TestViewModel : public ViewModel {
public:
    explicit TestViewModel(TextDocument &document_) : document(document_) {
        representations.SetDefaults(document.CodePage());
        ResetHeights();
    }

    TextDocument &Document() override { return document; }
    const CharRepresentations &Representations() const override { return representations; }

    // Display lines: a Fenwick tree over per-line heights (0 for a hidden line).
    void ResetHeights() {
        const std::size_t lines = static_cast<std::size_t>(document.LineCount());
        heights.assign(lines, 1);
        tree.assign(lines + 1, 0);
        // One pass is enough because a node's children have smaller indexes, so tree[i] is
        // complete when it is handed to its parent. Four lines give 1, 2, 1, 4 in nodes 1 to 4.
        for (std::size_t i = 1; i <= lines; i++) {
            tree[i] += 1;
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= lines)
                tree[parent] += tree[i];
        }
        expanded.assign(lines, true);
    }
    void SetHeight(Line line, int height) {
        const int delta = height - heights[static_cast<std::size_t>(line)];
        heights[static_cast<std::size_t>(line)] = height;
        for (std::size_t i = static_cast<std::size_t>(line) + 1; i < tree.size(); i += i & (~i + 1))
            tree[i] += delta;
    }
    int Height(Line line) const { return heights[static_cast<std::size_t>(line)]; }
    // Collapses a header: the lines after it up to last are hidden.
    void Fold(Line header, Line last) {
        expanded[static_cast<std::size_t>(header)] = false;
        for (Line l = header + 1; l <= last; l++)
            SetHeight(l, 0);
    }

    Line DisplayLineCount() const override { return Prefix(static_cast<Line>(heights.size())); }
    Line FirstDisplayLineOf(Line line) const override {
        return Prefix(std::min<Line>(line, static_cast<Line>(heights.size())));
    }
    Line LastDisplayLineOf(Line line) const override {
        // A hidden line has height 0; without the floor of 1 its last display line would come
        // before its first.
        return FirstDisplayLineOf(line) + std::max(1, Height(line)) - 1;
    }
    Line DocumentLineAt(Line displayLine) const override {
        if (displayLine < 0)
            return 0;
        // The first line whose prefix plus height passes the display line.
        std::size_t position = 0;
        Line remaining = displayLine;
        std::size_t step = 1;
        while (step * 2 < tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (position + step < tree.size() && tree[position + step] <= remaining) {
                position += step;
                remaining -= tree[position];
            }
        }
        return std::min<Line>(static_cast<Line>(position), document.LineCount());
    }
    bool IsExpanded(Line line) const override { return expanded[static_cast<std::size_t>(line)]; }
    void SetWrappedLineCount(Line line, int subLines, int) override {
        // A folded line stays hidden when its wrapping is reported. Otherwise three sub-lines and
        // two annotation lines make a height of 5; a line absent from the map adds 0.
        if (Height(line) > 0)
            SetHeight(line, subLines + annotationLines[line]);
    }

    Line TopDisplayLine() const override { return topLine; }
    int VisibleLineCount() const override { return visibleLines; }
    int HorizontalOffset() const override { return xOffset; }
    int WrapWidth() const override { return wrapWidth; }

    int SelectionCount() const override { return static_cast<int>(selections.size()); }
    ViewSelectionRange SelectionRange(int index) const override {
        selectionReads++;
        return selections[static_cast<std::size_t>(index)];
    }
    // With runsKnown, the shortest run that holds every selection reaching
    // into the stretch (none: an empty run), as a model that knows the
    // order of its selections gives; else every selection.
    SelectionIndexSpan SelectionsMeeting(Position start, Position end) const override {
        if (!runsKnown)
            return ViewModel::SelectionsMeeting(start, end);
        // The run starts inside out so that the first hit sets both ends. When selections 0 and 2
        // meet the stretch, the run is 0 to 3 and takes in selection 1 too. Reading the vector
        // directly keeps this search out of selectionReads.
        SelectionIndexSpan run{SelectionCount(), 0};
        for (int i = 0; i < SelectionCount(); i++) {
            const ViewSelectionRange &range = selections[static_cast<std::size_t>(i)];
            if (range.Start().position <= end && range.End().position >= start)
                run = {std::min(run.first, i), i + 1};
        }
        return run.first < run.last ? run : SelectionIndexSpan{};
    }
    int MainSelectionIndex() const override { return mainIndex; }
    ViewPosition DragCaret() const override { return dragCaret; }
    const char *TextAfterFold(Line line, bool) override {
        return !IsExpanded(line) && !foldText.empty() ? foldText.c_str() : nullptr;
    }
    int FoldDisplayTextStyle() const override { return foldTextStyle; }
    Position BracePosition(int index) const override { return braces[index]; }
    int BraceMatchStyle() const override { return braceStyle; }
    bool IdleTimerExpired() const override { return budgetExpired; }
    int Processors() const override { return processors; }

    void Select(Position anchor, Position caret) { selections = {{{caret, 0}, {anchor, 0}}}; }

    TextDocument &document;
    CharRepresentations representations;
    std::vector<ViewSelectionRange> selections{{{0, 0}, {0, 0}}};
    int mainIndex = 0;
    bool runsKnown = false;
    // Selections read one by one (SelectionRange) since the model was made.
    mutable long long selectionReads = 0;
    ViewPosition dragCaret;
    int wrapWidth = noWrapWidth;
    Line topLine = 0;
    int visibleLines = 60;
    int xOffset = 0;
    std::string foldText;
    int foldTextStyle = 0;
    Position braces[2] = {InvalidPosition, InvalidPosition};
    int braceStyle = 34;
    bool budgetExpired = false;
    int processors = 1;
    // Added to a line's height when SetWrappedLineCount next runs for it; changing the map alone
    // moves no display line.
    std::map<Line, int> annotationLines;

private:
    Line Prefix(Line count) const {
        Line sum = 0;
        for (std::size_t i = static_cast<std::size_t>(count); i > 0; i -= i & (~i + 1))
            sum += tree[i];
        return sum;
    }
    std::vector<int> heights;
    std::vector<Line> tree;
    std::vector<bool> expanded;
};

} // namespace Tessera::Internal::Testing
