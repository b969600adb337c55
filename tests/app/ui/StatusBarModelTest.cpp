// The status bar's parts: caret line, column and character against the line's
// totals, selection counts, and which parts are measured and set again.
#include "tests/app/ui/FakeEditView.h"

#include "app/core/ui/StatusBarModel.h"

#include <gtest/gtest.h>

#include <map>

using namespace Korvelin::App;
using Korvelin::AppTest::FakeEditView;
using namespace Tessera;

namespace {

// Receives what the model works out from the view, the feed and the inputs, and keeps it for the
// checks. The feed's dirty bits choose which parts are set again, so what matters is often that a
// part was left alone.
class RecordingStatusBar : public StatusBarSurface {
public:
    // Holds only parts that were set since the last clear, so a count of 0 shows that a part was
    // not touched.
    std::map<int, std::u16string> texts;
    int measured = 0;
    int redrawOff = 0;
    std::array<int, StatusPartCount> edges{};

    // Six units for each character, so a width depends on the text's length alone, and the counter
    // tells how many parts were measured.
    std::pair<int, int> MeasureText(std::u16string_view text) override {
        ++measured;
        return {static_cast<int>(text.size()) * 6, 16};
    }
    std::u16string FormatByteSize(std::int64_t bytes) override {
        const std::string s = std::to_string(bytes) + " bytes";
        return {s.begin(), s.end()};
    }
    void SetRedraw(bool on) override { redrawOff += on ? 0 : 1; }
    void SetParts(const std::array<int, StatusPartCount> &rightEdges) override { edges = rightEdges; }
    void SetText(int part, std::u16string_view text) override { texts[part] = std::u16string(text); }
};

struct StatusFixture {
    FakeEditView view;
    RecordingStatusBar bar;
    // All text starts dirty, so the first update fills each part that has text.
    StatusFeed feed{.dirty = StatusDirty::AllText};
    StatusBarModel model;
    StatusInputs inputs{.schemeName = u"C/C++ Source", .encodingName = u"UTF-8", .eolMode = 2, .clientWidth = 800};

    void Update() { model.Update(view, bar, feed, inputs); }
};

// The caret stands after the tab, which is four columns wide here: column 4 + 1 = 5 of 4 + 2 = 6,
// but character 1 + 1 = 2 of 3.
TEST(StatusBarModel, CaretColumnCountsTabWidthAndCharacterCountsOne) {
    StatusFixture f;
    f.view.text = "\tab";
    f.view.caret = f.view.anchor = 1;
    f.Update();
    EXPECT_EQ(f.bar.texts[0], u"Ln 1 / 1 ");
    EXPECT_EQ(f.bar.texts[1], u"Col 5 / 6 ");
    EXPECT_EQ(f.bar.texts[2], u"Ch 2 / 3 ");
    EXPECT_EQ(f.bar.texts[3], u"Sel 0 / 0 ");
    EXPECT_EQ(f.bar.texts[7], u"C/C++ Source");
    EXPECT_EQ(f.bar.texts[9], u"LF");
    EXPECT_EQ(f.bar.texts[10], u"INS");
    EXPECT_EQ(f.bar.texts[12], u"3 bytes");
    EXPECT_EQ(f.bar.texts.count(6), 0u) << "the spacer has no text";
    // Update clears the bits it has served, so a test must set them again before the next call.
    EXPECT_EQ(f.feed.dirty, 0u);
    EXPECT_EQ(f.bar.edges[StatusPartCount - 1], 800);
}

TEST(StatusBarModel, SelectionCounts) {
    StatusFixture f;
    f.view.text = "hello world";
    f.view.anchor = 0;
    f.view.caret = 5;
    // The fake does not count the selection itself; these two answers supply the 5 characters and
    // 5 columns.
    f.view.answers[ECM_COUNT_CHARACTERS] = 5;
    f.view.answers[ECM_GET_SEL_TEXT] = 5;
    f.Update();
    EXPECT_EQ(f.bar.texts[3], u"Sel 5 / 5 ");
    EXPECT_EQ(f.bar.texts[4], u"SelLn 1 ");

    f.feed.dirty = StatusDirty::Selection;
    // A rectangular selection has no single run of text to count, so dashes replace the numbers.
    f.view.answers[ECM_IS_RECTANGULAR_SELECTION] = 1;
    f.Update();
    EXPECT_EQ(f.bar.texts[3], u"Sel -- / -- ");
}

TEST(StatusBarModel, CleanPartsKeepTextsAndWidths) {
    StatusFixture f;
    f.view.text = "abc";
    f.Update();
    const auto widths = f.model.Widths();
    // The recordings are emptied but the model keeps its state, so the second update shows only
    // what it sets anew.
    f.bar.texts.clear();
    f.bar.measured = 0;
    f.feed.dirty = StatusDirty::Selection;
    f.view.caret = f.view.anchor = 2;
    f.Update();
    EXPECT_EQ(f.bar.texts.count(0), 0u) << "same line, line part clean";
    EXPECT_EQ(f.bar.texts[1], u"Col 3 / 3 ");
    EXPECT_EQ(f.bar.texts.count(7), 0u);
    EXPECT_EQ(f.bar.measured, 4) << "parts 1-4";
    EXPECT_EQ(f.model.Widths()[7], widths[7]);
    // One for each of the two updates.
    EXPECT_EQ(f.bar.redrawOff, 2) << "redraw is switched off around each update";
}

TEST(StatusBarModel, LineTotalsAreCountedAgainOnlyWhenNeeded) {
    StatusFixture f;
    f.view.text = "abcdef";
    f.Update();
    const auto countsAfterFirst = f.view.CallsOf(ECM_COUNT_CHARACTERS_AND_COLUMNS).size();
    EXPECT_EQ(countsAfterFirst, 2u) << "caret part and rest of the line";
    f.feed.dirty = StatusDirty::Selection;
    f.view.caret = f.view.anchor = 3;
    f.Update();
    // The line's total is kept while the caret stays on the line, so only the part up to the caret
    // is counted again.
    EXPECT_EQ(f.view.CallsOf(ECM_COUNT_CHARACTERS_AND_COLUMNS).size(), countsAfterFirst + 1);
    f.feed.dirty = StatusDirty::Modification;
    f.Update();
    // A modification may change the total, so both pieces are counted: 1 + 2 = 3 more than after
    // the first update.
    EXPECT_EQ(f.view.CallsOf(ECM_COUNT_CHARACTERS_AND_COLUMNS).size(), countsAfterFirst + 3);
}

} // namespace
