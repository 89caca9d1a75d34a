#pragma once
#include <array>
#include <memory>

#include "common/ColorGradient.h"
#include "common/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

// A ribbon behind a moving node: it remembers where the node was over the
// last `time` seconds (game time) and is drawn from the node (gradient at 0,
// startWidth) to the oldest point (gradient at 1, endWidth).
// Aligned to a cache line so that an update's state (the component's flags,
// the settings and the ring's head) spans exactly the first two lines.
class alignas(64) TrailRenderer : public Component {
public:
    static constexpr int kMaxPoints = 64;
    struct Point {
        Vec3 position;
        double time = 0;
    };

    ~TrailRenderer() override;

    float time = 0.3f;
    float startWidth = 0.05f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.02f;
    bool emitting = true;

    // Forgets every remembered point (a ball put back into a basket).
    void Clear() { count_ = 0; }
    int pointCount() const { return count_; }
    // Oldest first.
    const Point& point(int i) const { return points_[Wrap(head_ + kMaxPoints - count_ + i)]; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // A ring index: the sums above are never negative, and a mask is
    // cheaper than a signed remainder for every ball's trail each frame.
    static_assert((kMaxPoints & (kMaxPoints - 1)) == 0, "the ring's size is a power of two");
    static size_t Wrap(int i) { return size_t(unsigned(i) & unsigned(kMaxPoints - 1)); }
    void DropOld(double now);

    // The ring's state right after the settings above, with copies of the
    // oldest time and the newest position: an update of a trail that
    // neither drops nor records a point reads only the object's first two
    // lines, not the ring, whose lines are cold by the time the next frame
    // comes round. Both copies mean nothing while the ring is empty.
    int head_ = 0;  // next write slot
    int count_ = 0;
    double oldestTime_ = 0;
    Vec3 newest_;

public:
    // Read only when drawing: after the state an update reads.
    ColorGradient colorGradient = ColorGradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    std::shared_ptr<Material> sharedMaterial;

private:
    size_t slot_ = RenderList<TrailRenderer>::kNotListed;
    std::array<Point, kMaxPoints> points_{};
};
