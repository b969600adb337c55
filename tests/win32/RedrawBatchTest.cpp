// Batches of changes drawn once: undo groups opened with lParam set and the
// line-end conversion hold back redrawing and modification events until the
// outermost batch ends, which sends one summary ECN_MODIFIED when the
// document changed.
#include "TesseraWindowFixture.h"

namespace Tessera::Win32::Testing {
namespace {

class RedrawBatchTest : public TesseraWindowTest {
protected:
    void Begin(std::uintptr_t group = 0) { Call(ECM_BEGIN_UNDO_GROUP, group, 1); }
    void End(std::uintptr_t group = 0) { Call(ECM_END_UNDO_GROUP, group, 1); }
    void Append(const char *text) { Call(ECM_APPEND_TEXT, std::strlen(text), reinterpret_cast<std::intptr_t>(text)); }
    int Modified() const {
        return static_cast<int>(std::count(record.notifyCodes.begin(), record.notifyCodes.end(), ECN_MODIFIED));
    }
    std::intptr_t LastLinesAdded() const {
        for (std::size_t i = record.notifyCodes.size(); i > 0; i--)
            if (record.notifyCodes[i - 1] == ECN_MODIFIED)
                return record.notifyLinesAdded[i - 1];
        return -1;
    }
    // Redrawing off clears the window's visible style.
    bool Drawing() const { return (::GetWindowLongPtrW(editor, GWL_STYLE) & WS_VISIBLE) != 0; }
    void ClearRecord() { record = ParentRecord{}; }
};

TEST_F(RedrawBatchTest, NestedBatchSendsOneSummaryAtTheOutermostEnd) {
    SetText("one\n");
    constexpr unsigned int mask = 0x3;
    Call(ECM_SET_MOD_EVENT_MASK, mask);
    ClearRecord();

    Begin();
    EXPECT_FALSE(Drawing());
    EXPECT_EQ(Call(ECM_GET_MOD_EVENT_MASK), 0);
    Append("two\n");
    Begin();
    Append("three\nfour\n");
    End();
    // The inner end leaves the batch open.
    EXPECT_FALSE(Drawing());
    EXPECT_EQ(Call(ECM_GET_MOD_EVENT_MASK), 0);
    EXPECT_EQ(Modified(), 0);

    End();
    EXPECT_TRUE(Drawing());
    EXPECT_EQ(Call(ECM_GET_MOD_EVENT_MASK), mask);
    EXPECT_EQ(Modified(), 1);
    EXPECT_EQ(LastLinesAdded(), 3);
    EXPECT_EQ(Text(), "one\ntwo\nthree\nfour\n");
    // The outer batch opened an undo group: one undo takes back all of it.
    Call(ECM_UNDO);
    EXPECT_EQ(Text(), "one\n");
}

TEST_F(RedrawBatchTest, BatchWithoutChangesOrWithoutAGroup) {
    SetText("alpha\n");
    ClearRecord();
    Begin();
    End();
    EXPECT_TRUE(Drawing());
    EXPECT_EQ(Modified(), 0);

    // A non-zero wParam suspends drawing without opening an undo group.
    Begin(1);
    Append("beta\n");
    Call(ECM_INSERT_TEXT, 0, reinterpret_cast<std::intptr_t>("zero\n"));
    End(1);
    EXPECT_EQ(Modified(), 1);
    EXPECT_EQ(LastLinesAdded(), 2);
    // Each change stays its own undo step.
    Call(ECM_UNDO);
    EXPECT_EQ(Text(), "alpha\nbeta\n");
}

TEST_F(RedrawBatchTest, UnpairedEndLeavesLaterBatchesWorking) {
    SetText("x");
    const auto mask = Call(ECM_GET_MOD_EVENT_MASK);
    ClearRecord();
    End();
    EXPECT_TRUE(Drawing());
    EXPECT_EQ(Call(ECM_GET_MOD_EVENT_MASK), mask);
    Begin();
    EXPECT_FALSE(Drawing());
    Append("y");
    End();
    EXPECT_TRUE(Drawing());
    EXPECT_EQ(Modified(), 1);
    EXPECT_EQ(Call(ECM_GET_MOD_EVENT_MASK), mask);
}

TEST_F(RedrawBatchTest, LineEndConversionIsOneBatch) {
    SetText("a\r\nb\r\nc\r\n");
    ClearRecord();
    constexpr std::uintptr_t toLf = 2;
    Call(ECM_CONVERT_EOLS, toLf);
    EXPECT_EQ(Text(), "a\nb\nc\n");
    EXPECT_TRUE(Drawing());
    EXPECT_EQ(Modified(), 1);
    EXPECT_EQ(LastLinesAdded(), 0);
    // Converting what is already converted changes nothing and says nothing.
    Call(ECM_CONVERT_EOLS, toLf);
    EXPECT_EQ(Modified(), 1);
}

} // namespace
} // namespace Tessera::Win32::Testing
