#include "core/settings/RemoteGameConfig.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/services/AdsKit.h"

namespace {
// A field of the record by key: exactly one of the two pointers is set.
struct Field {
    const char* key;
    int32_t RemoteGameConfig::*asInt;
    float RemoteGameConfig::*asFloat;
};

#define INT_FIELD(name) Field{#name, &RemoteGameConfig::name, nullptr}
#define FLOAT_FIELD(name) Field{#name, nullptr, &RemoteGameConfig::name}
const Field kFields[] = {
    INT_FIELD(chest_gems),         INT_FIELD(common_cost),          INT_FIELD(common_cost_increase),
    INT_FIELD(controls_type),      FLOAT_FIELD(fly_speed),          FLOAT_FIELD(fruits_needed),
    INT_FIELD(game_type),          INT_FIELD(gems_gap),             INT_FIELD(gems_on_level),
    INT_FIELD(gems_per_coctail),   INT_FIELD(gems_per_level),       INT_FIELD(gems_rush_Count),
    INT_FIELD(gems_score_multiply), INT_FIELD(legendary_cost),      INT_FIELD(legendary_cost_increase),
    INT_FIELD(levels_per_coctail), INT_FIELD(max_fruit),            INT_FIELD(min_fruit),
    INT_FIELD(rare_cost),          INT_FIELD(rare_cost_increase),   FLOAT_FIELD(shoot_speed),
    INT_FIELD(spikes_in_game),
};
#undef INT_FIELD
#undef FLOAT_FIELD

const Field* FindField(const std::string& key) {
    for (const Field& f : kFields)
        if (key == f.key) return &f;
    return nullptr;
}

// Why a value does not fit an integer field, or "" when it fits (then it is
// stored in `out`). A whole number written as 3.0 fits.
std::string IntProblem(const RemoteValue& v, int32_t& out) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    switch (v.kind) {
        case RemoteValue::Kind::Other: return "is not a number";
        case RemoteValue::Kind::Integer:
            if (v.integer < lo || v.integer > hi) return "is out of range for a 32-bit integer";
            out = int32_t(v.integer);
            return {};
        case RemoteValue::Kind::Real:
            if (v.real != std::floor(v.real)) return "is not a whole number";
            if (v.real < double(lo) || v.real > double(hi)) return "is out of range for a 32-bit integer";
            out = int32_t(v.real);
            return {};
    }
    return "is not a number";
}

std::string FloatProblem(const RemoteValue& v, float& out) {
    if (v.kind == RemoteValue::Kind::Other) return "is not a number";
    if (!std::isfinite(v.real) || std::fabs(v.real) > double(std::numeric_limits<float>::max()))
        return "is out of range for a 32-bit float";
    out = float(v.real);
    return {};
}

template <class T>
std::string Text(T value) {
    std::ostringstream s;
    s << value;
    return s.str();
}
}  // namespace

RemoteGameConfig RemoteGameConfig::FromRemote(const RemoteValues& values, std::vector<std::string>* problems) {
    RemoteGameConfig config;
    const std::string where = values.source.empty() ? "remote config" : values.source;
    for (const auto& [key, value] : values.entries) {
        const Field* field = FindField(key);
        if (!field) {
            if (problems) problems->push_back(where + ": " + key + ": unknown key, ignored");
            continue;
        }
        std::string problem, fallback;
        if (field->asInt) {
            problem = IntProblem(value, config.*field->asInt);
            fallback = Text(config.*field->asInt);
        } else {
            problem = FloatProblem(value, config.*field->asFloat);
            fallback = Text(config.*field->asFloat);
        }
        if (!problem.empty() && problems)
            problems->push_back(where + ": " + key + ": " + value.text + " " + problem + "; using the default " + fallback);
    }
    return config;
}

RemoteGameConfig RemoteGameConfig::Current() {
    static uint64_t reportedRevision = 0;
    const RemoteValues& values = AdsKit::Instance().remoteValues();
    if (values.revision == reportedRevision) return FromRemote(values);
    reportedRevision = values.revision;
    std::vector<std::string> problems;
    RemoteGameConfig config = FromRemote(values, &problems);
    for (const std::string& line : problems) std::cerr << line << '\n';
    return config;
}
