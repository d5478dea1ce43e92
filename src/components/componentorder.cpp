#include "components/componentorder.h"

#include <algorithm>
#include <numeric>

bool zIndexBefore(const PlacedComponent &a, const PlacedComponent &b)
{
    return a.zIndex < b.zIndex;
}

void sortComponentsByZIndex(QList<PlacedComponent> &components)
{
    std::stable_sort(components.begin(), components.end(), zIndexBefore);
}

namespace {

// Which places hold the longest strictly rising run of the present values.
std::vector<bool> longestRisingRun(const std::vector<std::optional<double>> &current)
{
    // For each length, the place ending the run of that length with the smallest last value.
    std::vector<size_t> ends;
    std::vector<size_t> before(current.size(), current.size());
    for (size_t place = 0; place < current.size(); ++place) {
        if (!current[place])
            continue;
        const double value = *current[place];
        const auto at = std::lower_bound(ends.begin(), ends.end(), value,
                                         [&](size_t end, double v) { return *current[end] < v; });
        if (at != ends.begin())
            before[place] = *(at - 1);
        if (at == ends.end())
            ends.push_back(place);
        else
            *at = place;
    }
    std::vector<bool> kept(current.size(), false);
    for (size_t place = ends.empty() ? current.size() : ends.back(); place < current.size();
         place = before[place])
        kept[place] = true;
    return kept;
}

// The values of the `kept` places stay, and each other place gets a value between its
// neighbours (`low` and `high` beyond the ends); nothing when two neighbours leave no room.
std::optional<std::vector<double>> fitBetweenKept(const std::vector<std::optional<double>> &current,
                                                  const std::vector<bool> &kept,
                                                  std::optional<double> low = std::nullopt,
                                                  std::optional<double> high = std::nullopt)
{
    std::vector<double> values(current.size());
    size_t place = 0;
    while (place < current.size()) {
        if (kept[place]) {
            values[place] = *current[place];
            ++place;
            continue;
        }
        // The places up to the next kept one share the room between their kept neighbours.
        size_t next = place;
        while (next < current.size() && !kept[next])
            ++next;
        const auto between = stackingValuesBetween(
            place > 0 ? std::optional(values[place - 1]) : low,
            next < current.size() ? std::optional(*current[next]) : high, next - place);
        if (!between)
            return std::nullopt;
        std::copy(between->begin(), between->end(), values.begin() + qsizetype(place));
        place = next;
    }
    return values;
}

} // namespace

std::optional<std::vector<double>> stackingValuesBetween(std::optional<double> low,
                                                         std::optional<double> high, size_t count)
{
    double first = 0;
    double step = 1;
    if (low && high) {
        step = (*high - *low) / (double(count) + 1);
        first = *low + step;
    } else if (low) {
        first = *low + 1;
    } else if (high) {
        first = *high - double(count);
    }
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) {
        values[i] = first + step * double(i);
        const std::optional<double> previous = i > 0 ? std::optional(values[i - 1]) : low;
        if ((previous && !(*previous < values[i])) || (high && !(values[i] < *high)))
            return std::nullopt;
    }
    return values;
}

std::vector<double> stackingValues(const std::vector<std::optional<double>> &current)
{
    if (auto values = fitBetweenKept(current, longestRisingRun(current)))
        return *values;
    // No room left between two neighbours: all are numbered afresh.
    std::vector<double> values(current.size());
    std::iota(values.begin(), values.end(), 0.0);
    return values;
}

std::optional<std::vector<double>>
stackingValuesBetweenKept(std::optional<double> low, std::optional<double> high,
                          std::vector<std::optional<double>> asked)
{
    std::optional<double> below = low;
    std::vector<bool> kept(asked.size());
    for (size_t place = 0; place < asked.size(); ++place) {
        std::optional<double> &value = asked[place];
        if (value && ((high && !(*value < *high)) || (below && !(*value > *below))))
            value.reset();
        if (value)
            below = value;
        kept[place] = value.has_value();
    }
    return fitBetweenKept(asked, kept, low, high);
}
