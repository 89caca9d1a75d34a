#pragma once
#include "platform/scene/Component.h"

class Node;
class UIText;

// A strip at the foot of the screen saying that progress is not being saved
// (the save could not be read, or another instance owns or took over the
// save) with the preferences store's reason. Hidden while the store saves;
// shown for the rest of the run from the frame the store stops. It sits on
// a node that stays active, and its banner takes no touches.
class SaveWarning : public Component {
public:
    Node* banner = nullptr;   // authored: hidden until saving stops
    UIText* label = nullptr;  // authored: the banner's text

    void Update() override;

    // Adds the banner as the last child of a canvas root, over the rest.
    static SaveWarning& Build(Node& canvasRoot);

private:
    bool shown_ = false;
};
