#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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

// The default ease and linear without a call; the rest out of line.
inline float FastEase(Ease e, float t, float param, float period) {
    if (e == Ease::OutQuad) return t * (2 - t);
    if (e == Ease::Linear) return t;
    return EvaluateEase(e, t, param, period);
}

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
    v[3] = 0;
}
}  // namespace

TweenSystem::TweenSystem(size_t reserve) {
    records_.reserve(reserve);
    slots_.reserve(reserve);
    actions_.reserve(reserve);
    sides_.reserve(reserve);
    freeIds_.reserve(reserve);
}

TweenSystem& TweenSystem::Current() { return Engine::Current().SystemOf<TweenSystem>(SystemSlot::Tweens); }

uint32_t TweenSystem::AcquireId() {
    if (!freeIds_.empty()) {
        uint32_t id = freeIds_.back();
        freeIds_.pop_back();
        return id;
    }
    slots_.emplace_back();
    actions_.emplace_back();
    sides_.emplace_back();
    freeIds_.reserve(slots_.capacity());  // so releasing ids never allocates
    return uint32_t(slots_.size() - 1);
}

void TweenSystem::ReleaseId(uint32_t id, bool targetAlive) {
    Slot& slot = slots_[id];
    slot.where = kNowhere;
    ++slot.generation;
    slot.aliveAtDeaths = targetAlive ? LifeToken::DeathCount() : kNeverAlive;
    actions_[id].Reset();
    freeIds_.push_back(id);
}

void TweenSystem::MarkDead(size_t index, bool targetAlive) {
    TweenRecord& r = records_[index];
    r.state = TweenState::Dead;
    ++dead_;
    ReleaseId(r.id, targetAlive);
}

void TweenSystem::Compact() {
    // Dead records gave their ids back when they died; only the live ones
    // move, and their slots follow them.
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].state == TweenState::Dead) continue;
        if (kept != i) {
            records_[kept] = records_[i];
            slots_[records_[kept].id].where = uint32_t(kept);
        }
        ++kept;
    }
    records_.resize(kept);
    dead_ = 0;
}

Tween TweenSystem::Start(Object& target, TweenGetter get, TweenSetter set, intptr_t key, const float* end, int count,
                         float duration, TweenKind kind, float* field) {
    assert(count >= 1 && count <= 4);
    // Reuse the room of ended records before growing the array.
    if (walking_ == 0 && dead_ > 0 && records_.size() == records_.capacity()) Compact();
    const uint32_t id = AcquireId();
    Slot& slot = slots_[id];
    // A slot whose last tween ended on this very object while it was alive,
    // with no death on this thread since, holds its token already: nothing of
    // the object or its token is read. (An object keeps one token for life,
    // and one destroyed since would have counted a death.) Otherwise the
    // shared pointers are compared, which changes no reference count, and
    // copied only for another target.
    TweenBinding& b = slot.binding;
    const bool knownAlive = b.target == &target && slot.aliveAtDeaths == LifeToken::DeathCount();
    if (!knownAlive) {
        const std::shared_ptr<LifeToken>& life = target.Life();
        if (slot.life != life) slot.life = life;
        b.target = &target;
    }
    b.set = set;
    b.get = get;
    b.key = key;
    if (kind != TweenKind::Values) sides_[id].params = {};
    // Written in place: a record assembled on the stack and then copied is
    // read back in wide loads from narrow stores, which stalls.
    slot.where = uint32_t(records_.size());
    TweenRecord& r = records_.emplace_back();
    r.state = TweenState::Waiting;
    r.kind = kind;
    r.duration = std::max(duration, 0.0f);
    r.invDuration = r.duration > 0 ? 1 / r.duration : 0;
    for (int k = 0; k < count; ++k) r.to[k] = end[k];
    r.count = uint8_t(count);
    r.id = id;
    r.field = field;
    if (!knownAlive && !slot.life->alive) lifeCheckDue_ = true;  // died before the step could see it
    return Tween(this, id, slot.generation);
}

