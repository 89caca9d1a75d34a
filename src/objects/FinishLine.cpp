/*
 * Polls each frame until AlmostFinal holds, then latches initted so the effect starts once.
 */
#include "objects/FinishLine.h"

#include "core/settings/LevelObjectHooks.h"
#include "platform/render/ParticleSystem.h"

void FinishLine::Update() {
    if (initted || !LevelObjectHooks::AlmostFinal()) return;
    if (parts) parts->Play();
    initted = true;
}
