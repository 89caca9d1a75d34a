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
    // A key that is not valid UTF-8 (only the page's console hook can make
    // one) is written with replacement characters rather than throwing.
    return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {
// Compares without narrowing: a version of 2^32 + 1 must not read as 1.
bool IsVersion(const nlohmann::json& v, int version) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() == uint64_t(version);
    return v.is_number_integer() && v.get<int64_t>() == version;
}

bool IsInt32(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    if (!v.is_number_integer()) return false;
    int64_t x = v.get<int64_t>();
    return x >= INT32_MIN && x <= INT32_MAX;
}
}  // namespace

bool DecodePrefs(const std::string& text, PrefsMap& out, std::string& error) {
    // The JSON reader stops at a NUL byte as at the end of its input, so a
    // save followed by a NUL and anything at all would otherwise read as good.
    if (text.find('\0') != std::string::npos) {
        error = "contains a NUL byte";
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON (truncated or damaged)";
        return false;
    }
    if (!j.is_object() || !j.contains("format") || !j["format"].is_string() || j["format"].get<std::string>() != kFormat) {
        error = "not a fruitarc preferences file";
        return false;
    }
    if (!j.contains("version") || !IsVersion(j["version"], kVersion)) {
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