TweenRecord* TweenSystem::Record(uint32_t id, uint32_t generation) {
    if (id >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id];
    if (slot.generation != generation || slot.where == kNowhere) return nullptr;
    TweenRecord& r = records_[slot.where];
    return IsLive(r.state) ? &r : nullptr;
}

void TweenSystem::SetCurve(uint32_t id, const AnimationCurve& curve) {
    sides_[id].curve.keys.assign(curve.keys.begin(), curve.keys.end());
    records_[slots_[id].where].ease = Ease::Curve;
}

namespace {
// What the setter of a field tween does: store `count` (1-4) floats. Two
// to four go in two 8-byte stores, the second overlapping the first below
// four, so positions and colours mixed in one array take the same branch.
inline void StoreField(float* field, const float* v, int count) {
    if (count == 1) {
        field[0] = v[0];
        return;
    }
    std::memcpy(field, v, 8);
    std::memcpy(field + count - 2, v + count - 2, 8);
}

// StoreField of the eased values.
inline void LerpField(const TweenRecord& r, float e) {
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = r.from[k] + (r.to[k] - r.from[k]) * e;
    StoreField(r.field, v, r.count);
}

// A running tween of a field's floats with the default ease, the one kind
// a step advances without a call: state, kind and ease are its first three
// bytes, compared at once.
static_assert(std::endian::native == std::endian::little && offsetof(TweenRecord, state) == 0 &&
              offsetof(TweenRecord, kind) == 1 && offsetof(TweenRecord, ease) == 2);
constexpr uint32_t kHeadMask = 0xFFFFFF;
constexpr uint32_t kPlainHead =
    uint32_t(TweenState::Running) | uint32_t(TweenKind::Values) << 8 | uint32_t(kDefaultEase) << 16;
inline bool IsPlainRunning(const TweenRecord& r) {
    uint32_t head;
    std::memcpy(&head, &r, sizeof head);
    return (head & kHeadMask) == kPlainHead && !(r.flags & TweenFlag::Snap) && r.field;
}

// Advances records from `i` on while they are plain running tweens that do
// not end in this advance, exactly as the general path would, and skips
// ended ones; returns the first record left for the general path. A loop of
// its own, with no call, so its values stay in registers.
[[gnu::noinline]] size_t AdvancePlain(TweenRecord* records, size_t i, size_t n, float dt) {
    TweenRecord* const end = records + n;
    TweenRecord* r = records + i;
    for (; r != end; ++r) {
        if (!IsPlainRunning(*r)) {
            if (r->state == TweenState::Dead) continue;
            break;
        }
        const float time = r->time + dt;
        const float elapsed = time - r->delay;
        if (elapsed + kTimeEpsilon >= r->duration) break;
        r->time = time;
        const float t = std::max(elapsed, 0.0f) * r->invDuration;
        LerpField(*r, t * (2 - t));
    }
    return size_t(r - records);
}
}  // namespace

