#include "commands/lines/LineRewrites.h"

#include "commands/lines/LineEdits.h"
#include "commands/lines/WhitespaceRewrites.h"
#include "commands/text/DocumentText.h"
#include "commands/text/ReplaceRangeAndSelect.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <new>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// From the start of the selection's first line to the selection's end.
struct RewriteRange {
    std::intptr_t start = 0;
    std::intptr_t end = 0;
};

RewriteRange FromFirstLineStart(ComponentCaller &view) {
    const std::intptr_t start = Ecm::GetSelectionStart(view);
    return {LineStart(view, LineOfPosition(view, start)), Ecm::GetSelectionEnd(view)};
}

// The rewrite of the range's text as UTF-16, put back in the code page. Text
// the code page cannot carry there and back unchanged is left alone. A
// failed allocation ends the command before anything changed.
template <typename Rewrite>
void RewriteAsUtf16(ComponentCaller &view, const RewriteRange &range, Rewrite rewrite) {
    try {
        const int codePage = CodePageOf(view).codePage;
        const std::string bytes = TextRangeBytes(view, range.start, range.end);
        const std::u16string units = DocumentTextToUtf16(codePage, bytes);
        if (Utf16ToDocumentText(codePage, units) != bytes)
            return;
        const std::optional<std::u16string> rewritten = rewrite(units);
        if (rewritten)
            ReplaceRangeAndSelect(view, range.start, range.end, Utf16ToDocumentText(codePage, *rewritten));
    } catch (const std::bad_alloc &) {
    }
}

template <typename Rewrite>
void RewriteBytes(ComponentCaller &view, const RewriteRange &range, Rewrite rewrite) {
    try {
        const std::optional<std::string> rewritten = rewrite(TextRangeBytes(view, range.start, range.end));
        if (rewritten)
            ReplaceRangeAndSelect(view, range.start, range.end, *rewritten);
    } catch (const std::bad_alloc &) {
    }
}

} // namespace

void CompressWhitespace(ComponentCaller &view) {
    const std::intptr_t length = Ecm::GetTextLength(view);
    RewriteRange range{Ecm::GetSelectionStart(view), Ecm::GetSelectionEnd(view)};
    if (range.start == range.end)
        range = {0, length};
    // The document's ends count as line breaks.
    const char before = range.start == 0 ? '\n' : static_cast<char>(Ecm::GetCharAt(view, range.start - 1));
    const char after = range.end >= length ? '\n' : static_cast<char>(Ecm::GetCharAt(view, range.end));
    // Read where the document keeps the text and written where it will keep
    // the result: the old bytes go to the undo history as they lie when they
    // are many, the new ones are read back from the text when undone.
    struct Ends {
        char before;
        char after;
    } ends{before, after};
    const TargetRewriteRecord rewrite{
        .rewrite = [](void *context, const char *text, std::intptr_t length, char *out) -> std::intptr_t {
            const auto *around = static_cast<const Ends *>(context);
            const std::optional<std::size_t> written = CompressWhitespaceInto(
                std::string_view(text, static_cast<std::size_t>(length)), around->before, around->after, out);
            return written ? static_cast<std::intptr_t>(*written) : -1;
        },
        .context = &ends};
    try {
        RewriteRangeAndSelect(view, range.start, range.end, range.end - range.start, rewrite);
    } catch (const std::bad_alloc &) {
    }
}

void UntabifyLines(ComponentCaller &view, int tabWidth, bool indentOnly) {
    const int width = std::max(tabWidth, 1);
    RewriteAsUtf16(view, FromFirstLineStart(view),
                   [&](const std::u16string &text) { return UntabifyText(text, width, indentOnly); });
}

void TabifyLines(ComponentCaller &view, int tabWidth, bool indentOnly) {
    const int width = std::max(tabWidth, 1);
    RewriteAsUtf16(view, FromFirstLineStart(view),
                   [&](const std::u16string &text) { return TabifyText(text, width, indentOnly); });
}

void WrapLinesAtColumn(ComponentCaller &view, int column) {
    const std::string_view lineEnd = LineEndOf(view);
    const std::u16string wideLineEnd(lineEnd.begin(), lineEnd.end());
    RewriteAsUtf16(view, FromFirstLineStart(view),
                   [&](const std::u16string &text) { return WrapTextAtColumn(text, column, wideLineEnd); });
}

void JoinParagraphs(ComponentCaller &view) {
    const std::string_view lineEnd = LineEndOf(view);
    RewriteBytes(view, FromFirstLineStart(view),
                 [&](const std::string &text) { return JoinParagraphText(text, lineEnd); });
}

} // namespace Korvelin::Commands
