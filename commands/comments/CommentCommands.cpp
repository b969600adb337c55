/*
 * Toggles line and block comments around the selection and inserts a script's first line. The
 * scheme, the line state and, in web pages, the language at the selection decide which markers
 * apply. When a scheme lacks the kind of comment asked for, the line and block commands hand over
 * to each other, at most once. The block command first tries to remove a comment around the
 * selection and encloses the selection only if that fails. Edits made of several steps run in an
 * undo group, so that one undo takes them back.
 */
#include "commands/comments/CommentCommands.h"

#include "base/text/AsciiWidening.h"
#include "commands/ViewQueries.h"
#include "commands/comments/CommentSyntax.h"
#include "commands/lines/LineEdits.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "commands/text/EncloseSelection.h"
#include "commands/typing/AutoInsert.h"
#include "document/text/CaseInsensitive.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// Bounds how much of a line is read to compare it with a marker, so very long lines cost no more
// than short ones.
constexpr std::intptr_t MaxMarkerBytes = 31;
constexpr std::intptr_t MaxCommentColumn = 1023;
constexpr int LinesSelectionMode = 2;
// The trailing blank lets an interpreter's name be appended directly. The bare text also serves
// later as the sign that no interpreter was found.
constexpr std::string_view EnvShebang = "#!/usr/bin/env ";

std::intptr_t IndentPosition(ComponentCaller &view, std::intptr_t line) {
    return Ecm::GetLineIndentPosition(view, line);
}

// Where the language of a web page's text the command changes is read. A
// command on whole lines reads the first of its lines that holds more than
// blanks, at that text: the caret may stand on a line the selection only
// reaches at its start, which the command leaves out. A block comment around
// the selection reads where its opening text goes.
std::intptr_t SyntaxPosition(ComponentCaller &view, bool wholeLines) {
    const SelectionEnds selection = ReadSelection(view);
    if (!wholeLines)
        return selection.start;
    const std::intptr_t last = LastCoveredLine(view, selection);
    for (std::intptr_t line = selection.firstLine; line <= last; line++) {
        const std::intptr_t indent = IndentPosition(view, line);
        // On a blank line the indentation reaches the line's end, so there is no text whose style
        // could tell the language.
        if (indent != LineEnd(view, line))
            return indent;
    }
    return selection.start;
}

CommentSituation SituationOf(CommandShell &shell, const SchemeFacts &scheme, bool wholeLines) {
    ComponentCaller &view = shell.view;
    CommentSituation situation;
    situation.asmLineCommentChar = shell.settings.Number(u"AsmLineCommentChar");
    // The line state comes from the line where the selection starts, even when the embedded
    // language below is read from a later line.
    situation.lineState = Ecm::GetLineState(view, LineOfPosition(view, Ecm::GetSelectionStart(view)));
    if (IsWebScheme(scheme.stringId))
        situation.embedded = GetEmbeddedLanguageAt(view, SyntaxPosition(view, wholeLines));
    return situation;
}

void Insert(ComponentCaller &view, std::intptr_t position, const std::string &text) {
    Ecm::InsertText(view, position, text.c_str());
}

// Where a comment run holding `position` ends (the first position after it
// that is not a comment style) and starts.
std::intptr_t CommentRunEnd(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t position) {
    const std::intptr_t length = Ecm::GetLength(view);
    while (position < length && scheme.commentStyles[static_cast<std::size_t>(Ecm::GetStyleAt(view, position))])
        position++;
    return position;
}

std::intptr_t CommentRunStart(ComponentCaller &view, const SchemeFacts &scheme, std::intptr_t position) {
    while (position > 0 && scheme.commentStyles[static_cast<std::size_t>(Ecm::GetStyleAt(view, position - 1))])
        position--;
    return position;
}

bool Find(ComponentCaller &view, std::string_view text, std::intptr_t from, std::intptr_t to, std::intptr_t &start,
          std::intptr_t &end) {
    // The request holds a plain pointer, so the text is copied to get a terminated string that
    // lives until the call returns.
    const std::string pattern(text);
    FindTextRecord request{from, to, pattern.c_str(), static_cast<std::intptr_t>(pattern.size()), 0, 0};
    if (Ecm::FindTextRequest(view, 0, &request) < 0)
        return false;
    start = request.foundStart;
    end = request.foundEnd;
    return true;
}

