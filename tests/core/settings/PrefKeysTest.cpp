/*
 * Pins the exact text of composed preference keys, because a saved value is found again only under
 * the identical string; numbers are joined in argument order, without padding.
 */
#include <gtest/gtest.h>

#include "core/settings/Layers.h"
#include "core/settings/PrefKeys.h"

TEST(PrefKeys, ComposedKeysArePlainConcatenations) {
    EXPECT_EQ(PrefKeys::CoctailProgress(2, 1), "skin_0_2_1");
    EXPECT_EQ(PrefKeys::CoctailFull(2, 1), "skin_0_2_1_full");
    EXPECT_EQ(PrefKeys::CoctailProgress(12, 3), "skin_0_12_3");
    EXPECT_EQ(PrefKeys::Skin(1, 3), "skin_1_3");
    EXPECT_EQ(PrefKeys::CurrentSkin(2), "currentSkin_2");
    // A removed ball keeps the in-flight layer on purpose.
    static_assert(Layers::BallRemoved == Layers::BallInFly);
}
