#pragma once
#include "platform/scene/Component.h"

// Before its first frame, writes `kgcl` = 0 and loads the game scene.
class LevelReseter : public Component {
public:
    void Start() override;
};
