// Random edits of a document checked against a plain string: the text, the
// line starts, a copy rebuilt only from the change notices, undo and redo
// round trips, and markers that must move with their lines.
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/TextDocumentTestObserver.h"
#include "document/lines/MarkerData.h"

namespace {

using namespace Tessera::Internal;
using Tessera::Internal::Testing::TextOf;

// Rebuilds the text from the after-notices alone.
class ShadowObserver : public Testing::RecordingObserver {
public:
    // Must be set to the document's text before attaching, as only later notices are applied to
    // it.
    std::string shadow;
    // Once false it stays false. It records a notice that doesn't fit the shadow, and RunModel
    // checks it after the edit.
    bool consistent = true;
    void NotifyChanged(TextDocument *, ChangeNotice n, void *) override {
        if (n.flags & CHG_TEXT_INSERTED) {
            // Checked first because std::string::insert throws for a position past the end, and an
            // exception would leave through the document's notification code.
            if (n.position < 0 || n.position > static_cast<Position>(shadow.size()) || !n.text)
                consistent = false;
            else
                shadow.insert(static_cast<std::size_t>(n.position), n.text, static_cast<std::size_t>(n.length));
        } else if (n.flags & CHG_TEXT_DELETED) {
            if (n.position < 0 || n.position + n.length > static_cast<Position>(shadow.size()))
                consistent = false;
            else
                shadow.erase(static_cast<std::size_t>(n.position), static_cast<std::size_t>(n.length));
        }
    }
};

// A "\r" ends a line only when no "\n" follows, so "\r\n" counts once. For "a\r\nb\rc" the starts
// are 0, 3 and 5.
std::vector<Position> LineStartsOf(const std::string &text) {
    std::vector<Position> starts{0};
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            starts.push_back(static_cast<Position>(i + 1));
    }
    return starts;
}

// Applies 160 random edits to the document and compares it with the model string and the shadow
// after each one. The seed fixes the whole sequence, so a failure can be repeated from the trace.
void RunModel(int codePage, unsigned seed) {
    SCOPED_TRACE("code page " + std::to_string(codePage) + " seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Gives a number from 0 to n - 1, and 0 for n = 0, where the remainder would be undefined.
    auto below = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
    static const char *const pieces[] = {"a",    "b",   " ",        "\t",           "\n",       "\r",
                                         "\r\n", "xyz", "\xC3\xA9", "\xE2\x82\xAC", "\x88\x9F", "\xF0\x9F\x98\x80"};

    // Declared before the document and so destroyed after it. A failed ASSERT returns early and
    // skips the detach at the end, and the document must not be left with a dead observer.
    ShadowObserver observer;
    TextDocument document;
    document.SetCodePage(codePage);
    std::string model = "one\ntwo\r\nthree\rfour\n";
    document.InsertBytes(0, model.data(), static_cast<Position>(model.size()));
    // Makes the starting text the oldest state, so that undoing everything at the end comes back
    // to it.
    document.ClearUndoHistory();
    observer.shadow = model;
    document.AttachObserver(&observer, nullptr);
    const std::string initial = model;

    std::vector<int> handles;
    for (Line line = 0; line < document.LineCount(); line++)
        handles.push_back(document.Markers().AddMarker(line, static_cast<int>(line), document.LineCount()));
    // Turned off for the rest of the run once the text has been empty, since the handles are gone
    // for good.
    bool markersComplete = true;

    for (int op = 0; op < 160; op++) {
        const std::string before = model;
        // Of ten kinds, five insert, three remove, one undoes and one redoes, so the text tends to
        // grow.
        const unsigned kind = static_cast<unsigned>(below(10));
        if (kind < 5) {
            std::string text;
            for (std::size_t n = 1 + below(3); n > 0; n--)
                text += pieces[below(std::size(pieces))];
            if (below(60) == 0)
                text = std::string(1100 + below(200), '\n'); // large insertion path
            const std::size_t at = below(model.size() + 1);
            ASSERT_EQ(document.InsertBytes(static_cast<Position>(at), text.data(), static_cast<Position>(text.size())),
                      static_cast<Position>(text.size()));
            model.insert(at, text);
        } else if (kind < 8) {
            if (model.size() < 2)
                continue;
            // The removal ends at least one byte before the end. With 10 bytes and at = 8, the
            // length can only be 1. A removal therefore never empties the text.
            const std::size_t at = below(model.size() - 1);
            const std::size_t length = 1 + below(std::min<std::size_t>(model.size() - at - 1, 8));
            ASSERT_TRUE(document.RemoveRange(static_cast<Position>(at), static_cast<Position>(length)));
            model.erase(at, length);
        } else if (kind == 8) {
            const Position caret = document.UndoOneStep();
            // The model string has no history, so it is reloaded from the document. After an undo
            // the independent check is the shadow, built from notices alone.
            model = TextOf(document);
            // A negative caret means nothing was undone, which is accepted only when nothing is
            // left to undo.
            ASSERT_GE(caret, document.CanUndo() || caret >= 0 ? 0 : -1);
            ASSERT_LE(caret, document.Length());
            // Redo brings back exactly what was there.
            if (caret >= 0) {
                document.RedoOneStep();
                ASSERT_EQ(TextOf(document), before) << "op " << op;
                // Undone again to return to the state the model was loaded from.
                document.UndoOneStep();
            }
        } else {
            document.RedoOneStep();
            model = TextOf(document);
        }
        ASSERT_EQ(TextOf(document), model) << "op " << op;
        ASSERT_TRUE(observer.consistent) << "op " << op;
        ASSERT_EQ(observer.shadow, model) << "op " << op;
        const std::vector<Position> starts = LineStartsOf(model);
        ASSERT_EQ(document.LineCount(), static_cast<Line>(starts.size())) << "op " << op;
        // A sample of the lines keeps the test quick after large insertions.
        for (int sample = 0; sample < 24; sample++) {
            // The first sample is the last line, whose start depends on all line ends before it.
            // The others are random.
            const std::size_t line = sample == 0 ? starts.size() - 1 : below(starts.size());
            ASSERT_EQ(document.StartOfLine(static_cast<Line>(line)), starts[line]) << "op " << op << " line " << line;
        }
        ASSERT_LE(document.StyledTo(), document.Length());
        if (document.Length() == 0)
            markersComplete = false; // removing the whole text clears all per-line data
        if (markersComplete) {
            for (const int handle : handles) {
                const Line line = document.Markers().LineOfHandle(handle);
                ASSERT_GE(line, 0) << "op " << op << " handle " << handle;
                ASSERT_LT(line, document.LineCount()) << "op " << op;
            }
        }
    }
    while (document.CanUndo())
        ASSERT_GE(document.UndoOneStep(), 0);
    ASSERT_EQ(TextOf(document), initial);
    ASSERT_EQ(observer.shadow, initial);
    while (document.CanRedo())
        document.RedoOneStep();
    ASSERT_EQ(observer.shadow, TextOf(document));
    document.DetachObserver(&observer, nullptr);
}

TEST(TextDocumentModel, RandomEditsUndoAndRedoMatchAPlainString) {
    for (const int codePage : {65001, 932, 0}) {
        for (unsigned seed = 1; seed <= 4; seed++) {
            RunModel(codePage, seed);
            // An ASSERT in RunModel leaves only that function, so without this check the remaining
            // seeds would still run.
            if (HasFatalFailure())
                return;
        }
    }
}

} // namespace
