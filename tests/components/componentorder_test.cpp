// The stacking values the canvas gives its views: as few changed as the new order allows.
#include "components/componentorder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Values = std::vector<std::optional<double>>;

// Cases trace the rule. For {2, 0, 1, 3}, the run 0, 1, 3 is kept and the first view goes below 0,
// to -1. {3, 2, 1} keeps only 1 and stacks the others beneath it. A single gap between 1 and 2
// gets the midpoint 1.5. Between 0 and `denorm_min` no double fits, so every view is renumbered 0,
// 1, 2.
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

// A slice of a crowded page adds views between views made before, which keep their values.
TEST(StackingValues, NewViewsBetweenKeptNeighboursTakeTheirOwnWhereItRises)
{
    // Low and high bound the slice. An asked value at or below its predecessor is moved up: {4, 6}
    // over low 4 becomes {5, 6}, and {6, 2, 8} becomes {6, 7, 8}. When nothing fits between the
    // neighbours, the result is nullopt rather than a renumbering.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct
    {
        const char *name;
        std::optional<double> low, high;
        Values asked;
        std::optional<std::vector<double>> expected;
    } cases[] = {
        {"their own places", 3, 7, {4, 5, 6}, std::vector<double>{4, 5, 6}},
        {"the first views of the page",
         std::nullopt,
         std::nullopt,
         {0, 1},
         std::vector<double>{0, 1}},
        {"at the top", 9, std::nullopt, {10, std::nullopt}, std::vector<double>{10, 11}},
        {"at the bottom", std::nullopt, 2, {std::nullopt, 5}, std::vector<double>{0, 1}},
        {"one not above the one beneath", 4, 8, {4, 6}, std::vector<double>{5, 6}},
        {"one falling back", 0, 10, {6, 2, 8}, std::vector<double>{6, 7, 8}},
        {"no room between the neighbours", 0, tiny, {std::nullopt}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stackingValuesBetweenKept(c.low, c.high, c.asked), c.expected) << c.name;
}

} // namespace
