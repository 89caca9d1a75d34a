// A small ball moved by position at flight speed through a field of thin
// turning bars: every crossing must be reported, at 30 and at 60 fps. The
// expected crossings come from dense sampling of the same motion: the ball
// goes straight between the positions the game gave it at each frame, the
// bars turn steadily.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "common/Mathf.h"
#include "common/Pcg32.h"
#include "platform/time/Time.h"

namespace {
constexpr float kBallRadius = 0.03f;
constexpr float kFlySpeed = 2.0f;  // a leg of 1 unit takes 0.5 s
constexpr float kArc = 0.3f;       // arc height of a 1-unit leg
constexpr int kLegs = 12;

struct Spinner : Component {
    Vec3 axis;
    float phase = 0, speed = 0;  // degrees, degrees per second
    Quat At(double t) const { return Quat::AngleAxis(phase + speed * float(t), axis); }
    void Update() override { node().localRotation = At(Time::timeAsDouble()); }
};

// Flies legs of 1 unit along +z the way the game's controller does: flyTime
// advances by frame time x speed; at 1 the ball sits at the leg's end and the
// next leg starts there.
struct Flight : Component {
    Vec3 start;
    float flyTime = 0;
    int leg = 0;
    Vec3 Sample(float t) const {
        Vec3 end = start + Vec3{0, 0, 1};
        return Vec3::Lerp(start, end, t) + Vec3{0, 1, 0} * (std::sin(t * Mathf::PI) * kArc);
    }
    void Update() override {
        if (leg >= kLegs) return;
        flyTime += Time::deltaTime() * kFlySpeed;
        if (flyTime < 1) {
            node().SetPosition(Sample(flyTime));
            return;
        }
        start = start + Vec3{0, 0, 1};
        node().SetPosition(start);
        flyTime = 0;
        ++leg;
    }
};

struct Bar {
    Node* pivot;
    Collider* collider;
    Spinner* spin;
    Vec3 arm;  // bar centre in the pivot's frame
    bool capsule;
    Vec3 half;  // box half extents; capsule: x = half segment, y = radius
};

// Gap between the ball's surface and the bar at time t.
float Gap(const Bar& bar, Vec3 ball, double t) {
    Quat rot = bar.spin->At(t);
    Vec3 center = bar.pivot->localPosition + rot * bar.arm;
    Vec3 p = rot.Inverse() * (ball - center);
    if (bar.capsule) {
        Vec3 onCore{std::clamp(p.x, -bar.half.x, bar.half.x), 0, 0};
        return (p - onCore).Length() - bar.half.y - kBallRadius;
    }
    Vec3 onBox{std::clamp(p.x, -bar.half.x, bar.half.x), std::clamp(p.y, -bar.half.y, bar.half.y),
               std::clamp(p.z, -bar.half.z, bar.half.z)};
    return (p - onBox).Length() - kBallRadius;
}

class TunnellingTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(TunnellingTest, EveryCrossingOfTurningBarsIsReported) {
    const int fps = GetParam();
    const double dt = 1.0 / fps;
    Pcg32 rng(2024);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(rng.NextDouble()); };
    auto heightAt = [](float z) { return std::sin((z + 0.5f) * Mathf::PI) * kArc; };

