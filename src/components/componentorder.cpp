#include "components/componentorder.h"

#include <algorithm>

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

// The values of the `kept` places stay; each other place gets a value between its neighbours,
// or all are numbered afresh when two neighbours leave no room.
std::vector<double> fitBetweenKept(const std::vector<std::optional<double>> &current,
                                   const std::vector<bool> &kept)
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
        const std::optional<double> low =
            place > 0 ? std::optional(values[place - 1]) : std::nullopt;
        const std::optional<double> high =
            next < current.size() ? std::optional(*current[next]) : std::nullopt;
        const auto between = stackingValuesBetween(low, high, next - place);
        if (!between) {
            for (size_t j = 0; j < values.size(); ++j)
                values[j] = double(j);
            return values;
        }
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
    return fitBetweenKept(current, longestRisingRun(current));
}

std::vector<double> stackingValuesAroundRising(const std::vector<std::optional<double>> &current)
{
    std::vector<bool> kept(current.size());
    for (size_t place = 0; place < current.size(); ++place)
        kept[place] = current[place].has_value();
    return fitBetweenKept(current, kept);
}