// Removes an existing block comment around the selection; false when there is none.
bool RemoveBlockComment(ComponentCaller &view, const SchemeFacts &scheme, const BlockCommentPair &pair) {
    const std::intptr_t s = Ecm::GetSelectionStart(view);
    if (!scheme.commentStyles[static_cast<std::size_t>(Ecm::GetStyleAt(view, s))])
        return false;
    const std::intptr_t e = Ecm::GetSelectionEnd(view);
    const std::intptr_t b = CommentRunEnd(view, scheme, s);
    // The selection reaches beyond the comment run it starts in, so it is not inside one comment.
    if (b < e)
        return false;
    const std::intptr_t a = CommentRunStart(view, scheme, s);
    std::intptr_t closeStart = 0;
    std::intptr_t closeEnd = 0;
    std::intptr_t openStart = 0;
    std::intptr_t openEnd = 0;
    if (!Find(view, pair.closing, s, b, closeStart, closeEnd) || !Find(view, pair.opening, e, a, openStart, openEnd) ||
        closeStart < openEnd)
        return false;
    if (pair.ownLines) {
        const std::intptr_t openLine = LineOfPosition(view, openStart);
        const std::intptr_t closeLine = LineOfPosition(view, closeStart);
        // Whole lines are deleted below, so both markers must be the first text on their lines,
        // and the lines must differ.
        if (openLine == closeLine || IndentPosition(view, openLine) != openStart ||
            IndentPosition(view, closeLine) != closeStart)
            return false;
        Ecm::BeginUndoGroup(view);
        // The closing line goes first; deleting it leaves the line number and positions of the
        // opening line valid.
        const std::intptr_t closeLineStart = LineStart(view, closeLine);
        Ecm::DeleteRange(view, closeLineStart, LineStart(view, closeLine + 1) - closeLineStart);
        const std::intptr_t openLineStart = LineStart(view, openLine);
        Ecm::DeleteRange(view, openLineStart, LineStart(view, openLine + 1) - openLineStart);
        Ecm::EndUndoGroup(view);
        return true;
    }
    Ecm::BeginUndoGroup(view);
    Ecm::DeleteRange(view, closeStart, closeEnd - closeStart);
    Ecm::DeleteRange(view, openStart, openEnd - openStart);
    Ecm::EndUndoGroup(view);
    return true;
}

} // namespace

void ToggleLineComment(CommandShell &shell, const SchemeFacts &scheme, bool fallback) {
    const std::string_view marker = LineCommentMarker(scheme, SituationOf(shell, scheme, true));
    if (marker.empty()) {
        // The fallback flag stops the two commands from calling each other forever when a scheme
        // has neither kind of comment.
        if (!fallback)
            ToggleBlockComment(shell, scheme, true);
        return;
    }
    // Checked only once a line marker is known, so a scheme with block comments alone does not get
    // this warning here.
    if (Ecm::IsRectangularSelection(shell.view)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return;
    }
    ToggleLineCommentMarker(shell, scheme, marker,
                            (shell.settings.Number(u"AutoInsertMask") & BlankAfterCommentMarker) != 0);
}

void ToggleBlockComment(CommandShell &shell, const SchemeFacts &scheme, bool fallback) {
    // In the line command's stead the block comment takes that command's lines.
    const BlockCommentPair pair = BlockComment(scheme, SituationOf(shell, scheme, fallback));
    if (pair.opening.empty()) {
        if (!fallback)
            ToggleLineComment(shell, scheme, true);
        return;
    }
    // Removal comes first, which is what makes the command a toggle: a selection inside a matching
    // comment loses it instead of being enclosed again.
    if (RemoveBlockComment(shell.view, scheme, pair))
        return;
    if (pair.ownLines) {
        EncloseSelectionOnOwnLines(shell, pair.opening, pair.closing);
        return;
    }
    if (fallback) {
        // The lines the line comment would take: a selection that ends at the
        // start of a line leaves that line out.
        ComponentCaller &view = shell.view;
        const SelectionEnds selection = ReadSelection(view);
        const std::intptr_t last = LastCoveredLine(view, selection);
        if (last != selection.lastLine) {
            const std::intptr_t end = LineEnd(view, last);
            // The second argument is where the caret goes, so a selection made upwards keeps its
            // caret at the start.
            if (selection.caretFirst)
                Ecm::SetSel(view, end, selection.start);
            else
                Ecm::SetSel(view, selection.start, end);
        }
        Ecm::SetSelectionMode(view, LinesSelectionMode);
    }
    EncloseSelection(shell, Internal::FromAscii(pair.opening), Internal::FromAscii(pair.closing));
}