void TweenSystem::Step(float dt) {
    ++walking_;
    // Every live record's target was alive when the last step began, unless
    // an object died since (or a tween was started on a dead one); an object
    // may also die during this step, in a getter, setter or completion
    // action, which is checked after each call out.
    uint64_t& deaths = LifeToken::DeathCount();
    const uint64_t deathsAtStart = deaths;
    const bool anyDied = lifeCheckDue_ || deathsAtStart != deathsSeen_;
    lifeCheckDue_ = false;
    bool checkLife = anyDied;
    // Tweens started by completion actions during this step are appended
    // past `n` and first advance in the next step. Calls out may start
    // tweens and move the array: `records` is read again after each.
    const size_t n = records_.size();
    TweenRecord* records = records_.data();
    auto afterCallOut = [&] {
        records = records_.data();
        checkLife = anyDied || deaths != deathsAtStart;
    };
    for (size_t i = 0; i < n; ++i) {
        if (!checkLife && (i = AdvancePlain(records, i, n, dt)) == n) break;
        TweenRecord* r = &records[i];
        if (!IsLive(r->state)) continue;
        if (checkLife && !slots_[r->id].life->alive) {
            MarkDead(i);  // target destroyed: gone without its action
            continue;
        }
        r->time += dt;
        if (r->state == TweenState::Waiting) {
            if (r->time + kTimeEpsilon < r->delay) continue;
            Capture(i, false);
            afterCallOut();
            r = &records[i];
        }
        const float elapsed = r->time - r->delay;
        if (elapsed + kTimeEpsilon >= r->duration) {
            Finish(i, true);  // nothing below uses r
            afterCallOut();
            continue;
        }
        const float t = std::max(elapsed, 0.0f) * r->invDuration;
        if (r->field && r->kind == TweenKind::Values && r->ease != Ease::Curve && !(r->flags & TweenFlag::Snap)) {
            const float e = r->ease == Ease::Linear ? t : EaseAt(i, t);
            LerpField(*r, e);
        } else {
            Apply(i, t);
            afterCallOut();
        }
    }
    deathsSeen_ = deathsAtStart;
    EndWalk();
}

void TweenSystem::EndWalk() {
    if (--walking_ == 0 && dead_ * 4 > records_.size()) Compact();
}

void TweenSystem::Capture(size_t index, bool forCompletion) {
    TweenRecord& r = records_[index];
    const TweenBinding& b = slots_[r.id].binding;
    b.get(*b.target, b.key, r.from);
    r.state = TweenState::Running;
    Side& side = sides_[r.id];
    const TweenParams& p = side.params;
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
                TweenOffsets::BuildShake(side.points, size, r.duration, p.arg[0], p.arg[1],
                                         (r.flags & TweenFlag::FadeOut) != 0);
            else
                TweenOffsets::BuildPunch(side.points, size, r.duration, p.arg[0], p.arg[1]);
            break;
        }
        case TweenKind::Path:
            side.points[0] = {r.from[0], r.from[1], r.from[2]};
            if (!forCompletion)
                CatmullRomPath::BuildLengths(side.points.data(), int(side.points.size()), p.subdivisions, side.lengths);
            break;
    }
}

float TweenSystem::EaseAt(size_t index, float t) const {
    const TweenRecord& r = records_[index];
    const Side& side = sides_[r.id];
    if (r.ease == Ease::Curve) return side.curve.Evaluate(t);
    return FastEase(r.ease, t, side.params.easeParam, side.params.easePeriod);
}

