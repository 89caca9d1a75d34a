#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "common/Vec3.h"
#include "platform/scene/EngineSystem.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAction.h"
#include "platform/tween/TweenRecord.h"

class Object;
struct LifeToken;

// The engine system that owns and advances every tween (timing contract:
// Tweens.h). Records live in one array in start order, so a step walks memory
// front to back; ended records are skipped and swept out in place once they
// make up a quarter of the array. Ids, life tokens, actions and side data are
// pooled and reused, so starting and advancing tweens allocates nothing once
// the pool has grown to the largest number of tweens alive at once. An id is
// freed the moment its tween ends and the last freed is the first reused, so
// a tween started from a completion action (a loop, the next link of a chain)
// takes over the slot its predecessor just had in cache, and on the same
// target keeps the slot's life token without touching its reference counts.
// Game code
// uses the Tweens:: helpers; this class is their engine room and the generic
// entry point.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(size_t reserve = 256);

    // The running engine's tween system, installed on first use.
    static TweenSystem& Current();

    // Starts a tween of `count` (1-4) floats of `target` towards `end` over
    // `duration` seconds. The start value is read with `get` when the tween
    // starts running (after its delay). `field`, when given, is where `set`
    // stores the floats and all it does: the step writes there directly.
    Tween Start(Object& target, TweenGetter get, TweenSetter set, intptr_t key, const float* end, int count,
                float duration, TweenKind kind = TweenKind::Values, float* field = nullptr);

    // Every tween of `target`, in start order: killed where it stands, or
    // completed (jumps to its end value, then runs its completion action).
    // Tweens started by those actions are not affected. Returns how many.
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target) { return Kill(target, true); }
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Tweens waiting or running.
    int ActiveCount() const;

    void Step(float deltaTime) override;
    void OnSceneUnloaded() override;

    // For Tween handles and the Tweens:: helpers.
    TweenRecord* Record(uint32_t id, uint32_t generation);
    TweenParams& Params(uint32_t id) { return sides_[id].params; }
    TweenAction& Action(uint32_t id) { return actions_[id]; }
    void SetCurve(uint32_t id, const AnimationCurve& curve);
    std::vector<Vec3>& Points(uint32_t id) { return sides_[id].points; }
    void KillOne(uint32_t id, uint32_t generation, bool complete);

private:
    // Variable-size data of the few tweens that need it; kept per id so the
    // capacity is reused.
    struct Side {
        TweenParams params;
        std::vector<Vec3> points;
        std::vector<float> lengths;
        AnimationCurve curve;
    };
    static constexpr uint32_t kNowhere = ~0u;
    static constexpr uint64_t kNeverAlive = ~uint64_t(0);
    // What a handle, a restart and an ending look up by id, in one cache line.
    struct alignas(64) Slot {
        // Kept after the tween ends (until the slot serves another target,
        // or the scene unloads), with `life`, the token of binding.target,
        // so a tween started again on the same target copies no shared
        // pointer.
        TweenBinding binding;
        uint32_t where = kNowhere;  // index in records_, or kNowhere while free
        uint32_t generation = 0;    // bumped when the id is freed: old handles go stale
        std::shared_ptr<LifeToken> life;
        // LifeToken::DeathCount() when the last tween ended with its target
        // known alive (kNeverAlive otherwise): while the count is unchanged, that
        // target is still alive.
        uint64_t aliveAtDeaths = kNeverAlive;
    };
    static_assert(sizeof(Slot) == 64);

    uint32_t AcquireId();
    // Ending a record frees its id at once; `targetAlive` when the caller
    // knows the target is alive right now.
    void ReleaseId(uint32_t id, bool targetAlive);
    void MarkDead(size_t index, bool targetAlive = false);
    void Compact();
    void EndWalk();  // ends a step or kill loop; sweeps once the last one ends
    void Capture(size_t index, bool forCompletion);
    void Apply(size_t index, float t);
    void ApplyEnd(size_t index);
    void Write(size_t index, float* values);
    void Finish(size_t index, bool targetAlive);
    float EaseAt(size_t index, float t) const;

    std::vector<TweenRecord> records_;  // start order; dead ones await Compact
    size_t dead_ = 0;                   // dead records still in records_
    // Per id.
    std::vector<Slot> slots_;
    std::vector<TweenAction> actions_;
    std::vector<Side> sides_;
    std::vector<uint32_t> freeIds_;  // freed last is reused first
    // Steps and kill loops in progress. While above zero, Start never sweeps
    // the array: those loops walk records_ by index and their end index was
    // read before completion actions could start new tweens.
    int walking_ = 0;
    // LifeToken::DeathCount() when the last step began: every live record's
    // target was alive then. A tween started on a dead target forces a check.
    uint64_t deathsSeen_ = 0;
    bool lifeCheckDue_ = false;
};
