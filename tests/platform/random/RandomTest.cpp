/*
 * Draws many random values and checks they keep to their bounds, then shows that two fresh
 * fixtures give the same sequence.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "support/EngineFixture.h"

TEST(RandomTest, RangesAndShapes) {
    EngineFixture f;
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);  // upper bound excluded
        // The range yields 3, 4 or 5, so 2000 draws without a 3 would mean the lower bound is shut
        // out.
        sawLow |= v == 3;
        float x = Random::Range(-1.0f, 2.0f);
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 2.0f);
        EXPECT_LE(Random::insideUnitCircle().Length(), 1.0f + 1e-6f);
        EXPECT_NEAR(Random::onUnitSphere().Length(), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    std::vector<int> a, b;
    for (auto* out : {&a, &b}) {
        EngineFixture f;  // seed 1
        for (int i = 0; i < 10; ++i) out->push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(a, b);
}
