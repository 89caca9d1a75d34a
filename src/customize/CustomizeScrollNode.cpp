#include "customize/CustomizeScrollNode.h"

#include "customize/CustomizeBtn.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

void CustomizeScrollNode::BtnPressed(int i) { CustomizeBtnPressed.Raise(i); }

void CustomizeScrollNode::ScaleBtn(int i) {
    if (i < 0 || i >= int(btns.size()) || !btns[size_t(i)]) return;
    Node& button = btns[size_t(i)]->node();
    Tweens::Kill(button);
    button.localScale = {kPulseScale, kPulseScale, kPulseScale};
    Tweens::Scale(button, 1.0f, kPulseSeconds);
}
