// The stacking values the canvas gives its views: as few changed as the new order allows.
#include "components/componentorder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Values = std::vector<std::optional<double>>;

TEST(StackingValues, KeepTheLongestRisingRunAndFitTheRestBetweenTheirNeighbours)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct
    {
        const char *name;
        Values current;
        std::vector<double> expected;
    } cases[] = {
        {"nothing shown yet", {std::nullopt, std::nullopt, std::nullopt}, {0, 1, 2}},
        {"the same order", {0, 1, 5}, {0, 1, 5}},
        {"sent to the back", {2, 0, 1, 3}, {-1, 0, 1, 3}},
        {"brought to the front", {1, 2, 3, 0}, {1, 2, 3, 4}},
        {"one added between two", {0, 1, std::nullopt, 2}, {0, 1, 1.5, 2}},
        {"two added between two", {0, std::nullopt, std::nullopt, 3}, {0, 1, 2, 3}},
        {"added before all", {std::nullopt, 4, 6}, {3, 4, 6}},
        {"reversed", {3, 2, 1}, {-1, 0, 1}},
        {"no room left between two", {0, std::nullopt, tiny}, {0, 1, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stackingValues(c.current), c.expected) << c.name;
}

} // namespace