    std::vector<Bar> bars;
    auto addBar = [&](Vec3 pivotPos, Vec3 axis, Vec3 arm, bool capsule, Vec3 size, float maxSpeed) {
        Node& pivot = scene().CreateNode("pivot");
        pivot.localPosition = pivotPos;
        auto& spin = pivot.AddComponent<Spinner>();
        spin.axis = axis.Normalized();
        spin.phase = uniform(0, 360);
        spin.speed = uniform(maxSpeed / 3, maxSpeed) * (rng.Next() & 1 ? 1.0f : -1.0f);
        pivot.localRotation = spin.At(0);
        Node& blade = scene().CreateNode("bar", &pivot);
        blade.localPosition = arm;
        blade.layer = 12;
        Collider* col;
        Vec3 half;
        if (capsule) {
            auto& c = blade.AddComponent<CapsuleCollider>();
            c.direction = 0;
            c.radius = size.y;
            c.height = size.x;
            half = {size.x * 0.5f - size.y, size.y, 0};
            col = &c;
        } else {
            auto& c = blade.AddComponent<BoxCollider>();
            c.size = size;
            half = size * 0.5f;
            col = &c;
        }
        bars.push_back({&pivot, col, &spin, arm, capsule, half});
    };
    for (int leg = 0; leg < kLegs; ++leg) {
        float z = float(leg);
        // Blades on arms sweeping across the path near the leg's top, thin in
        // the direction they move.
        for (float side : {-1.0f, 1.0f})
            addBar({0.35f * side, heightAt(z) + uniform(-0.03f, 0.03f), z + uniform(-0.15f, 0.15f)}, {0, 1, 0},
                   {0.25f, 0, 0}, false, {0.5f, 0.1f, 0.02f}, 720);
        // Propellers turning about the flight direction: boxes and a capsule.
        for (float dz : {-0.3f, 0.3f}) {
            float zb = z + dz + uniform(-0.05f, 0.05f);
            addBar({uniform(-0.08f, 0.08f), heightAt(zb) + uniform(-0.08f, 0.08f), zb}, {0, 0, 1}, {}, false,
                   {uniform(0.6f, 0.9f), 0.02f, 0.02f}, 540);
        }
        float zc = z + 0.45f;
        addBar({uniform(-0.08f, 0.08f), heightAt(zc) + uniform(-0.08f, 0.08f), zc}, {uniform(-0.2f, 0.2f), 0, 1}, {},
               true, {uniform(0.6f, 0.9f), 0.01f, 0}, 540);
    }

    Node& ball = Ball({0, 0, -0.5f}, kBallRadius);
    auto& flight = ball.AddComponent<Flight>();
    flight.start = {0, 0, -0.5f};
    auto& log = ball.AddComponent<ContactLog>();

    std::vector<Vec3> path{ball.Position()};
    const int frames = int(std::ceil(kLegs * 0.5 * fps)) + 4;
    for (int k = 1; k <= frames; ++k) {
        e().Frame(dt);
        path.push_back(ball.Position());
    }

    const float offset = world().settings.contactOffset;
    const float doubt = 0.0015f;  // closer calls than this are not judged
    const int samples = 12000 / fps;  // the same spacing along the path at either rate
    int judged = 0, crossings = 0, missedByFrameEnds = 0;
    for (const Bar& bar : bars) {
        std::vector<long long> expected, reported;
        for (const auto& entry : log.entries)
            if (entry.other == bar.collider) reported.push_back(entry.frame);
        bool touching = false, ambiguous = false, endsTouched = false;
        int missedHere = 0;
        for (int k = 2; k <= frames; ++k) {
            float gap = 1e9f, endGap = Gap(bar, path[size_t(k)], k * dt);
            if ((path[size_t(k)] - bar.pivot->localPosition).Length() < 1.0f) {
                for (int j = 0; j <= samples; ++j) {
                    float f = float(j) / samples;
                    gap = std::min(gap, Gap(bar, Vec3::Lerp(path[size_t(k - 1)], path[size_t(k)], f), (k - 1 + f) * dt));
                }
            }
            float threshold = touching ? offset : 0.0f;
            if (std::fabs(gap - threshold) < doubt) ambiguous = true;
            bool now = gap <= threshold;
            if (now && !touching) {
                expected.push_back(k);
                endsTouched = false;
            }
            if (now) endsTouched |= endGap <= 0;
            if (!now && touching && !endsTouched) ++missedHere;
            touching = now;
        }
        if (ambiguous) continue;
        ++judged;
        crossings += int(expected.size());
        missedByFrameEnds += missedHere;
        EXPECT_EQ(reported, expected) << "bar at z " << bar.pivot->localPosition.z;
    }
    // The field is a real test: most bars are judged, many are crossed, and
    // some crossings would be lost by a check at frame ends only.
    EXPECT_GE(judged, int(bars.size()) * 3 / 4);
    EXPECT_GE(crossings, 8);
    if (fps == 30) {
        EXPECT_GT(missedByFrameEnds, 0);
    }
    for (const auto& entry : log.entries) {
        EXPECT_EQ(entry.collision.otherLayer, 12);
        // The normal points from the bar's surface towards the ball.
        EXPECT_GT(Vec3::Dot(entry.collision.normal, path[size_t(entry.frame)] - entry.collision.point), -0.05f);
    }
    std::printf("fps %d: %zu bars, %d judged, %d crossings, %d between frame ends\n", fps, bars.size(), judged,
                crossings, missedByFrameEnds);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TunnellingTest, ::testing::Values(30, 60));
