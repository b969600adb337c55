#include "document/storage/PlainArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using namespace Tessera::Internal;

namespace {

std::vector<std::int32_t> Contents(const PlainArray<std::int32_t> &array) {
    return {array.data(), array.data() + array.size()};
}

// The array follows a std::vector through appends, growth, cuts and fills
// (appended values are the ones asked for, whatever the storage held), and a
// copy or a move hands over the values, the source keeping or losing them.
TEST(PlainArrayTest, FollowsAVector) {
    PlainArray<std::int32_t> array;
    std::vector<std::int32_t> model;
    EXPECT_TRUE(array.empty());
    for (std::int32_t i = 0; i < 1000; i++) {
        array.push_back(i * 7);
        model.push_back(i * 7);
    }
    EXPECT_EQ(Contents(array), model);
    struct Step {
        std::size_t size;
        std::int32_t fill;
    };
    // Cut, then grown again over the cut values, beyond the storage, and
    // cleared before growing once more.
    for (const Step step : {Step{10, 0}, Step{500, -1}, Step{5000, 3}, Step{0, 0}, Step{20, 4}}) {
        array.resize(step.size, step.fill);
        model.resize(step.size, step.fill);
        ASSERT_EQ(Contents(array), model) << step.size;
    }
    array[3] = 99;
    model[3] = 99;

    PlainArray<std::int32_t> copy(array);
    copy.push_back(1);
    EXPECT_EQ(Contents(array), model);
    PlainArray<std::int32_t> assigned;
    assigned.push_back(5);
    assigned = copy;
    copy[0] = -5;
    model.push_back(1);
    EXPECT_EQ(Contents(assigned), model);

    PlainArray<std::int32_t> moved(std::move(assigned));
    EXPECT_EQ(Contents(moved), model);
    array = std::move(moved);
    EXPECT_EQ(Contents(array), model);
    array.clear();
    EXPECT_TRUE(array.empty());
}

} // namespace
