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

bool DecodePrefs(const std::string& text, PrefsMap& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON (truncated or damaged)";
        return false;
    }
    if (!j.is_object() || j.value("format", "") != kFormat) {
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
        if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX) {
            error = "value of \"" + it.key() + "\" is not a 32-bit integer";
            return false;
        }
        values[it.key()] = v.get<int>();
    }
    out = std::move(values);
    return true;
}
