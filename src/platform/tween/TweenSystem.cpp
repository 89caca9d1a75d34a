#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "common/Quat.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/TweenOffsets.h"

namespace {
// Time comparisons allow for float rounding in the sum of frame times, so a
// 1 s tween at 60 fps ends on its 60th advance, and a tween delayed by exactly
// another one's duration starts in the frame that one ends.
constexpr float kTimeEpsilon = 1e-5f;

bool IsLive(TweenState s) { return s == TweenState::Waiting || s == TweenState::Running; }

// The signed difference to `to` the shorter way round, in (-180, 180].
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Quat QuatOf(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void Store(Quat q, float* v) {
    v[0] = q.x;
    v[1] = q.y;
    v[2] = q.z;
    v[3] = q.w;
}
void Store(Vec3 p, float* v) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
}
}  // namespace

TweenSystem::TweenSystem(size_t reserve) {
    records_.reserve(reserve);
    lives_.reserve(reserve);
    actions_.reserve(reserve);
    sides_.reserve(reserve);
    order_.reserve(reserve);
    free_.reserve(reserve);
}

TweenSystem& TweenSystem::Current() { return Engine::Current().SystemOf<TweenSystem>(SystemSlot::Tweens); }

uint32_t TweenSystem::Acquire() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    records_.emplace_back();
    lives_.emplace_back();
    actions_.emplace_back();
    sides_.emplace_back();
    // order_ and free_ never hold more entries than there are slots; growing
    // them here keeps their later push_backs from allocating.
    order_.reserve(records_.capacity());
    free_.reserve(records_.capacity());
    return uint32_t(records_.size() - 1);
}

void TweenSystem::Release(uint32_t slot) {
    TweenRecord& r = records_[slot];
    r.state = TweenState::Free;
    ++r.generation;
    r.target = nullptr;
    r.life = nullptr;
    lives_[slot].reset();
    actions_[slot].Reset();
    free_.push_back(slot);
}

Tween TweenSystem::Start(Object& target, TweenGetter get, TweenSetter set, intptr_t key, const float* end, int count,
                         float duration, TweenKind kind) {
    assert(count >= 1 && count <= 4);
    uint32_t slot = Acquire();
    TweenRecord& r = records_[slot];
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.duration = std::max(duration, 0.0f);
    r.invDuration = r.duration > 0 ? 1 / r.duration : 0;
    std::memcpy(r.to, end, sizeof(float) * size_t(count));
    r.get = get;
    r.set = set;
    r.target = &target;
    r.key = key;
    r.kind = kind;
    r.count = uint8_t(count);
    r.state = TweenState::Waiting;
    lives_[slot] = target.Life();
    r.life = lives_[slot].get();
    order_.push_back(slot);
    return Tween(this, slot, generation);
}

TweenRecord* TweenSystem::Record(uint32_t slot, uint32_t generation) {
    if (slot >= records_.size()) return nullptr;
    TweenRecord& r = records_[slot];
    return r.generation == generation && IsLive(r.state) ? &r : nullptr;
}

void TweenSystem::SetCurve(uint32_t slot, const AnimationCurve& curve) {
    sides_[slot].curve.keys.assign(curve.keys.begin(), curve.keys.end());
    records_[slot].ease = Ease::Curve;
}

void TweenSystem::Step(float dt) {
    stepping_ = true;
    const size_t n = order_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = order_[i];
        TweenRecord& r = records_[slot];
        if (IsLive(r.state)) {
            if (r.life->alive)
                Advance(slot, dt);
            else
                r.state = TweenState::Dead;  // target destroyed: gone without its action
        }
        // Re-read: a completion action may have started tweens and moved the pool.
        if (records_[slot].state == TweenState::Dead)
            Release(slot);
        else
            order_[kept++] = slot;
    }
    // Tweens started by completion actions during this step first advance in
    // the next one.
    for (size_t i = n; i < order_.size(); ++i) order_[kept++] = order_[i];
    order_.resize(kept);
    stepping_ = false;
}

void TweenSystem::Advance(uint32_t slot, float dt) {
    TweenRecord& r = records_[slot];
    r.time += dt;
    if (r.state == TweenState::Waiting) {
        if (r.time + kTimeEpsilon < r.delay) return;
        Capture(slot, false);
    }
    const float elapsed = r.time - r.delay;
    if (elapsed + kTimeEpsilon >= r.duration) {
        Finish(slot);
        return;
    }
    Apply(slot, std::max(elapsed, 0.0f) * r.invDuration);
}

void TweenSystem::Capture(uint32_t slot, bool forCompletion) {
    TweenRecord& r = records_[slot];
    r.get(*r.target, r.key, r.from);
    r.state = TweenState::Running;
    Side& side = sides_[slot];
    switch (r.kind) {
        case TweenKind::Values:
            if (r.flags & TweenFlag::Shortest)
                for (int i = 0; i < r.count; ++i) r.to[i] = r.from[i] + DeltaAngle(r.from[i], r.to[i]);
            break;
        case TweenKind::RotateAdd: break;
        case TweenKind::Offsets: {
            if (forCompletion) break;  // the end is the rest position; no swings needed
            const Vec3 size{r.to[0], r.to[1], r.to[2]};
            if (r.flags & TweenFlag::Shake)
                TweenOffsets::BuildShake(side.points, size, r.duration, r.arg[0], r.arg[1],
                                         (r.flags & TweenFlag::FadeOut) != 0);
            else
                TweenOffsets::BuildPunch(side.points, size, r.duration, r.arg[0], r.arg[1]);
            break;
        }
        case TweenKind::Path:
            side.points[0] = {r.from[0], r.from[1], r.from[2]};
            if (!forCompletion)
                CatmullRomPath::BuildLengths(side.points.data(), int(side.points.size()), r.subdivisions, side.lengths);
            break;
    }
}