// Works in two passes: the first finds the column for the markers, the second edits line by line.
// The first covered line decides between commenting and uncommenting, and the rest follow it. The
// number of lines does not change, so the line numbers taken at the start stay valid throughout.
void ToggleLineCommentMarker(CommandShell &shell, const SchemeFacts &scheme, std::string_view marker, bool blankAfter) {
    ComponentCaller &view = shell.view;
    Ecm::SetCursor(view, ECCURSOR_WAIT);
    const SelectionEnds selection = ReadSelection(view);
    const std::intptr_t s = selection.start;
    const std::intptr_t e = selection.end;
    const bool caretAtStart = selection.caret == s;

    // A marker with its own blank matches only when a blank or the line end follows it.
    const bool ownBlank = !marker.empty() && marker.back() == ' ';
    // The blank is cut off for comparing, so that a marker standing alone at the end of a line is
    // still recognised.
    const std::string m(ownBlank ? marker.substr(0, marker.size() - 1) : marker);
    const bool writeBlank = ownBlank || blankAfter;
    const auto k = static_cast<std::intptr_t>(m.size());

    const std::intptr_t first = selection.firstLine;
    const std::intptr_t last = LastCoveredLine(view, selection);

    std::intptr_t column = -1;
    for (std::intptr_t line = first; line <= last; line++) {
        const std::intptr_t indent = IndentPosition(view, line);
        // Blank lines are skipped, or an empty line between indented ones would pull the column to
        // 0. Lines indented by 8 and 4 give 4. The starting value limits the column so that the
        // marker still ends within the maximum.
        if (indent != LineEnd(view, line))
            column = std::min(column < 0 ? MaxCommentColumn - k : column, Ecm::GetColumn(view, indent, -1));
    }
    // The column is still -1 when all the lines are blank.
    column = std::max<std::intptr_t>(column, 0);
    // When flat, empty lines get the bare marker without indentation before it.
    const bool flat = column == 0 || first == last;

    enum class Mode {
        Undecided,
        Comment,
        Uncomment
    } mode = Mode::Undecided;
    const std::string markerWithBlank = m + (writeBlank ? " " : "");
    Ecm::BeginUndoGroup(view);
    for (std::intptr_t line = first; line <= last; line++) {
        const std::intptr_t i = IndentPosition(view, line);
        const std::intptr_t end = LineEnd(view, line);
        const std::string head = TextRangeBytes(view, i, std::min(end, i + MaxMarkerBytes));
        bool matches = static_cast<std::intptr_t>(head.size()) >= k && Internal::StartsWithIgnoringCase(head, m);
        if (matches && ownBlank) {
            const auto after =
                static_cast<unsigned char>(static_cast<std::size_t>(k) < head.size() ? head[m.size()] : 0);
            // The end of the line counts as 0 and so passes as a blank. For "@rem " the text
            // "@remark" does not match, while "@rem" alone does.
            matches = after <= ' ';
        }
        const std::intptr_t atColumn = Ecm::FindColumn(view, line, column);
        if (matches && mode == Mode::Comment) {
            // While commenting, a line that already holds the marker deeper than the common column
            // gets a second one, so that uncommenting later brings its own comment back. One whose
            // marker is at the column stays as it is.
            if (atColumn != i)
                Insert(view, atColumn, markerWithBlank);
        } else if (matches) {
            mode = Mode::Uncomment;
            std::intptr_t removed = k;
            // Takes away the blank only if commenting would write one, and only a single one, so
            // further indentation of the text survives.
            if (writeBlank && i + k < end && Ecm::GetCharAt(view, i + k) == ' ')
                removed++;
            std::intptr_t from = i;
            // Nothing follows the marker, so the indentation before it goes too. This undoes the
            // padding that commenting gives to empty lines.
            if (i + removed >= end)
                from = LineStart(view, line);
            Ecm::DeleteRange(view, from, i + removed - from);
        } else if (mode != Mode::Uncomment) {
            mode = Mode::Comment;
            // An empty line has no text at the column, so the indentation is written along with
            // the marker. Column 6 with a tab width of 4 gives one tab and two blanks. The tab
            // width is kept at 1 or more for the division.
            if (end == i && !flat) {
                const int tabWidth = std::max(scheme.tabWidth, 1);
                std::string indentation;
                if (scheme.tabsAsSpaces)
                    indentation.assign(static_cast<std::size_t>(column), ' ');
                else
                    indentation = std::string(static_cast<std::size_t>(column / tabWidth), '\t') +
                                  std::string(static_cast<std::size_t>(column % tabWidth), ' ');
                Insert(view, atColumn, indentation + m);
            } else {
                // At the end of a line the marker goes in without its blank, which would otherwise
                // be left trailing.
                Insert(view, atColumn, atColumn != end ? markerWithBlank : m);
            }
        }
    }
    Ecm::EndUndoGroup(view);
    if (s != e) {
        // The edits shift the old positions, so the selection is set anew over the whole lines,
        // with the caret on the side where it was. A plain caret is left to the view.
        const std::intptr_t from = LineStart(view, first);
        const std::intptr_t to = LineStart(view, last + 1);
        if (caretAtStart)
            Ecm::SetSel(view, to, from);
        else
            Ecm::SetSel(view, from, to);
    }
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
}

