// Boundary scales: arranging, intervals and the searches that turn pixel edges into indexes.
#include "export/core/export_scale.h"

#include <gtest/gtest.h>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

// Adds the values in the given order and then arranges them, so the tests get a scale that is
// ready for lookups.
TcxExportScale Arranged(std::initializer_list<int32_t> values) {
    TcxExportScale scale;
    for (const int32_t value : values) scale.AddBoundary(value);
    scale.Arrange();
    return scale;
}

TEST(ExportScale, ArrangingSortsAndKeepsOneOfEachValue) {
    const TcxExportScale scale = Arranged({30, 10, 20, 10, 30});
    // Five values with two repeats leave 10, 20 and 30. The check is fatal because the lines below
    // read index 2.
    ASSERT_EQ(scale.Count(), 3);
    EXPECT_EQ(scale.Items(0), 10);
    EXPECT_EQ(scale.Items(2), 30);
    EXPECT_EQ(scale.LastBoundary(), 30);
    EXPECT_EQ(scale.IntervalCount(), 2);
    // Interval i runs from boundary i to boundary i + 1, so interval 1 is 30 - 20 = 10, and three
    // boundaries have no interval 2.
    EXPECT_EQ(scale.IntervalSize(1), 10);
    EXPECT_THROW(scale.IntervalSize(2), EListError);
    EXPECT_EQ(Arranged({}).Count(), 0);
    EXPECT_THROW(Arranged({}).LastBoundary(), EListError);
    // The distance between these two values does not fit into 32 bits, so an ordering based on
    // subtraction would fail here.
    const TcxExportScale extremes = Arranged({INT32_MAX, INT32_MIN, 0});
    EXPECT_EQ(extremes.Items(0), INT32_MIN);
    EXPECT_EQ(extremes.Items(2), INT32_MAX);
}

TEST(ExportScale, LocatesEdgesAndNamesTheValueItCannotFind) {
    TcxExportScale scale;
    // The larger edge may come first; arranging puts the boundaries in order.
    scale.AddBoundaries(30, 10);
    scale.AddBoundaries(20, 10);
    scale.AddBoundary(30);
    scale.Arrange();
    int first = -1;
    int second = -1;
    scale.Locate(10, 30, first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    // Both range ends are inclusive indexes, hence Count() - 1.
    scale.LocateIn(20, 30, 0, scale.Count() - 1, first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    try {
        scale.IndexOfBoundary(15);
        FAIL();
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (15)");
    }
    EXPECT_THROW(scale.Locate(20, 10, first, second), EListError) << "second searched after first";
    // Indexes 1 to 2 hold 20 and 30, so 10 exists in the scale but not in the searched range.
    EXPECT_THROW(scale.LocateIn(10, 30, 1, 2, first, second), EListError);
    scale.LocateIn(10, 30, -5, 99, first, second);  // a range past the scale: only inside it
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(ExportScale, FindsEveryBoundaryOfALargeScale) {
    TcxExportScale scale;
    // Descending input with each value added twice: 200000 entries must shrink to 100000.
    for (int32_t i = 100000; i > 0; --i) scale.AddBoundaries(i * 3, i * 3);
    scale.Arrange();
    ASSERT_EQ(scale.Count(), 100000);
    // The value i * 3 stands at index i - 1; the step of 997 samples the scale instead of
    // searching for each value.
    for (int32_t i = 1; i <= 100000; i += 997) EXPECT_EQ(scale.IndexOfBoundary(i * 3), i - 1);
    // 4 falls between the boundaries 3 and 6, so a search that settled for a neighbour would be
    // caught.
    EXPECT_THROW(scale.IndexOfBoundary(4), EListError);
}

}  // namespace
}  // namespace kord
