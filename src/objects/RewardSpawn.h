#pragma once
#include "platform/scene/Component.h"

// Marks a spot of a level where a gem may appear; only its node's world
// position matters.
class RewardSpawn : public Component {};
