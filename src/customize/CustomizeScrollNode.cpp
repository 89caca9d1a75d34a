/*
 * Reports presses, lays out a page's buttons around its centre and pulses single buttons.
 */
#include "customize/CustomizeScrollNode.h"

#include <algorithm>

#include "customize/CustomizeBtn.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"

void CustomizeScrollNode::BtnPressed(int i) { CustomizeBtnPressed.Raise(i); }

void CustomizeScrollNode::ArrangeBtns(int count) {
    if (columns < 1) return;
    count = std::min(count, int(btns.size()));
    // Rows are rounded up: 5 buttons in 3 columns make 2 rows, the second holding 2 buttons at
    // half a pitch left and right of centre and half a pitch down.
    const int rows = (count + columns - 1) / columns;
    for (int j = 0; j < count; ++j) {
        UIRect* rect = btns[size_t(j)] ? btns[size_t(j)]->node().GetComponent<UIRect>() : nullptr;
        if (!rect) continue;
        const int row = j / columns;
        const int inRow = std::min(columns, count - row * columns);
        const float x = cellPitch * (float(j % columns) - float(inRow - 1) / 2);
        const float y = cellPitch * (float(rows - 1) / 2 - float(row));
        rect->SetAnchoredPosition({x, y});
    }
}

void CustomizeScrollNode::ScaleBtn(int i) {
    if (i < 0 || i >= int(btns.size()) || !btns[size_t(i)]) return;
    Node& button = btns[size_t(i)]->node();
    // Stops an earlier pulse, which would otherwise go on changing the scale.
    Tweens::Kill(button);
    button.localScale = {kPulseScale, kPulseScale, kPulseScale};
    Tweens::Scale(button, 1.0f, kPulseSeconds);
}
