#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStorage.h"

namespace {
constexpr const char* kFormat = "fruitarc-prefs";
constexpr int kVersion = 1;
}  // namespace

std::string EncodePrefs(const PrefsMap& values) {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["values"] = nlohmann::json::object();
    for (const auto& [k, v] : values) j["values"][k] = v;
    return j.dump(1) + "\n";
}

namespace {
bool IsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    if (!v.is_number_integer()) return false;
    long long x = v.get<long long>();
    return x >= INT32_MIN && x <= INT32_MAX;
}
}  // namespace

bool DecodePrefs(const std::string& text, PrefsMap& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON (truncated or damaged)";
        return false;
    }
    if (!j.is_object() || !j.contains("format") || !j["format"].is_string() || j["format"].get<std::string>() != kFormat) {
        error = "not a fruitarc preferences file";
        return false;
    }
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<int>() != kVersion) {
        error = "unsupported version";
        return false;
    }
    if (!j.contains("values") || !j["values"].is_object()) {
        error = "\"values\" is missing or not an object";
        return false;
    }
    PrefsMap values;
    for (auto it = j["values"].begin(); it != j["values"].end(); ++it) {
        const auto& v = it.value();
        if (!IsInt32(v)) {
            error = "value of \"" + it.key() + "\" is not a 32-bit integer";
            return false;
        }
        values[it.key()] = v.get<int>();
    }
    out = std::move(values);
    return true;
}
