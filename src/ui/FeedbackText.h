#pragma once
#include <string>
#include <vector>

#include "common/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/AnimationCurve.h"

class ParticleSystem;
class UIImage;
class UIText;

// The praise label: a text on a plate that slides up and fades. Each plate
// is a slot that stays busy for 2 s of real time after its last use; a
// request while every slot is busy shows nothing. Slot times start at 0, so
// nothing can be shown in the first 2 s after start-up.
class FeedbackText : public Component {
public:
    static inline thread_local FeedbackText* instance = nullptr;

    std::vector<UIImage*> backs;  // authored: one plate per slot, with a text on it or below it
    AnimationCurve moveCurve;     // authored: the ease of the plate's slide
    Color myColor = Color::White();  // authored: only red, green and blue are used
    ParticleSystem* parts = nullptr;  // authored burst played with every text; none in the HUD
    std::vector<float> textsTimes;
    int textsCount = 0;
    std::vector<UIText*> texts;

    // Registers instance (if none) and finds each plate's text.
    void Awake() override;
    void OnDestroy() override;

    void PutText(const std::string& text);
    void TestPut() { PutText("Awesome!"); }
};
