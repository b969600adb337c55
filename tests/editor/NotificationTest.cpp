// The notification record and the senders of the notification codes.
#include <gtest/gtest.h>

#include <cstddef>

#include "document/TextDocument.h"
#include "document/storage/DecorationSet.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// These tests pin down the notification record, its byte layout and the numbers of its codes, and
// then check what the senders put into it. A sender is called on a TestEditor, which appends each
// notification to its notifications list, and the test reads the records back by index. Because
// the index is the sending order, a test whose setup also notifies, such as one that inserts text,
// has to clear the list before the calls it wants to count.
TEST(NotificationRecordTest, LayoutOfThe32BitAndThe64BitBuild) {
    struct Field {
        const char *name;
        std::size_t offset;
        std::size_t offset32;
        bool pointerSized;
    };
// The name is stringized for the failure message and the offset is taken from the build being
// compiled, while the 32-bit offset is written by hand. A renamed member therefore stops the
// compile instead of slipping through.
#define FIELD(member, offset32, pointerSized)                                                                          \
    Field {                                                                                                            \
#member, offsetof(ComponentNotification, member), offset32, pointerSized                                       \
    }
    const Field fields[] = {
        FIELD(window, 0, true),
        FIELD(controlId, 4, true),
        FIELD(code, 8, false),
        FIELD(position, 12, true),
        FIELD(character, 16, false),
        FIELD(modifiers, 20, false),
        FIELD(modificationType, 24, false),
        FIELD(text, 28, true),
        FIELD(length, 32, true),
        FIELD(linesAdded, 36, true),
        FIELD(message, 40, false),
        FIELD(wParam, 44, true),
        FIELD(lParam, 48, true),
        FIELD(line, 52, true),
        FIELD(foldLevelNow, 56, false),
        FIELD(foldLevelBefore, 60, false),
        FIELD(margin, 64, false),
        FIELD(listType, 68, false),
        FIELD(x, 72, false),
        FIELD(y, 76, false),
        FIELD(token, 80, false),
        FIELD(annotationLinesAdded, 84, true),
        FIELD(updated, 88, false),
        FIELD(completionMethod, 92, false),
        FIELD(characterSource, 96, false),
        FIELD(codePage, 100, false),
    };
#undef FIELD
    // Guards the table itself: an entry dropped or added here fails before the offsets are
    // compared.
    ASSERT_EQ(std::size(fields), 26u);
    // Exact offsets hold only where pointers take 4 bytes. There codePage at 100 plus its 4 bytes
    // gives the size of 104, so the record has nothing after it. With wider pointers the later
    // fields shift, and only their order is checked.
    if (sizeof(void *) == 4) {
        EXPECT_EQ(sizeof(ComponentNotification), 104u);
        for (const Field &field : fields)
            EXPECT_EQ(field.offset, field.offset32) << field.name;
    } else {
        // Each field follows the previous one in the same order, pointer-sized
        // where addresses, positions and arguments are carried.
        for (std::size_t i = 1; i < std::size(fields); i++)
            EXPECT_GT(fields[i].offset, fields[i - 1].offset) << fields[i].name;
        // The record opens with one pointer-sized field, so controlId starts at 8 in a 64-bit
        // build.
        EXPECT_EQ(fields[1].offset, sizeof(void *));
    }
}

TEST(NotificationCodeTest, CodesHaveTheirNumbers) {
    const unsigned int codes[] = {
        ECN_STYLE_NEEDED,
        ECN_CHAR_ADDED,
        ECN_SAVE_POINT_REACHED,
        ECN_SAVE_POINT_LEFT,
        ECN_MODIFY_ATTEMPT_READ_ONLY,
        ECN_KEY,
        ECN_DOUBLE_CLICK,
        ECN_UPDATE_UI,
        ECN_MODIFIED,
        ECN_MACRO_RECORD,
        ECN_MARGIN_CLICK,
        ECN_NEED_SHOWN,
        ECN_CODE_PAGE_CHANGED,
        ECN_USER_LIST_SELECTION,
        ECN_DWELL_START,
        ECN_DWELL_END,
        ECN_ZOOM,
        ECN_HOTSPOT_CLICK,
        ECN_HOTSPOT_DOUBLE_CLICK,
        ECN_CALL_TIP_CLICK,
        ECN_AUTOC_SELECTION,
        ECN_INDICATOR_CLICK,
        ECN_INDICATOR_RELEASE,
        ECN_AUTOC_CANCELLED,
        ECN_AUTOC_CHAR_DELETED,
        ECN_HOTSPOT_RELEASE_CLICK,
        ECN_FOCUS_IN,
        ECN_FOCUS_OUT,
        ECN_AUTOC_COMPLETED,
        ECN_MARGIN_RIGHT_CLICK,
        ECN_AUTOC_SELECTION_CHANGED,
    };
    // The list above must stay in numeric order, since each code is compared with a running
    // counter rather than with a number of its own.
    unsigned int expected = 2000;
    for (const unsigned int code : codes) {
        // Two numbers have no code in the list. ECN_CODE_PAGE_CHANGED is 2012, the next entry is
        // 2014 and the one after it 2016. One step at a time is enough because the gaps are not
        // adjacent.
        if (expected == 2013 || expected == 2015)
            expected++;
        EXPECT_EQ(code, expected);
        expected++;
    }
    // 31 codes and 2 gaps after 2000 give 2033, so an entry missing from the end of the list is
    // noticed too.
    EXPECT_EQ(expected, 2033u);
}

