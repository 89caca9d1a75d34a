/*
 * Runs a table of sums through SaturatingAdd: a sum past INT_MAX or INT_MIN stays at that limit,
 * and any other is exact, as in INT_MIN + INT_MAX = -1.
 */
#include "common/Saturating.h"

#include <gtest/gtest.h>

#include <climits>

TEST(SaturatingAdd, ClampsAtBothLimitsAndIsExactBetween) {
    struct Case {
        int a, b, want;
    };
    const Case cases[] = {
        {0, 0, 0},
        {40, 2, 42},
        {-5, 3, -2},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {INT_MIN + 1, -1, INT_MIN},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.want) << c.a << " + " << c.b;
}
