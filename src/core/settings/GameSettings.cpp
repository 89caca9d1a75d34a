/*
 * Fills the game's shared static settings from the remote configuration and can put them back to
 * their built-in values. Capture copies the settings once during static initialisation, before
 * InitConfig has tuned them, and ResetToDefaults later writes that copy back. A setting that is to
 * survive this round trip must appear in the Snapshot struct, in Capture and in ResetToDefaults.
 */
#include "core/settings/GameSettings.h"

#include "core/settings/KitWrapper.h"
#include "core/settings/RemoteGameConfig.h"

namespace {
struct Snapshot {
    float flySpeed, shootSpeed, SpringNormalTime, SpringSpikeTime, SpringMoveSpeed, SpringMinHeigth,
        SpringMaxDegree, BasketMoveSpeed, levelWidth, levelHeigth, fruitsNeeded;
    int minFruit, maxFruit, levelsPerCoctail, maxGemsOnLevel, gemsForWin, gemsForCoctail, gemsRewarded, commonCost,
        chestRoomLevels;
    bool asPrimitives, tapToShoot, spikesInGame;
};

Snapshot Capture() {
    using G = GameSettings;
    // The values are matched to Snapshot's fields by position, so both lists must keep the same
    // order. Two swapped entries of the same type would still compile and restore each other's
    // value.
    return {G::flySpeed,        G::shootSpeed,     G::SpringNormalTime, G::SpringSpikeTime, G::SpringMoveSpeed,
            G::SpringMinHeigth, G::SpringMaxDegree, G::BasketMoveSpeed, G::levelWidth,      G::levelHeigth,
            G::fruitsNeeded,    G::minFruit,       G::maxFruit,         G::levelsPerCoctail, G::maxGemsOnLevel,
            G::gemsForWin,      G::gemsForCoctail, G::gemsRewarded,     G::commonCost,      G::chestRoomLevels,  G::asPrimitives,
            G::tapToShoot,      G::spikesInGame};
}

// The settings are constant-initialised on every thread, so this copy taken
// during start-up holds the built-in defaults.
const Snapshot kDefaults = Capture();
}  // namespace

// Works from one copy of the configuration, so all values come from the same read. The spring
// settings, the basket speed and the level's width and height are not assigned here and keep what
// they hold.
void GameSettings::InitConfig() {
    // The banner first.
    KitWrapper::ShowBanner();

    // The tuned values, in this order.
    const RemoteGameConfig config = RemoteGameConfig::Current();
    flySpeed = config.fly_speed;
    shootSpeed = config.shoot_speed;
    fruitsNeeded = config.fruits_needed;
    minFruit = config.min_fruit;
    maxFruit = config.max_fruit;
    levelsPerCoctail = config.levels_per_coctail;
    maxGemsOnLevel = config.gems_on_level;
    gemsForWin = config.gems_per_level;
    gemsForCoctail = config.gems_per_coctail;

    // The variant switches: only exactly 1 turns a switch on.
    asPrimitives = config.game_type == 1;
    // The comparison is assigned either way, so 0 or 2 also switches off what an earlier call had
    // switched on.
    tapToShoot = config.controls_type == 1;
    spikesInGame = config.spikes_in_game == 1;

    // Prices and rewards of the customise screen.
    commonCost = config.common_cost;
    gemsRewarded = config.chest_gems;
    chestRoomLevels = config.chest_room_levels;
}

// Restores every captured field, including those InitConfig leaves alone, so changes made
// elsewhere are undone too. Tuned values are lost until InitConfig runs again.
void GameSettings::ResetToDefaults() {
    const Snapshot& d = kDefaults;
    flySpeed = d.flySpeed;
    shootSpeed = d.shootSpeed;
    SpringNormalTime = d.SpringNormalTime;
    SpringSpikeTime = d.SpringSpikeTime;
    SpringMoveSpeed = d.SpringMoveSpeed;
    SpringMinHeigth = d.SpringMinHeigth;
    SpringMaxDegree = d.SpringMaxDegree;
    BasketMoveSpeed = d.BasketMoveSpeed;
    levelWidth = d.levelWidth;
    levelHeigth = d.levelHeigth;
    fruitsNeeded = d.fruitsNeeded;
    minFruit = d.minFruit;
    maxFruit = d.maxFruit;
    levelsPerCoctail = d.levelsPerCoctail;
    maxGemsOnLevel = d.maxGemsOnLevel;
    gemsForWin = d.gemsForWin;
    gemsForCoctail = d.gemsForCoctail;
    gemsRewarded = d.gemsRewarded;
    commonCost = d.commonCost;
    chestRoomLevels = d.chestRoomLevels;
    asPrimitives = d.asPrimitives;
    tapToShoot = d.tapToShoot;
    spikesInGame = d.spikesInGame;
}
