/*
 * Runs one life-cycle check over five per-line stores through their common PerLineData interface.
 * The first write differs by store, so a table pairs a factory with a writer, and the loop then
 * sends the same line events, HasData queries and Reset to whatever the factory built.
 */
#include "document/storage/PerLineData.h"
#include "document/lines/AnnotationData.h"
#include "document/lines/FoldLevelData.h"
#include "document/lines/LineStateData.h"
#include "document/lines/MarkerData.h"
#include "document/lines/TabStopData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tessera::Internal;

// Every store starts inactive, ignores line events until written, becomes
// active at its first write and inactive again on Reset.
TEST(PerLineDataTest, ActivityOfEveryStore) {
    struct Case {
        const char *name;
        std::function<std::unique_ptr<PerLineData>()> make;
        // The writers downcast with static_cast, which is valid only because make in the same row
        // builds that very type; the two must change together.
        std::function<void(PerLineData &)> write;
    };
    const Case cases[] = {
        {"fold levels", [] { return std::make_unique<FoldLevelData>(); },
         [](PerLineData &s) { static_cast<FoldLevelData &>(s).SetLevel(2, 0x401, 10); }},
        {"line states", [] { return std::make_unique<LineStateData>(); },
         [](PerLineData &s) { static_cast<LineStateData &>(s).SetState(2, 7, 10); }},
        {"markers", [] { return std::make_unique<MarkerData>(); },
         [](PerLineData &s) { static_cast<MarkerData &>(s).AddMarker(2, 1, 10); }},
        {"annotations", [] { return std::make_unique<AnnotationData>(); },
         [](PerLineData &s) { static_cast<AnnotationData &>(s).StoreText(2, "x"); }},
        {"tab stops", [] { return std::make_unique<TabStopData>(); },
         [](PerLineData &s) { static_cast<TabStopData &>(s).InsertStop(2, 40); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PerLineData> store = c.make();
        EXPECT_FALSE(store->HasData());
        store->LineInserted(0);
        store->LinesInserted(0, 5);
        store->LineRemoved(1);
        EXPECT_FALSE(store->HasData());
        c.write(*store);
        EXPECT_TRUE(store->HasData());
        store->LinesInserted(1, 3);
        store->LineRemoved(1);
        EXPECT_TRUE(store->HasData());
        store->Reset();
        EXPECT_FALSE(store->HasData());
    }
}
