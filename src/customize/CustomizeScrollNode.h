#pragma once
#include <vector>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

class CustomizeBtn;

// One page of the customise screen: its skin buttons, button j showing the
// page's skin j.
class CustomizeScrollNode : public Component {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.2f;

    std::vector<CustomizeBtn*> btns;  // authored
    // The grid the buttons stand in, row by row from the top, centred on the
    // page; columns 0 leaves the buttons where they were authored.
    int columns = 0;
    float cellPitch = 0;

    // Raised with the button's index within its page; shared by all pages.
    static inline thread_local Event<int> CustomizeBtnPressed;

    // Button i's click target.
    void BtnPressed(int i);
    // Places the first `count` buttons in the grid, centring a row that is
    // not full, so a page of one or two skins is not lopsided.
    void ArrangeBtns(int count);
    // The unlock sweep's highlight: button i jumps to 1.2 and settles back.
    void ScaleBtn(int i);
};
