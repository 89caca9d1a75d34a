#pragma once
#include <vector>

#include "common/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/ui/PushButton.h"
#include "ui/UIButtonManager.h"

class UIRect;

// The game's tappable control: the engine's push button with press
// feedback. A press squeezes `scaleObjects`, a release springs them back, a
// press on a non-interactable button can shake them instead, and a button
// with `autoScale` pulses by itself to draw the eye. Every press asks the
// button manager for the button's sound.
class UIButton : public PushButton {
public:
    using SoundType = UIButtonManager::UIButtonSoundType;

    // Authored.
    std::vector<UIRect*> scaleObjects;  // squeezed, sprung back and shaken
    bool scaleIfDisabled = false;       // a press while non-interactable shakes
    bool soundIfDisabled = false;       // a press while non-interactable still asks for its sound
    bool autoScale = false;             // pulses by itself (also switched by code, then UpdateButton)
    SoundType soundType = SoundType::Normal;

    std::vector<Vec2> objectsPos;  // rest positions of scaleObjects, for the shake
    bool btnPressed = false;       // held down after a press that squeezed
    bool autoScaleChecking = false;  // the pulse routine is running

    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kReleaseSeconds = 0.6f;
    static constexpr float kReleaseAmplitude = 0.5f;
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr float kShakeVibrato = 4.0f;
    static constexpr float kPulseFirstWait = 1.0f;
    static constexpr float kPulseHold = 0.2f;
    static constexpr float kPulseGap = 2.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const UIPointer& pointer) override;
    void OnPointerUp(const UIPointer& pointer) override;
    void OnPointerExit(const UIPointer& pointer) override;

    // Records the rest positions when the button can shake.
    void Variables();
    void Press();
    void Release();
    void ScaleDisabledObjects();
    // Call after switching autoScale: on starts the pulse unless it already
    // runs, off stops it and springs the nodes back.
    void UpdateButton();

private:
    Routine AutoScaleRoutine();
    void StopPulse();

    RoutineId pulseRoutine_ = 0;
};
