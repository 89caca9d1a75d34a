/*
 * Switches a component on and off and hands its routines to the scene's scheduler with itself as
 * owner. The enableNotified_ flag pairs OnEnable with OnDisable.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

Scene& Component::scene() const { return node_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && node_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Sits above the early return, so a component not yet awake is counted too.
    if (on && !started_ && node_) ++node_->scene().wakeups_;
    // Before Awake, during a build or in destruction only the flag changes; no hook fires.
    if (!awoken_ || inBuild_ || destroying_) return;
    if (on && node_->activeInHierarchy() && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // An inactive object cannot run routines, as in engines generally.
    if (!node_->activeInHierarchy() || destroying_) return 0;
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }

void Component::StopAllRoutines() { scene().routines().StopAllOf(*this); }
