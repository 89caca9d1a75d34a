/*
 * Start passes its own candidate list to Draw and requests the load only for a non-negative
 * result.
 */
#include "core/SceneLoader.h"

#include "platform/random/Random.h"
#include "platform/scene/Engine.h"

void SceneLoader::Start() {
    SceneManager& scenes = Engine::Current().scenes();
    const int index = Draw(scenes, sceneIndices);
    if (index >= 0) scenes.LoadSceneAsync(index);
}

// The first pass counts registered entries and the second walks to the drawn one: with {1, 2, 3}
// and 2 unregistered, a pick of 1 passes 1 and returns 3.
int SceneLoader::Draw(const SceneManager& scenes, const std::vector<int>& candidates) {
    int registered = 0;
    for (int i : candidates) registered += scenes.IsRegistered(i) ? 1 : 0;
    if (registered == 0) return -1;
    int pick = Random::Range(0, registered);
    for (int i : candidates) {
        if (!scenes.IsRegistered(i)) continue;
        if (pick-- == 0) return i;
    }
    return -1;
}
