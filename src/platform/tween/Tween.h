#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenAction.h"

class AnimationCurve;
class TweenSystem;
struct TweenRecord;

// A handle to one running tween, returned by every Tweens:: call so it can be
// configured fluently right after it is created:
//     Tweens::Scale(node, 1.0f, 1.0f).SetEase(Ease::OutElastic, 0.5f, 0.5f).OnComplete([] { ... });
// Configure it in the frame it is created. SetDelay only acts while the
// tween still waits; SetEase on a running tween acts from its next advance. A handle whose tween has ended (completed, killed, or its target
// destroyed) ignores every call; a handle is a plain value and may be kept.
class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* system, uint32_t id, uint32_t generation)
        : system_(system), id_(id), generation_(generation) {}

    Tween& SetEase(Ease ease);
    // Back: overshoot. Elastic: amplitude (below 1 acts as 1) and period in
    // seconds (0 = Penner's default of 0.3 x duration, 0.45 x for in-out).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float periodSeconds = 0);
    // Eases by an authored curve sampled over [0, 1]; the keys are copied.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // Runs once, when the tween reaches its end or is completed; never when
    // it is killed or its target is destroyed. Replaces an earlier action.
    Tween& OnComplete(TweenAction action);
    // The same for a callable, built where the tween keeps its action.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenAction>>>
    Tween& OnComplete(F&& action) {
        if (TweenAction* slot = ActionSlot()) slot->Emplace(std::forward<F>(action));
        return *this;
    }

    // Waiting for its delay or running.
    bool IsActive() const;
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

private:
    friend class Tweens;
    TweenRecord* Record() const;
    TweenAction* ActionSlot() const;  // null once the tween has ended

    TweenSystem* system_ = nullptr;
    uint32_t id_ = 0;
    uint32_t generation_ = 0;
};
