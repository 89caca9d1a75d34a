/*
 * Recolours a row of dots so that one index looks lit, and remembers that index so the next change
 * knows which dot to dim.
 */
#include "ui/UIScrollDots.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiTweens.h"

UIImage* UIScrollDots::Dot(int i) const { return i >= 0 && i < int(dots.size()) ? dots[size_t(i)] : nullptr; }

void UIScrollDots::SetupDots(int count) {
    for (int i = 0; i < int(dots.size()); ++i)
        if (UIImage* dot = Dot(i)) dot->node().SetActive(i < count);
}

void UIScrollDots::SetActiveDot(int activeDot) {
    // Dimming comes first: when the same index is set again, the second Paint replaces the first
    // and the dot still ends in activeColor.
    Paint(unactiveDot, unactiveColor, false);
    Paint(activeDot, activeColor, false);
    unactiveDot = activeDot;
}

void UIScrollDots::SetActiveDotInstant(int activeDot) {
    Paint(unactiveDot, unactiveColor, true);
    Paint(activeDot, activeColor, true);
    unactiveDot = activeDot;
}

void UIScrollDots::Paint(int i, Color color, bool instant) {
    UIImage* dot = Dot(i);
    if (!dot) return;
    Tweens::Kill(dot->node());
    if (instant)
        dot->color = color;
    else
        UiTweens::ColorTo(*dot, color, kFadeSeconds);
}
