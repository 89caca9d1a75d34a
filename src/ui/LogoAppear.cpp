/*
 * Plays the logo's entrance once as two tweens, a move on the rectangle and a delayed scale on the
 * node.
 */
#include "ui/LogoAppear.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiTweens.h"

void LogoAppear::Start() {
    rect = node().GetComponent<UIRect>();
    if (!rect) return;
    // Read before the jump to kStartY overwrites it.
    const float restY = rect->anchoredPosition().y;
    rect->SetAnchoredPosition({0, kStartY});
    node().localScale = Vec3(kStartScaleX, kStartScaleY, 1);
    UiTweens::AnchorPosY(*rect, restY, kDropSeconds).SetEase(Ease::InSine);
    Tweens::Scale(node(), 1.0f, kSettleSeconds).SetEase(Ease::OutElastic).SetDelay(kDropSeconds);
}
