// The tray's animation target with every fallback, and the paste board's
// choice of clipboard changes on a fake clipboard.
#include "app/core/shell/PasteBoardState.h"
#include "app/core/shell/TrayRectangle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

TEST(TrayRectangle, TheNotificationAreaThenTheTaskbarEdgeThenACorner) {
    const ScreenRect work{0, 0, 1920, 1040};
    TaskbarFacts facts;
    facts.workArea = work;
    EXPECT_EQ(TrayRectangle(facts), (ScreenRect{1770, 1010, 1920, 1040})) << "nothing known: the work area's corner";

    facts.taskbar = ScreenRect{0, 1040, 1920, 1080};
    EXPECT_EQ(TrayRectangle(facts), (ScreenRect{1770, 1050, 1920, 1080})) << "the taskbar window's corner";
    facts.taskbar = ScreenRect{0, 1040, 100, 1060};
    EXPECT_EQ(TrayRectangle(facts), (ScreenRect{0, 1040, 100, 1060})) << "a small taskbar stays whole";

    struct Case {
        TaskbarEdge edge;
        ScreenRect bar;
        ScreenRect tray;
    } const cases[] = {
        {TaskbarEdge::Bottom, {0, 1040, 1920, 1080}, {1820, 1040, 1904, 1080}},
        {TaskbarEdge::Top, {0, 0, 1920, 40}, {1820, 0, 1904, 40}},
        {TaskbarEdge::Left, {0, 0, 60, 1080}, {0, 980, 60, 1064}},
        {TaskbarEdge::Right, {1860, 0, 1920, 1080}, {1860, 980, 1920, 1064}},
    };
    for (const Case &c : cases) {
        facts.edge = c.edge;
        facts.edgeRect = c.bar;
        EXPECT_EQ(TrayRectangle(facts), c.tray) << static_cast<int>(c.edge);
    }

    facts.notificationArea = ScreenRect{1700, 1042, 1900, 1078};
    EXPECT_EQ(TrayRectangle(facts), *facts.notificationArea);
}

class FakeClipboard : public PasteBoardClipboard {
public:
    std::uint32_t SequenceNumber() override { return sequence; }
    bool HasText() override { return text; }
    bool IsPrivate() override { return secret; }
    bool OwnedByThisProgram() override { return ours; }

    // Another program puts content on the clipboard at `now`.
    void Put(PasteBoardState &board, std::uint32_t now, bool isText = true, bool isPrivate = false) {
        Write(board, now, isText, isPrivate, false);
    }
    // The program copies text itself at `now`.
    void PutOwn(PasteBoardState &board, std::uint32_t now) { Write(board, now, true, false, true); }

    std::uint32_t sequence = 7;
    bool text = true;
    bool secret = false;
    bool ours = false;

private:
    void Write(PasteBoardState &board, std::uint32_t now, bool isText, bool isPrivate, bool byThisProgram) {
        ++sequence;
        text = isText;
        secret = isPrivate;
        ours = byThisProgram;
        board.OnClipboardUpdate(now, *this);
    }
};

// Ticks every 100 ms from `from` to `to` and counts the appends.
int AppendsBetween(PasteBoardState &board, FakeClipboard &clipboard, std::uint32_t from, std::uint32_t to) {
    int appends = 0;
    for (std::uint32_t now = from; now <= to; now += 100)
        appends += board.OnTick(now, clipboard) ? 1 : 0;
    return appends;
}

TEST(PasteBoard, EachCopyOnceAfterTheQuietTime) {
    FakeClipboard clipboard;
    PasteBoardState board;
    board.Start(clipboard.sequence);
    EXPECT_EQ(AppendsBetween(board, clipboard, 1000, 2000), 0) << "what was there at the start stays out";

    clipboard.Put(board, 2000);
    EXPECT_FALSE(board.OnTick(2200, clipboard)) << "200 ms are still quiet time";
    EXPECT_TRUE(board.OnTick(2201, clipboard));
    EXPECT_EQ(AppendsBetween(board, clipboard, 2300, 3000), 0);

    // The same text copied again is a new change: appended again.
    clipboard.Put(board, 3000);
    EXPECT_EQ(AppendsBetween(board, clipboard, 3100, 4000), 1);

    // Two changes within the quiet time: one append, after the later one.
    clipboard.Put(board, 4000);
    clipboard.Put(board, 4150);
    EXPECT_EQ(AppendsBetween(board, clipboard, 4200, 4300), 0);
    EXPECT_EQ(AppendsBetween(board, clipboard, 4400, 5000), 1);

    // Across the wrap of the tick count.
    clipboard.Put(board, 0xFFFFFF80u);
    EXPECT_FALSE(board.OnTick(0xFFFFFFF0u, clipboard)); // 112 ms later
    EXPECT_TRUE(board.OnTick(0x00000050u, clipboard));  // 208 ms later
}

TEST(PasteBoard, ImagesPrivateContentAndOwnCopiesAreSkipped) {
    FakeClipboard clipboard;
    PasteBoardState board;
    board.Start(clipboard.sequence);
    clipboard.Put(board, 1000, false);
    EXPECT_EQ(AppendsBetween(board, clipboard, 1100, 2000), 0) << "an image";
    clipboard.Put(board, 2000, true, true);
    EXPECT_EQ(AppendsBetween(board, clipboard, 2100, 3000), 0) << "content marked private";
    EXPECT_FALSE(board.Pending());

    clipboard.PutOwn(board, 3000);
    EXPECT_FALSE(board.Pending()) << "the program's own copy";
    EXPECT_EQ(AppendsBetween(board, clipboard, 3100, 4000), 0);
    clipboard.Put(board, 4000);
    EXPECT_EQ(AppendsBetween(board, clipboard, 4100, 5000), 1) << "another program's copy after the program's own";

    // The program copies within another program's burst: the clipboard holds
    // the program's text when the burst settles, so nothing is taken.
    clipboard.Put(board, 5000);
    clipboard.PutOwn(board, 5050);
    EXPECT_EQ(AppendsBetween(board, clipboard, 5100, 6000), 0);
    clipboard.Put(board, 6000);
    EXPECT_EQ(AppendsBetween(board, clipboard, 6100, 7000), 1);
}

} // namespace
} // namespace Korvelin::App
