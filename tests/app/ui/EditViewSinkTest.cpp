// The scheme engine's texts reach the edit view as terminated strings cut at
// the view's end, whatever follows them in the caller's buffer.
#include "tests/app/ui/FakeEditView.h"

#include "app/core/ui/EditViewSink.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;
using Korvelin::AppTest::FakeEditView;
using namespace Tessera;

namespace {

TEST(EditViewSink, TextsAreSentTerminatedAtTheirEnd) {
    FakeEditView view;
    EditViewSink sink(view);
    const std::string buffer = "int char void|Consolas Bold";
    const std::string_view words = std::string_view(buffer).substr(0, 13);
    const std::string_view font = std::string_view(buffer).substr(14, 8);
    sink.SetKeywords(1, words);
    sink.StyleSetFont(32, font);
    view.answers[ECM_TEXT_WIDTH] = 21;
    EXPECT_EQ(sink.TextWidth(33, std::string_view(buffer).substr(0, 3)), 21);

    const auto keywords = view.CallsOf(ECM_SET_KEYWORDS);
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_EQ(keywords[0].wParam, 1u);
    EXPECT_EQ(keywords[0].text, "int char void");
    EXPECT_EQ(view.CallsOf(ECM_STYLE_SET_FONT)[0].text, "Consolas");
    EXPECT_EQ(view.CallsOf(ECM_TEXT_WIDTH)[0].text, "int");
}

} // namespace
