/*
 * Copies the course size on Awake and passes frame time to UPD.
 */
#include "objects/GameObj.h"

#include "core/settings/GameSettings.h"
#include "platform/time/Time.h"

void GameObj::Awake() {
    width = GameSettings::levelWidth;
    heigth = GameSettings::levelHeigth;
}

void GameObj::Update() { UPD(Time::deltaTime()); }
