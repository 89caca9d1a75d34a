#pragma once
#include "core/GameEvents.h"

// The sound of a game event: the shot (its pitch climbing with the cadence),
// a bounce, a landing, a ball lost to a hazard, a gem, a finished tile and
// the level's end. Played whether or not anyone records the events.
void PlayEventSound(GameEvent::Kind kind, bool won, float shootInterval);
