#pragma once
#include "common/Vec2.h"

class Node;
class UIText;

// The dark red plate the game writes its warnings on (progress not saved, a
// content file that does not load): white text, no touches taken, so play
// goes on under it. Built hidden.
struct WarningPlate {
    Node* banner = nullptr;
    UIText* label = nullptr;

    // `anchor` is where on the parent the plate hangs (0..1 each way);
    // `labelSize` zero stretches the text over the whole plate.
    static WarningPlate Build(Node& parent, Vec2 size, Vec2 anchor, Vec2 position, Vec2 labelSize = {});
};
