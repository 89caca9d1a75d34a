#pragma once
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"

// Build index of the game scene, which every level loads anew.
inline constexpr int kGameSceneIndex = 1;

// Tuning values the whole game reads. They start at the built-in defaults
// below; InitConfig() overwrites part of them from the remote record at every
// game scene start. They are written nowhere else and outlive scene loads.
// Each thread has its own, as it has its own engine.
class GameSettings {
public:
    static inline thread_local float flySpeed = 2.0f;          // flight speed scale
    static inline thread_local float shootSpeed = 0.1f;        // seconds between shots
    static inline thread_local float SpringNormalTime = 2.5f;  // seconds of a spring's spike-free phase
    static inline thread_local float SpringSpikeTime = 2.0f;   // seconds of its spike phase
    static inline thread_local float SpringMoveSpeed = 0.8f;
    static inline thread_local float SpringMinHeigth = 0.1f;
    static inline thread_local float SpringMaxDegree = 80.0f;  // degrees
    static inline thread_local float BasketMoveSpeed = 0.5f;
    static inline thread_local float levelWidth = 0.2f;
    static inline thread_local float levelHeigth = 0.2f;
    static inline thread_local float fruitsNeeded = 0.9f;
    static inline thread_local int minFruit = 20;
    static inline thread_local int maxFruit = 25;
    static inline thread_local int levelsPerCoctail = 1;
    static inline thread_local int maxGemsOnLevel = 3;
    static inline thread_local int gemsForWin = 0;
    static inline thread_local int gemsForCoctail = 50;
    static inline thread_local int gemsRewarded = 150;
    static inline thread_local int commonCost = 200;
    static inline thread_local int chestRoomLevels = 5;  // the chest room opens after every Nth won level; 0 never
    static inline thread_local bool asPrimitives = false;  // primitives cocktail set instead of fruit
    static inline thread_local bool tapToShoot = false;    // one shot per tap instead of while held
    static inline thread_local bool spikesInGame = true;   // springs may show their spikes

    // Asks the kit for its banner, then copies the remote record's values in.
    // The record has range-checked each value on its own; a remote min_fruit
    // above max_fruit still passes as it is.
    static void InitConfig();

    // Puts every value back to its built-in default (tests, a fresh start).
    static void ResetToDefaults();

    // ---- Cocktail progress over the preferences store --------------------
    // Owned by the cocktail controller: fruits of ingredient `ingridient`
    // collected towards cocktail i, and that ingredient's target count
    // (PrefKeys::CoctailProgress / CoctailFull); absent keys read as 0.
    static int GetCoctailProgress(int i, int ingridient) { return Prefs::GetInt(PrefKeys::CoctailProgress(i, ingridient), 0); }
    static void SetCoctailProgress(int i, int ingridient, int value) { Prefs::SetInt(PrefKeys::CoctailProgress(i, ingridient), value); }
    static int GetCoctailFull(int i, int ingridient) { return Prefs::GetInt(PrefKeys::CoctailFull(i, ingridient), 0); }
    static void SetCoctailFull(int i, int ingridient, int value) { Prefs::SetInt(PrefKeys::CoctailFull(i, ingridient), value); }
    // ----------------------------------------------------------------------
};
