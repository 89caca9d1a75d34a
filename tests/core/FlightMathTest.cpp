// The arc of a leg and its parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/ArcSineMemo.h"
#include "core/FlightMath.h"
#include "core/settings/GameSettings.h"

namespace {
struct ArcCase {
    const char* what;
    Vec3 start, end;
    float height, t;
    Vec3 expected;
};
}  // namespace

TEST(SampleParabola, LiftsTheStraightLineBySineTimesHeight) {
    // In the middle the sine is 1, so the full height is added to the straight line: climbing from
    // 0 to 0.5 gives 0.25 + 0.3 = 0.55. The level leg also shows half of its 0.01 rise there: 0.1
    // + 0.6 + 0.005 = 0.705.
    const ArcCase cases[] = {
        {"start", {0, 0, 0}, {0, 0.5f, 1}, 0.3f, 0, {0, 0, 0}},
        {"end", {0, 0, 0}, {0, 0.5f, 1}, 0.3f, 1, {0, 0.5f, 1}},
        {"climbing, middle", {0, 0, 0}, {0, 0.5f, 1}, 0.3f, 0.5f, {0, 0.55f, 0.5f}},
        {"falling, middle", {0, 0.5f, 0}, {0.2f, 0, 1}, 0.3f, 0.5f, {0.1f, 0.55f, 0.5f}},
        {"level legs end 0.01 higher", {0, 0.1f, 0}, {0, 0.1f, 2}, 0.6f, 1, {0, 0.11f, 2}},
        {"level, middle", {0, 0.1f, 0}, {0, 0.1f, 2}, 0.6f, 0.5f, {0, 0.705f, 1}},
        {"straight up has no bulge", {0, 0, 0}, {0, 1, 0}, 0.3f, 0.5f, {0, 0.5f, 0}},
        {"almost straight down has none", {0, 1, 0}, {0.001f, 0, 0.001f}, 0.3f, 0.5f, {0.0005f, 0.5f, 0.0005f}},
    };
    for (const ArcCase& c : cases) {
        const Vec3 p = FlightMath::SampleParabola(c.start, c.end, c.height, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.what;
    }
}

TEST(LegParameters, ALegOneUnitLongLastsHalfASecondAtTheDefaultSpeed) {
    GameSettings::ResetToDefaults();
    // The leg is one unit long because 0.6² + 0.8² = 1, so length and not just the distance along
    // one axis must count.
    const float speed = FlightMath::CalculateSpeed({0, 0, 0}, {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(speed, 2.0f);  // flyTime per second: 1 / 0.5 s
    EXPECT_FLOAT_EQ(FlightMath::CalculateHeight({0, 0, 0}, {0, 0.6f, 0.8f}), 0.3f);
    GameSettings::flySpeed = 3;
    // Speed is flySpeed divided by the length: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(FlightMath::CalculateSpeed({0, 0, 0}, {0, 0, 2}), 1.5f);
    // The settings are shared by the whole program, so the changed speed must not reach later
    // tests.
    GameSettings::ResetToDefaults();
}

TEST(ArcSineMemo, AnswersEveryTWithItsOwnSine) {
    // One slot sees a run of balls at other speeds, a repeat, and legs and
    // frames past the remembered range; -0 keeps its own bits.
    struct Ask {
        int leg, frame;
        float t;
    };
    const Ask asks[] = {{0, 0, 0.0f},  {0, 0, -0.0f}, {2, 5, 0.25f}, {2, 5, 0.3f},    {2, 5, 0.25f},
                        {2, 5, 0.25f}, {3, 5, 0.75f}, {-1, 0, 0.5f}, {99, 1, 0.1f}, {1, 100000, 0.9f}};
    // One memo serves the whole table. What it keeps for leg 2, frame 5 at t 0.25 must not be
    // handed out when the same slot is asked for 0.3.
    static ArcSineMemo memo;
    for (const Ask& a : asks) {
        const float got = memo.Of(a.leg, a.frame, a.t);
        const float want = FlightMath::ArcSine(a.t);
        // Bytes are compared because 0 == -0 would hide a lost sign.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(float)), 0) << "leg " << a.leg << " frame " << a.frame << " t " << a.t;
    }
}
