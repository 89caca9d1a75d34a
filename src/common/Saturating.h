#pragma once
#include <cstdint>
#include <limits>

// Adds two ints and clamps the result to the int range instead of wrapping:
// stored counters (gems, the level counter, cocktail progress) stay at the
// limit rather than turning negative.
inline constexpr int SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}
