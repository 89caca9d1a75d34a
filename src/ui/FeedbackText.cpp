#include "ui/FeedbackText.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"

void FeedbackText::Awake() {
    if (!instance) instance = this;
    texts.clear();
    for (UIImage* back : backs) texts.push_back(back->node().GetComponentInChildren<UIText>(true));
    textsCount = int(backs.size());
    textsTimes.assign(size_t(textsCount), 0.0f);
}

void FeedbackText::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FeedbackText::PutText(const std::string& text) {
    // The first slot free for 2 s of real time.
    const float now = Time::realtimeSinceStartup();
    int i = -1;
    for (int s = 0; s < textsCount; ++s)
        if (textsTimes[size_t(s)] + 2 < now) {
            i = s;
            break;
        }
    if (i < 0) return;

    // Particles in the label's colour.
    if (parts) {
        Color c = myColor;
        c.a = 0.6f;
        parts->SetStartColor(c);
        parts->Play();
    }
    // The slot is busy from now.
    textsTimes[size_t(i)] = now;

    // The text fades in, holds and fades out, then switches off.
    if (UIText* label = texts[size_t(i)]) {
        Color c = myColor;
        c.a = 0;
        label->color = c;
        label->text = text;
        label->SetEnabled(true);
        UiTweens::Fade(*label, 1, 0.3f);
        UiTweens::Fade(*label, 0, 0.2f).SetDelay(0.8f).OnComplete([label] { label->SetEnabled(false); });
    }

    // The plate slides up from below.
    UIImage& plate = *backs[size_t(i)];
    Tweens::Kill(plate.node());
    plate.SetEnabled(true);
    if (UIRect* rect = plate.node().GetComponent<UIRect>()) {
        rect->SetAnchoredPosition({0, -180});
        UiTweens::AnchorPosY(*rect, 0, 1).SetEase(moveCurve);
    }
    // And blinks in and out.
    plate.SetAlpha(0);
    UiTweens::Fade(plate, 1, 0.1f);
    UiTweens::Fade(plate, 0, 0.3f).SetDelay(0.75f).OnComplete([&plate] { plate.SetEnabled(false); });
}
