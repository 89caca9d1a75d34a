#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/RemoteValues.h"

// The remotely tunable values. The field names are the keys of the remote
// configuration (gems_rush_Count keeps its capital C). Every field is 32 bits
// and starts at the value the game uses when no remote value arrived.
struct RemoteGameConfig {
    int32_t chest_gems = 150;
    int32_t chest_room_levels = 5;  // won levels between chest rooms; 0 never
    int32_t common_cost = 600;
    int32_t common_cost_increase = 200;
    int32_t controls_type = 0;
    float fly_speed = 2.0f;
    float fruits_needed = 0.9f;
    int32_t game_type = 0;
    int32_t gems_gap = 7;
    int32_t gems_on_level = 10;
    int32_t gems_per_coctail = 50;
    int32_t gems_per_level = 20;
    int32_t gems_rush_Count = 20;
    int32_t gems_score_multiply = 3;
    int32_t legendary_cost = 1200;
    int32_t legendary_cost_increase = 600;
    int32_t levels_per_coctail = 3;
    int32_t max_fruit = 20;
    int32_t min_fruit = 20;
    int32_t rare_cost = 900;
    int32_t rare_cost_increase = 400;
    float shoot_speed = 0.1f;
    int32_t spikes_in_game = 1;

    // The record for a set of remote values. A value that is not a number of
    // its field's kind or lies outside the field's range (docs/content.md)
    // keeps that field's default; it and every unknown key are described in
    // `problems` (one line each, naming the key).
    static RemoteGameConfig FromRemote(const RemoteValues& values, std::vector<std::string>* problems = nullptr);

    // The record for the kit's current remote values. Problems are written
    // to stderr once for each new set of values, not at every scene start.
    static RemoteGameConfig Current();
};

static_assert(sizeof(RemoteGameConfig) == 23 * 4, "every remote field is 32 bits");
