/*
 * Turns the key and value pairs of the remote configuration into a RemoteGameConfig, starting from
 * the defaults and replacing a field only when its value passes the checks. kFields ties each key
 * to a member and a range; FromRemote looks the key up there and hands the value to IntProblem or
 * FloatProblem, which either store it and return an empty text or leave the field alone and return
 * the reason. Current feeds in the ads kit's values and remembers, per thread, which revision it
 * has already reported.
 */
#include "core/settings/RemoteGameConfig.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/services/AdsKit.h"

namespace {
// A field of the record by key with its range: exactly one of the two
// pointers is set. The ranges keep every use sound (a flight that ends,
// levels with balls, counts far from overflowing when multiplied) and are
// listed in docs/content.md.
struct Field {
    const char* key;
    int32_t RemoteGameConfig::*asInt;
    float RemoteGameConfig::*asFloat;
    double lo, hi;
};

// With -kAnySwitch - 1 as the lower bound a switch field takes the whole int32_t range, so the
// range test still stops a number the cast could not hold.
constexpr double kAnySwitch = 2147483647.0;  // switches: 1 is on, anything else off
constexpr double kMaxGems = 100000;
constexpr double kMaxCost = 1000000;
constexpr double kMaxCount = 1000;

#define INT_FIELD(name, lo, hi) Field{#name, &RemoteGameConfig::name, nullptr, lo, hi}
#define FLOAT_FIELD(name, lo, hi) Field{#name, nullptr, &RemoteGameConfig::name, lo, hi}
// The macros make the key from the member's own name, so renaming a member also renames its remote
// key. A member without a row here cannot be set remotely: its key counts as unknown and the
// default stays.
const Field kFields[] = {
    INT_FIELD(chest_gems, 0, kMaxGems),
    INT_FIELD(chest_room_levels, 0, kMaxCount),
    INT_FIELD(common_cost, 0, kMaxCost),
    INT_FIELD(common_cost_increase, 0, kMaxCost),
    INT_FIELD(controls_type, -kAnySwitch - 1, kAnySwitch),
    FLOAT_FIELD(fly_speed, 0.1, 100),
    FLOAT_FIELD(fruits_needed, 0.1, 10),
    INT_FIELD(game_type, -kAnySwitch - 1, kAnySwitch),
    INT_FIELD(gems_gap, 0, kMaxCount),
    INT_FIELD(gems_on_level, 0, kMaxCount),
    INT_FIELD(gems_per_coctail, 0, kMaxGems),
    INT_FIELD(gems_per_level, 0, kMaxGems),
    INT_FIELD(gems_rush_Count, 0, kMaxCount),
    INT_FIELD(gems_score_multiply, 0, kMaxCount),
    INT_FIELD(legendary_cost, 0, kMaxCost),
    INT_FIELD(legendary_cost_increase, 0, kMaxCost),
    INT_FIELD(levels_per_coctail, 1, 100),
    INT_FIELD(max_fruit, 1, 200),
    INT_FIELD(min_fruit, 1, 200),
    INT_FIELD(rare_cost, 0, kMaxCost),
    INT_FIELD(rare_cost_increase, 0, kMaxCost),
    FLOAT_FIELD(shoot_speed, 0.01, 10),
    INT_FIELD(spikes_in_game, -kAnySwitch - 1, kAnySwitch),
};
#undef INT_FIELD
#undef FLOAT_FIELD

const Field* FindField(const std::string& key) {
    for (const Field& f : kFields)
        if (key == f.key) return &f;
    return nullptr;
}

template <class T>
std::string Text(T value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// Why a value does not fit an integer field, or "" when it fits (then it is
// stored in `out`). A whole number written as 3.0 fits.
std::string IntProblem(const RemoteValue& v, const Field& field, int32_t& out) {
    double value = 0;
    switch (v.kind) {
        case RemoteValue::Kind::Other: return "is not a number";
        case RemoteValue::Kind::Integer: value = double(v.integer); break;
        case RemoteValue::Kind::Real:
            if (v.real != std::floor(v.real)) return "is not a whole number";
            value = v.real;
            break;
    }
    // The range test must come before the cast, because converting a double outside int32_t is
    // undefined. Both ends are allowed: levels_per_coctail accepts 1 and 100 but refuses 0 and
    // 101.
    if (!(value >= field.lo && value <= field.hi))
        return "is outside " + Text(int64_t(field.lo)) + " to " + Text(int64_t(field.hi));
    out = int32_t(value);
    return {};
}

std::string FloatProblem(const RemoteValue& v, const Field& field, float& out) {
    if (v.kind == RemoteValue::Kind::Other) return "is not a number";
    // Asking for "not inside" instead of "outside" also refuses NaN, which fails both comparisons.
    if (!(v.real >= field.lo && v.real <= field.hi)) return "is outside " + Text(field.lo) + " to " + Text(field.hi);
    out = float(v.real);
    return {};
}
}  // namespace

RemoteGameConfig RemoteGameConfig::FromRemote(const RemoteValues& values, std::vector<std::string>* problems) {
    RemoteGameConfig config;
    const std::string where = values.source.empty() ? "remote config" : values.source;
    for (const auto& [key, value] : values.entries) {
        if (key.rfind("ads_", 0) == 0) continue;  // the ads kit's own (its interstitial caps)
        const Field* field = FindField(key);
        if (!field) {
            if (problems) problems->push_back(where + ": " + key + ": unknown key, ignored");
            continue;
        }
        std::string problem, fallback;
        if (field->asInt) {
            problem = IntProblem(value, *field, config.*field->asInt);
            // A refused value has not been stored, so the field read here still holds what the
            // record goes on using.
            fallback = Text(config.*field->asInt);
        } else {
            problem = FloatProblem(value, *field, config.*field->asFloat);
            fallback = Text(config.*field->asFloat);
        }
        if (!problem.empty() && problems)
            problems->push_back(where + ": " + key + ": " + value.text + " " + problem + "; using the default " + fallback);
    }
    return config;
}

RemoteGameConfig RemoteGameConfig::Current() {
    static thread_local uint64_t reportedRevision = 0;
    const RemoteValues& values = AdsKit::Current().remoteValues();
    // Revision 0 counts as reported from the start. A set seen before is converted again in full,
    // only without collecting problems.
    if (values.revision == reportedRevision) return FromRemote(values);
    reportedRevision = values.revision;
    std::vector<std::string> problems;
    RemoteGameConfig config = FromRemote(values, &problems);
    for (const std::string& line : problems) std::cerr << line << '\n';
    return config;
}
