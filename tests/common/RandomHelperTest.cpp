/*
 * Draws many values from RandomHelper and checks their bounds, then that the sequence depends on
 * the seed alone. The generator is shared state, so both tests seed it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/RandomHelper.h"

TEST(RandomHelper, RangesHoldTheirBounds) {
    RandomHelper::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = RandomHelper::SystemRandom(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3) << "the upper bound is excluded";
        seen.insert(v);

        // Float arguments pick the float overload, which excludes its upper bound too.
        float f = RandomHelper::SystemRandom(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 2.0f);
        float u = RandomHelper::SystemRandomValue();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        int r01 = RandomHelper::Random01();
        ASSERT_TRUE(r01 == 0 || r01 == 1);
        int r11 = RandomHelper::Random11();
        ASSERT_TRUE(r11 == -1 || r11 == 1);
        ASSERT_FALSE(RandomHelper::RandomBool(0.0f));
        ASSERT_TRUE(RandomHelper::RandomBool(1.0f));
    }
    // -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u) << "every value of the range comes up";
    EXPECT_EQ(RandomHelper::SystemRandom(4, 4), 4) << "an empty range gives min";
    EXPECT_EQ(RandomHelper::SystemRandom(4, 1), 4);
    EXPECT_EQ(RandomHelper::SystemRandom(0.5f, 0.5f), 0.5f);
    // A tiny float range still never returns its top.
    for (int i = 0; i < 200; ++i) ASSERT_LT(RandomHelper::SystemRandom(1.0f, 1.0000001f), 1.0000001f);
}

TEST(RandomHelper, OneSeedGivesOneSequence) {
    auto draw = [](uint64_t seed) {
        // Seeding inside the helper makes each call start afresh, whatever was drawn before.
        RandomHelper::Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(RandomHelper::SystemRandom(0, 1 << 30));
        return out;
    };
    EXPECT_EQ(draw(9), draw(9));
    EXPECT_NE(draw(9), draw(10));
    EXPECT_NE(RandomHelper::DeriveSeed(1), 1u);
    EXPECT_NE(RandomHelper::DeriveSeed(1), RandomHelper::DeriveSeed(2));
}
