#include "ui/UIButton.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"

void UIButton::Start() { Variables(); }

void UIButton::OnEnable() {
    PushButton::OnEnable();
    btnPressed = false;
    autoScaleChecking = false;
    pulseRoutine_ = 0;
    if (autoScale) UpdateButton();
}

void UIButton::OnDisable() {
    PushButton::OnDisable();
    // A component switched off keeps its routines; stop the pulse so that
    // enabling again cannot leave two of them running.
    StopPulse();
}

void UIButton::OnPointerDown(const UIPointer& pointer) {
    PushButton::OnPointerDown(pointer);
    Press();
    if ((IsInteractable() || soundIfDisabled) && UIButtonManager::instance)
        UIButtonManager::instance->PlaySound(soundType);
}

void UIButton::OnPointerUp(const UIPointer& pointer) {
    PushButton::OnPointerUp(pointer);
    Release();
}

void UIButton::OnPointerExit(const UIPointer& pointer) {
    PushButton::OnPointerExit(pointer);
    Release();
}

void UIButton::Variables() {
    if (!scaleIfDisabled) return;
    objectsPos.clear();
    for (UIRect* rect : scaleObjects) objectsPos.push_back(rect ? rect->anchoredPosition() : Vec2{});
}

void UIButton::Press() {
    if (!IsInteractable()) {
        if (scaleIfDisabled) ScaleDisabledObjects();
        return;
    }
    for (UIRect* rect : scaleObjects) {
        if (!rect) continue;
        Tweens::Kill(rect->node());
        Tweens::Scale(rect->node(), kPressedScale, kPressSeconds);
    }
    btnPressed = true;
}

void UIButton::Release() {
    // Not killed first: a release right after a press springs back from
    // wherever the squeeze has got to.
    for (UIRect* rect : scaleObjects)
        if (rect) Tweens::Scale(rect->node(), 1.0f, kReleaseSeconds).SetEase(Ease::OutElastic, kReleaseAmplitude);
    btnPressed = false;
}

void UIButton::ScaleDisabledObjects() {
    for (size_t i = 0; i < scaleObjects.size(); ++i) {
        UIRect* rect = scaleObjects[i];
        if (!rect) continue;
        Tweens::Kill(rect->node());
        // Back to rest first, so repeated presses never walk the node away.
        if (i < objectsPos.size()) rect->SetAnchoredPosition(objectsPos[i]);
        Tweens::PunchPosition(rect->node(), {8, 0, 0}, kShakeSeconds, kShakeVibrato, 1, false);
    }
}

void UIButton::UpdateButton() {
    // Full size at once: a squeeze still running would otherwise pull the
    // nodes back down for the rest of its tenth of a second.
    for (UIRect* rect : scaleObjects) {
        if (!rect) continue;
        Tweens::Kill(rect->node());
        rect->node().localScale = Vec3::One();
    }
    if (!autoScale) {
        StopPulse();
        Release();
        return;
    }
    if (!autoScaleChecking) pulseRoutine_ = StartRoutine(AutoScaleRoutine());
}

void UIButton::StopPulse() {
    // Stopped at once rather than at the routine's next check: switching
    // autoScale off and on again before that check would otherwise leave the
    // old routine running next to the new one.
    if (pulseRoutine_ != 0) StopRoutine(pulseRoutine_);
    pulseRoutine_ = 0;
    autoScaleChecking = false;
}

Routine UIButton::AutoScaleRoutine() {
    autoScaleChecking = true;
    co_await WaitSeconds{kPulseFirstWait};
    while (autoScaleChecking) {
        if (btnPressed) {
            co_await WaitSeconds{kPulseGap};
            continue;
        }
        Press();
        co_await WaitSeconds{kPulseHold};
        Release();
        co_await WaitSeconds{kPulseGap};
    }
}