float TweenSystem::EaseAt(const TweenRecord& r, uint32_t slot, float t) const {
    if (r.ease == Ease::Curve) return sides_[slot].curve.Evaluate(t);
    return EvaluateEase(r.ease, t, r.easeParam, r.easePeriod);
}

void TweenSystem::Apply(uint32_t slot, float t) {
    TweenRecord& r = records_[slot];
    float v[4];
    switch (r.kind) {
        case TweenKind::Values: {
            const float e = EaseAt(r, slot, t);
            for (int i = 0; i < r.count; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
            break;
        }
        case TweenKind::RotateAdd: {
            const float e = EaseAt(r, slot, t);
            Store(QuatOf(r.from) * Quat::Euler(r.to[0] * e, r.to[1] * e, r.to[2] * e), v);
            break;
        }
        case TweenKind::Offsets: {
            // Each swing takes an equal share of the time and is eased on its own.
            const std::vector<Vec3>& swings = sides_[slot].points;
            const int n = int(swings.size());
            const float x = t * float(n);
            const int i = std::min(int(x), n - 1);
            const Vec3 a = i > 0 ? swings[size_t(i - 1)] : Vec3::Zero();
            const Vec3 o = a + (swings[size_t(i)] - a) * EaseAt(r, slot, x - float(i));
            Store(Vec3{r.from[0], r.from[1], r.from[2]} + o, v);
            break;
        }
        case TweenKind::Path: {
            const Side& side = sides_[slot];
            Store(CatmullRomPath::Evaluate(side.points.data(), int(side.points.size()), r.subdivisions, side.lengths,
                                           EaseAt(r, slot, t)),
                  v);
            break;
        }
    }
    Write(r, v);
}

void TweenSystem::ApplyEnd(uint32_t slot) {
    TweenRecord& r = records_[slot];
    float v[4];
    switch (r.kind) {
        case TweenKind::Values:
            if (r.ease == Ease::Curve) {
                const float e = sides_[slot].curve.Evaluate(1);
                for (int i = 0; i < r.count; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
            } else {
                std::memcpy(v, r.to, sizeof v);
            }
            break;
        case TweenKind::RotateAdd: Store(QuatOf(r.from) * Quat::Euler(r.to[0], r.to[1], r.to[2]), v); break;
        case TweenKind::Offsets: std::memcpy(v, r.from, sizeof v); break;
        case TweenKind::Path: Store(sides_[slot].points.back(), v); break;
    }
    Write(r, v);
}

void TweenSystem::Write(TweenRecord& r, float* v) {
    if (r.flags & TweenFlag::Snap)
        for (int i = 0; i < r.count; ++i) v[i] = std::round(v[i]);
    r.set(*r.target, r.key, v);
}

void TweenSystem::Finish(uint32_t slot) {
    if (records_[slot].state == TweenState::Waiting) Capture(slot, true);
    ApplyEnd(slot);
    records_[slot].state = TweenState::Dead;
    RunAction(slot);
}

void TweenSystem::RunAction(uint32_t slot) {
    if (!actions_[slot]) return;
    // Moved out first: the action may start tweens, which can grow the pool.
    TweenAction action = std::move(actions_[slot]);
    action();
}

int TweenSystem::Kill(const Object& target, bool complete) {
    const LifeToken* life = target.Life().get();
    const size_t n = order_.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = order_[i];
        if (records_[slot].life != life || !IsLive(records_[slot].state)) continue;
        ++count;
        if (complete)
            Finish(slot);
        else
            records_[slot].state = TweenState::Dead;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    const size_t n = order_.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = order_[i];
        if (!IsLive(records_[slot].state)) continue;
        ++count;
        if (complete && records_[slot].life->alive)
            Finish(slot);
        else
            records_[slot].state = TweenState::Dead;
    }
    return count;
}

void TweenSystem::KillOne(uint32_t slot, uint32_t generation, bool complete) {
    if (!Record(slot, generation)) return;
    if (complete && records_[slot].life->alive)
        Finish(slot);
    else
        records_[slot].state = TweenState::Dead;
}

bool TweenSystem::IsTweening(const Object& target) const {
    const LifeToken* life = target.Life().get();
    for (uint32_t slot : order_)
        if (records_[slot].life == life && IsLive(records_[slot].state)) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (uint32_t slot : order_) count += IsLive(records_[slot].state) ? 1 : 0;
    return count;
}

void TweenSystem::OnSceneUnloaded() {
    // The scene's objects are gone; drop their tweens now rather than at the
    // next step. Tweens of objects that outlive the scene run on. (If a
    // completion action unloads the scene, the running step sweeps them.)
    if (stepping_) {
        for (uint32_t slot : order_)
            if (!records_[slot].life->alive) records_[slot].state = TweenState::Dead;
        return;
    }
    size_t kept = 0;
    for (uint32_t slot : order_) {
        TweenRecord& r = records_[slot];
        if (r.state == TweenState::Dead || !r.life->alive)
            Release(slot);
        else
            order_[kept++] = slot;
    }
    order_.resize(kept);
}
