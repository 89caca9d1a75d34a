/*
 * Picks a scheme number when the scene starts and has the settings apply it, while hooks set in
 * Awake serve pad colours through the manager registered as instance.
 */
#include "theme/ColorManager.h"

#include "core/settings/LevelObjectHooks.h"
#include "platform/random/Random.h"
#include "theme/ColorSettings.h"

void ColorManager::Awake() {
    if (instance) return;
    instance = this;
    // Looks instance up on each call instead of capturing this, so the hook can outlive the
    // manager and answers white after OnDestroy.
    LevelObjectHooks::activeColor = [] { return instance ? instance->GetActiveColor() : Color::White(); };
    LevelObjectHooks::unactiveColor = [] { return instance ? instance->GetUnactiveColor() : Color::White(); };
}

void ColorManager::Start() {
    if (!colorSettings) return;
    colorSettings->curColorScheme = Random::Range(0, 4) + 1;
    colorSettings->SetColorScheme();
}

void ColorManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Color ColorManager::GetActiveColor() const {
    if (!colorSettings || curColorScheme >= int(colorSettings->colorSchemes.size())) return Color::White();
    return colorSettings->colorSchemes[size_t(curColorScheme)].bgBottom;
}

Color ColorManager::GetUnactiveColor() const { return GetActiveColor(); }