void EncloseSelectionOnOwnLines(CommandShell &shell, std::string_view opening, std::string_view closing) {
    ComponentCaller &view = shell.view;
    const std::string_view eol = LineEndOf(view);
    const auto atLineStart = [&](std::intptr_t position) {
        return position == LineStart(view, LineOfPosition(view, position));
    };
    // A line break is added in front only where the selection's edge is inside a line. Starting
    // mid-line, "@ignore" gets a break before and after it; at a line start only the one after.
    std::string before = atLineStart(Ecm::GetSelectionStart(view)) ? "" : std::string(eol);
    before += std::string(opening) + std::string(eol);
    std::string after = atLineStart(Ecm::GetSelectionEnd(view)) ? "" : std::string(eol);
    after += std::string(closing) + std::string(eol);
    EncloseSelection(shell, Internal::FromAscii(before), Internal::FromAscii(after));
}

void InsertShebangLine(ComponentCaller &view, const SchemeFacts &scheme) {
    struct Interpreter {
        int scheme;
        std::string_view name;
    };
    static constexpr Interpreter Interpreters[] = {
        {SchemeId::JavaScript, "node"},      {SchemeId::GroovyScript, "groovy"}, {SchemeId::ScalaScript, "scala"},
        {SchemeId::ErlangSource, "escript"}, {SchemeId::PHPScript, "php"},       {SchemeId::PerlScript, "perl"},
        {SchemeId::PythonScript, "python3"}, {SchemeId::RubyScript, "ruby"},     {SchemeId::LuaScript, "lua"},
        {SchemeId::TclScript, "wish"},       {SchemeId::AwkScript, "awk"},       {SchemeId::RCode, "Rscript"},
    };
    std::string text(EnvShebang);
    if (scheme.stringId == SchemeId::ShellScript) {
        if (scheme.subSchemeCommand == SubScheme::CShell)
            text = "#!/bin/csh";
        else if (scheme.subSchemeCommand == SubScheme::M4)
            text += "m4";
        else
            text = "#!/bin/bash";
    }
    // The shell scheme is not in the table, so the text chosen for it above passes through
    // unchanged.
    for (const Interpreter &interpreter : Interpreters) {
        if (interpreter.scheme == scheme.stringId)
            text += interpreter.name;
    }
    // The line is ended only at the top of the document and only when it is complete. For a scheme
    // without a known interpreter the bare prefix stays open, with the caret behind it.
    if (Ecm::GetCurrentPos(view) == 0 && text != EnvShebang)
        text += LineEndOf(view);
    Ecm::ReplaceSel(view, text.c_str());
}

} // namespace Korvelin::Commands
