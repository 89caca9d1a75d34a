/*
 * The zero is stored before the scene load is requested, so the game scene is built after the
 * reset.
 */
#include "core/LevelReseter.h"

#include "core/GameScene.h"
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"

void LevelReseter::Start() {
    Prefs::SetInt(PrefKeys::kgcl, 0);
    Engine::Current().scenes().LoadSceneAsync(kGameSceneIndex);
}
