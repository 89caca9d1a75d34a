#include "SimUsage.h"

#include <cstdio>

int SimUsageError(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
    std::fprintf(stderr,
                 "usage: fruitarc-sim run [--frames N] [--seed S] [--data-dir DIR] [--assets DIR]\n"
                 "  run       load the game scene, run N fixed-step frames (default 600), print a JSON summary\n"
                 "  --seed    seeds every random generator (default: from the clock)\n"
                 "  --data-dir  folder of the save file prefs.json (default: the per-user data folder)\n"
                 "  --assets  content folder (default: the source tree's assets/)\n");
    return 2;
}
