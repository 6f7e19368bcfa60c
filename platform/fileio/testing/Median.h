#pragma once
// The middle of a benchmark's figures: one slow or lucky round does not move it.

#include <algorithm>
#include <cstddef>
#include <vector>

inline double Median(std::vector<double> values) {
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
