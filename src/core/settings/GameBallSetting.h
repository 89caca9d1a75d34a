#pragma once
#include "common/Color.h"
#include "platform/scene/Template.h"

// One fruit kind (index = fruit kind id): the ball the level shoots, its
// icon for the UI and the colour of its progress bar.
struct GameBallSetting {
    Template ball;    // builds a node with a GameBall
    Template ballUI;  // the fruit's icon
    Color barColor;
};
