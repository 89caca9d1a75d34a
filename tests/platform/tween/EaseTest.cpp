/*
 * Checks easing from the bare formulas up to running tweens. The first tests call the ease
 * function and the curves directly and compare single values with known ones. The last one runs
 * three tweens side by side on an engine and reads the positions they have reached, which also
 * covers how a tween turns its time and settings into arguments for the ease.
 */
#include <gtest/gtest.h>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {
struct EaseCase {
    Ease ease;
    float t;
    float expected;
    // 0 selects the default. OutBack at 0.5 is 0.875 + 0.125 s: 1.0877 for the usual overshoot
    // 1.70158, and 0.9375 for 0.5.
    float param = 0;   // overshoot or amplitude
    // 0 selects a default here too; OutElastic then uses 0.3.
    float period = 0;  // fraction of the duration
};

// Reference values computed from Penner's formulas in double precision.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::OutExpo, 0.3f, 0.875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::InOutCirc, 0.75f, 0.93301270f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 0.5f, 0.9375f, 0.5f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.3f, 0.069375f},
    {Ease::InOutBounce, 0.6f, 0.65125f},
    {Ease::OutElastic, 0.25f, 0.91161165f},
    // Amplitude above 1 shifts the phase (asin branch); below 1 acts as 1.
    {Ease::OutElastic, 0.1f, 1.66913061f, 2.0f, 0.5f},
    {Ease::OutElastic, 0.3f, 1.10112712f, 0.5f, 0.5f},
    {Ease::OutElastic, 0.3f, 1.10112712f, 1.0f, 0.5f},
    {Ease::InElastic, 0.8f, -0.25f, 1.0f, 0.4f},
    {Ease::InOutElastic, 0.3f, 0.02393889f},
    {Ease::InOutElastic, 0.7f, 0.98536732f, 1.5f, 0.6f},
};
}  // namespace

TEST(EaseTest, PennerValues) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.param, c.period), c.expected, 2e-5f)
            << "ease " << int(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum values being consecutive, with these two as its ends.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        // A raw 2^(10(t - 1)) is still 0.00098 at t = 0, far outside this tolerance.
        EXPECT_NEAR(EvaluateEase(Ease(e), 0), 0, 1e-6f) << e;
        EXPECT_NEAR(EvaluateEase(Ease(e), 1), 1, 1e-6f) << e;
    }
}

TEST(EaseTest, CurveInterpolatesKeysWithTangents) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3u^2 - 2u^3
    // Outside its keys the curve holds the nearest end value.
    EXPECT_FLOAT_EQ(smooth.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2), 1);
}

// The tween takes the elastic period in seconds and the default ease is
// out-quad; an authored curve eases a tween too.
TEST(EaseTest, TweensApplyTheirEase) {
    EngineFixture f;
    Node& a = f.scene().CreateNode("a");
    Node& b = f.scene().CreateNode("b");
    Node& c = f.scene().CreateNode("c");
    Tweens::LocalMoveX(a, 1, 2).SetEase(Ease::OutElastic, 2, 1);  // period 1 s of 2 s
    Tweens::LocalMoveX(b, 1, 2);
    Tweens::LocalMoveX(c, 1, 2).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    f.Frames(24);  // 0.4 s: t = 0.2
    // The period becomes 1 / 2 = 0.5 and amplitude 2 shifts the phase by 0.5 / 12: 1 + 2 * 2^-2 *
    // sin(114 degrees) = 1.4568.
    EXPECT_NEAR(a.localPosition.x, 1.45677273f, 1e-3f);
    // 1 - 0.8^2 = 0.36.
    EXPECT_NEAR(b.localPosition.x, 0.36f, 1e-4f);
    // 3 * 0.04 - 2 * 0.008 = 0.104.
    EXPECT_NEAR(c.localPosition.x, 0.104f, 1e-4f);
}
