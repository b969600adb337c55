/*
 * Runs the selected text as a script and puts the result into the document right after the
 * selection, or shows the error in a tip at the place it occurred. ScriptTextFor builds the text
 * for the engine and reports how many lines it put in front. ErrorPosition needs that count to
 * lead an error back to the document. The document changes only in the last step, after evaluation
 * and conversion have succeeded.
 */
#include "commands/script/ScriptEvaluation.h"

#include "commands/ViewQueries.h"
#include "commands/shell/CallTips.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "platform/ScriptEvaluator.h"

#include <algorithm>
#include <new>

namespace Korvelin::Commands {

namespace {

using namespace Tessera;
using Tessera::Platform::ScriptError;
using Tessera::Platform::ScriptOutcome;

// The single line break here is what the line offset of 1 in ScriptTextFor stands for; the two
// must change together.
constexpr std::u16string_view MathWrapperStart = u"with(Math){\n";
constexpr std::u16string_view MathWrapperEnd = u"}";

// The document position of an error: its line counted from the selection's
// first line (lines of the wrapper before it count as that line), its column
// as the units of that line's text converted to the document's bytes.
std::intptr_t ErrorPosition(ComponentCaller &view, int codePage, const ScriptError &error, long lineOffset) {
    const std::intptr_t selectionStart = Ecm::GetSelectionStart(view);
    if (error.line < lineOffset)
        return selectionStart;
    std::intptr_t anchor = selectionStart;
    if (error.line > lineOffset)
        anchor = LineStart(view, LineOfPosition(view, selectionStart) + (error.line - lineOffset));
    const std::intptr_t lineEnd = Ecm::GetLineEndPosition(view, LineOfPosition(view, anchor));
    const std::u16string line = DocumentTextToUtf16(codePage, TextRangeBytes(view, anchor, std::max(anchor, lineEnd)));
    // A column past the line's end is held at the end, so the tip stays on the line.
    const auto units = static_cast<std::size_t>(std::clamp<long>(error.column, 0, static_cast<long>(line.size())));
    // Columns count UTF-16 units but positions count bytes: in a UTF-8 document one "é" before the
    // error moves it by two.
    return anchor +
           static_cast<std::intptr_t>(Utf16ToDocumentText(codePage, std::u16string_view(line).substr(0, units)).size());
}

void InsertAfterSelection(ComponentCaller &view, const std::string &text) {
    // The end is read before the insertion; afterwards exactly the new text is selected.
    const std::intptr_t end = Ecm::GetSelectionEnd(view);
    Ecm::InsertText(view, end, text.c_str());
    Ecm::SetSel(view, end, end + static_cast<std::intptr_t>(text.size()));
}

} // namespace

ScriptText ScriptTextFor(ScriptCommand command, std::u16string_view selection) {
    if (command == ScriptCommand::EvaluateExpression)
        return {std::u16string(selection), 0};
    std::u16string text;
    text.reserve(MathWrapperStart.size() + selection.size() + MathWrapperEnd.size());
    text.append(MathWrapperStart).append(selection).append(MathWrapperEnd);
    return {std::move(text), 1};
}

void EvaluateSelectionAsScript(CommandShell &shell, Tessera::Platform::ScriptEvaluator &engine, ScriptCommand command) {
    ComponentCaller &view = shell.view;
    if (Ecm::GetSelectionStart(view) >= Ecm::GetSelectionEnd(view))
        return;
    // Refused before any text is read.
    if (Ecm::IsRectangularSelection(view)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return;
    }
    try {
        const int codePage = CodePageOf(view).codePage;
        const std::u16string selection = DocumentTextToUtf16(codePage, SelectedBytes(view));
        if (selection.empty())
            return;
        const ScriptText script = ScriptTextFor(command, selection);
        const ScriptOutcome outcome = engine.EvaluateExpression(script.text);
        if (outcome.kind == ScriptOutcome::Kind::Error) {
            // An error without a description has nothing to show, so the command ends silently.
            if (outcome.error.description.empty())
                return;
            const std::string description = Utf16ToDocumentText(codePage, outcome.error.description);
            const std::intptr_t where = ErrorPosition(view, codePage, outcome.error, script.lineOffset);
            shell.callTips.ShowTextTip(TipBelow(where), description);
            return;
        }
        if (outcome.kind != ScriptOutcome::Kind::Value || outcome.value.empty())
            return;
        // The blank keeps the result apart from its source: "1+2" becomes "1+2 3", with " 3"
        // selected.
        const std::string inserted = Utf16ToDocumentText(codePage, u" " + outcome.value);
        if (!inserted.empty())
            InsertAfterSelection(view, inserted);
    } catch (const std::bad_alloc &) {
        // Nothing was changed: the text goes in only once it is complete.
    }
}

} // namespace Korvelin::Commands