TEST(NotificationSenderTest, FirstUpdateUiCarriesTheConstructionFlag) {
    TestEditor editor;
    editor.controlId = 77;
    // Nothing was changed beforehand, so this shows that a fresh editor reports its first update
    // without any pending flag.
    ASSERT_TRUE(editor.NotifyUpdateUI());
    ASSERT_EQ(editor.notifications.size(), 1u);
    const ComponentNotification &record = editor.notifications[0].record;
    EXPECT_EQ(record.code, ECN_UPDATE_UI);
    EXPECT_EQ(record.updated, static_cast<int>(UPDATE_FIRST));
    // This sender leaves the position at -1, whereas the code page notification below is expected
    // to carry 0. A container can tell the two apart, so a shared default would break one of the
    // tests.
    EXPECT_EQ(record.position, -1);
    EXPECT_EQ(record.controlId, 77u);
}

TEST(NotificationSenderTest, SimpleSendersFillOnlyTheirFields) {
    TestEditor editor;
    editor.SendFocusNotification(true);
    editor.SendFocusNotification(false);
    // All three low bits go in, 1 + 2 + 4 = 7, and only the 2 may come out.
    editor.NotifyHotspotReleaseClick(12, 1 | 2 | 4);
    editor.NotifyNeedShown(3, 9);
    editor.NotifyCodePageChanged(932);
    editor.NotifyCharAdded(0x20AC, 2, false);
    editor.RequestStyling(40);
    // The indexes below follow the order of the calls above, so a call added in the middle shifts
    // all later ones.
    ASSERT_EQ(editor.notifications.size(), 7u);
    EXPECT_EQ(editor.notifications[0].record.code, ECN_FOCUS_IN);
    EXPECT_EQ(editor.notifications[1].record.code, ECN_FOCUS_OUT);
    EXPECT_EQ(editor.notifications[2].record.modifiers, 2) << "only the Ctrl bit";
    EXPECT_EQ(editor.notifications[3].record.length, 9);
    EXPECT_EQ(editor.notifications[4].record.codePage, 932);
    EXPECT_EQ(editor.notifications[4].record.position, 0);
    EXPECT_EQ(editor.notifications[5].record.character, 0x20AC);
    EXPECT_EQ(editor.notifications[5].record.characterSource, 2);
    EXPECT_EQ(editor.notifications[6].record.code, ECN_STYLE_NEEDED);
    EXPECT_EQ(editor.notifications[6].record.position, 40);
}

TEST(NotificationSenderTest, IndicatorReleaseOnlyAfterAReportedPress) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.notifications.clear();
    // A release without a press before it stays silent.
    editor.NotifyIndicatorClick(false, 3, 0);
    EXPECT_TRUE(editor.notifications.empty());
    editor.NotifyIndicatorClick(true, 3, 0);
    EXPECT_TRUE(editor.notifications.empty()) << "no indicator there";
    // The indicator is selected first because PaintRange takes no indicator number.
    editor.document->Decorations().SelectIndicator(8);
    editor.document->Decorations().PaintRange(2, 1, 4);
    editor.notifications.clear();
    // Position 3 now lies in painted text, so the same press that was silent above is reported,
    // and it is this press that lets the release through.
    editor.NotifyIndicatorClick(true, 3, 2);
    editor.NotifyIndicatorClick(false, 3, 2);
    ASSERT_EQ(editor.notifications.size(), 2u);
    EXPECT_EQ(editor.notifications[0].record.code, ECN_INDICATOR_CLICK);
    EXPECT_EQ(editor.notifications[1].record.code, ECN_INDICATOR_RELEASE);
}

TEST(NotificationSenderTest, MarginRightClickOnlyInSensitiveMargins) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc\nd");
    editor.Metrics().leftMargins = 20;
    editor.notifications.clear();
    // With margins 20 wide, x = 5 is inside them and x = 50 further down is not. An insensitive
    // margin neither takes the click nor notifies.
    EXPECT_FALSE(editor.HandleRightButtonDown(PointD{5, 25}, 0, 1));
    EXPECT_TRUE(editor.notifications.empty());
    editor.Metrics().marginSensitive = true;
    EXPECT_TRUE(editor.HandleRightButtonDown(PointD{5, 25}, 0, 1));
    ASSERT_EQ(editor.notifications.size(), 1u);
    EXPECT_EQ(editor.notifications[0].record.code, ECN_MARGIN_RIGHT_CLICK);
    EXPECT_EQ(editor.notifications[0].record.position, 4) << "start of line 2";
    EXPECT_FALSE(editor.HandleRightButtonDown(PointD{50, 25}, 0, 1)) << "in the text";
}

TEST(NotificationSenderTest, ReadOnlyAttemptIsReported) {
    TestEditor editor;
    editor.document->SetReadOnly(true);
    editor.CallText(ECM_INSERT_TEXT, 0, "x");
    // Counting by code keeps other notifications out of the result. The refused insertion must be
    // reported once and leave the text empty.
    EXPECT_EQ(editor.NotificationsOf(ECN_MODIFY_ATTEMPT_READ_ONLY).size(), 1u);
    EXPECT_EQ(editor.Text(), "");
}

} // namespace
} // namespace Tessera::Internal::Testing
