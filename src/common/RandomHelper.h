#pragma once
#include <cstdint>

// The game's own random generator, kept apart from the engine's. It is made
// on first use and seeded from the clock, so its sequence differs from run to
// run unless Seed() fixes it (tests and replays seed it from --seed).
class RandomHelper {
public:
    // Uniform integer in [min, max); an empty range gives min.
    static int SystemRandom(int min, int max);
    // min + (max - min) * u with u uniform in [0, 1), formed in double and
    // narrowed to float; never max itself unless min == max.
    static float SystemRandom(float min, float max);
    // u as a float, in [0, 1).
    static float SystemRandomValue();
    static int Random01();  // 1 when u >= 0.5, else 0
    static int Random11();  // -1 when u < 0.5, else 1
    static bool RandomBool();
    static bool RandomBool(float chance);  // u < chance

    static void Seed(uint64_t seed);
    // The seed this generator gets from an engine seed, so that one --seed
    // fixes both generators without the two producing the same numbers.
    static uint64_t DeriveSeed(uint64_t engineSeed);

private:
    static double NextUnit();
};