void TweenSystem::Apply(size_t index, float t) {
    TweenRecord& r = records_[index];
    const uint32_t id = r.id;
    float v[4] = {};
    switch (r.kind) {
        case TweenKind::Values: {
            const float e = EaseAt(index, t);
            for (int i = 0; i < r.count; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
            break;
        }
        case TweenKind::RotateAdd: {
            const float e = EaseAt(index, t);
            Store(QuatOf(r.from) * Quat::Euler(r.to[0] * e, r.to[1] * e, r.to[2] * e), v);
            break;
        }
        case TweenKind::Offsets: {
            // Each swing takes an equal share of the time and is eased on its own.
            const std::vector<Vec3>& swings = sides_[id].points;
            const int n = int(swings.size());
            const float x = t * float(n);
            const int i = std::min(int(x), n - 1);
            const Vec3 a = i > 0 ? swings[size_t(i - 1)] : Vec3::Zero();
            const Vec3 o = a + (swings[size_t(i)] - a) * EaseAt(index, x - float(i));
            Store(Vec3{r.from[0], r.from[1], r.from[2]} + o, v);
            break;
        }
        case TweenKind::Path: {
            const Side& side = sides_[id];
            Store(CatmullRomPath::Evaluate(side.points.data(), int(side.points.size()), side.params.subdivisions,
                                           side.lengths,
                                           EaseAt(index, t)),
                  v);
            break;
        }
    }
    Write(index, v);
}

void TweenSystem::ApplyEnd(size_t index) {
    TweenRecord& r = records_[index];
    const uint32_t id = r.id;
    float v[4] = {};
    switch (r.kind) {
        case TweenKind::Values:
            if (r.ease == Ease::Curve) {
                const float e = sides_[id].curve.Evaluate(1);
                for (int i = 0; i < r.count; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
            } else {
                std::memcpy(v, r.to, sizeof v);
            }
            break;
        case TweenKind::RotateAdd: Store(QuatOf(r.from) * Quat::Euler(r.to[0], r.to[1], r.to[2]), v); break;
        case TweenKind::Offsets: std::memcpy(v, r.from, sizeof v); break;
        case TweenKind::Path: Store(sides_[id].points.back(), v); break;
    }
    Write(index, v);
}

void TweenSystem::Write(size_t index, float* v) {
    const TweenRecord& r = records_[index];
    if (r.flags & TweenFlag::Snap)
        for (int i = 0; i < r.count; ++i) v[i] = std::round(v[i]);
    if (r.field) {
        StoreField(r.field, v, r.count);
        return;
    }
    const TweenBinding& b = slots_[r.id].binding;
    b.set(*b.target, b.key, v);
}

void TweenSystem::Finish(size_t index, bool targetAlive) {
    if (records_[index].state == TweenState::Waiting) Capture(index, true);
    const TweenRecord& r = records_[index];
    if (r.field && r.kind == TweenKind::Values && r.ease != Ease::Curve && !(r.flags & TweenFlag::Snap))
        StoreField(r.field, r.to, r.count);  // what ApplyEnd writes for a plain field tween
    else
        ApplyEnd(index);
    // Moved out before the id is freed: the action may start tweens, which
    // take this id again or grow the pool.
    TweenAction action = std::move(actions_[records_[index].id]);
    MarkDead(index, targetAlive);
    if (action) action();
}

int TweenSystem::Kill(const Object& target, bool complete) {
    const LifeToken* life = target.Life().get();
    ++walking_;  // completion actions may start tweens; they land past n
    const size_t n = records_.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!IsLive(records_[i].state) || slots_[records_[i].id].life.get() != life) continue;
        ++count;
        if (complete)
            Finish(i, life->alive);
        else
            MarkDead(i);
    }
    EndWalk();
    return count;
}

int TweenSystem::KillAll(bool complete) {
    ++walking_;
    const size_t n = records_.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!IsLive(records_[i].state)) continue;
        ++count;
        if (complete && slots_[records_[i].id].life->alive)
            Finish(i, true);
        else
            MarkDead(i);
    }
    EndWalk();
    return count;
}

void TweenSystem::KillOne(uint32_t id, uint32_t generation, bool complete) {
    if (!Record(id, generation)) return;
    const size_t index = slots_[id].where;
    ++walking_;
    if (complete && slots_[id].life->alive)
        Finish(index, true);
    else
        MarkDead(index);
    EndWalk();
}

bool TweenSystem::IsTweening(const Object& target) const {
    const LifeToken* life = target.Life().get();
    for (size_t i = 0; i < records_.size(); ++i)
        if (IsLive(records_[i].state) && slots_[records_[i].id].life.get() == life) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const TweenRecord& r : records_) count += IsLive(r.state) ? 1 : 0;
    return count;
}

void TweenSystem::OnSceneUnloaded() {
    // The scene's objects are gone; drop their tweens now rather than at the
    // next step. Tweens of objects that outlive the scene run on.
    for (size_t i = 0; i < records_.size(); ++i)
        if (IsLive(records_[i].state) && !slots_[records_[i].id].life->alive) MarkDead(i);
    // Free slots let go of the tokens they kept.
    for (uint32_t id : freeIds_) {
        slots_[id].life.reset();
        slots_[id].binding.target = nullptr;
    }
    // If a completion action unloaded the scene, the running step sweeps.
    if (walking_ == 0) Compact();
}
