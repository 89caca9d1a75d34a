/*
 * Turns each call on a handle into a fresh lookup by id and generation, then edits the record or
 * side data it finds. When the lookup fails, the setters change nothing but still return the
 * handle, so chained calls stay valid.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenSystem.h"

TweenRecord* Tween::Record() const { return system_ ? system_->Record(id_, generation_) : nullptr; }

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, 0, 0); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float periodSeconds) {
    if (TweenRecord* r = Record()) {
        r->ease = ease == Ease::Curve ? Ease::Linear : ease;  // a curve comes with SetEase(curve)
        TweenParams& p = system_->Params(id_);
        p.easeParam = overshootOrAmplitude;
        // Stored as a fraction of the duration: 0.5 s on a 2 s tween becomes 0.25. Zero leaves the
        // default to EvaluateEase.
        p.easePeriod = periodSeconds > 0 && r->duration > 0 ? periodSeconds / r->duration : 0;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // SetCurve indexes by id without checking the generation, so the handle must be validated
    // first.
    if (Record()) system_->SetCurve(id_, curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Only before the tween starts running: its start value is not read yet.
    if (TweenRecord* r = Record(); r && r->state == TweenState::Waiting) r->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenAction* Tween::ActionSlot() const { return Record() ? &system_->Action(id_) : nullptr; }

Tween& Tween::OnComplete(TweenAction action) {
    if (TweenAction* slot = ActionSlot()) *slot = std::move(action);
    return *this;
}

bool Tween::IsActive() const { return Record() != nullptr; }

void Tween::Kill(bool complete) {
    if (system_) system_->KillOne(id_, generation_, complete);
}
