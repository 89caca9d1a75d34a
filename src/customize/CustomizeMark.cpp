/*
 * Fills in tab captions and resizes the tabs so that one stands out, either at once or with an
 * elastic tween.
 */
#include "customize/CustomizeMark.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"

void CustomizeMark::SetMarkText(int i, const std::string& text) {
    if (i >= 0 && i < int(marksText.size()) && marksText[size_t(i)]) marksText[size_t(i)]->text = text;
}

void CustomizeMark::SetMarkActive(int index, bool instant) {
    if (marksRT.size() < 2) return;
    for (int i = 0; i < int(marksRT.size()); ++i) AnimateMark(i, i == index ? kActiveHeigth : kUnactiveHeigth, instant);
}

void CustomizeMark::AnimateMark(int i, float heigth, bool instant) {
    if (i < 0 || i >= int(marksRT.size()) || !marksRT[size_t(i)]) return;
    UIRect& mark = *marksRT[size_t(i)];
    // A size tween still running would overwrite the instant size or compete with the new tween,
    // so it is stopped first.
    Tweens::Kill(mark.node());
    if (instant)
        mark.SetSize({kWidth, heigth});
    else
        UiTweens::SizeDelta(mark, {kWidth, heigth}, kAnimateSeconds).SetEase(Ease::OutElastic, kAmplitude);
}
