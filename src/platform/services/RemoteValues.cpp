#include "platform/services/RemoteValues.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

uint64_t RemoteValues::NextRevision() {
    static uint64_t revision = 0;
    return ++revision;
}

namespace {
RemoteValue ToRemoteValue(const nlohmann::json& v) {
    RemoteValue out;
    out.text = v.dump();
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        out.real = double(u);
        if (u <= uint64_t(std::numeric_limits<int64_t>::max())) {
            out.kind = RemoteValue::Kind::Integer;
            out.integer = int64_t(u);
        } else {
            out.kind = RemoteValue::Kind::Real;
        }
    } else if (v.is_number_integer()) {
        out.kind = RemoteValue::Kind::Integer;
        out.integer = v.get<int64_t>();
        out.real = double(out.integer);
    } else if (v.is_number_float()) {
        out.kind = RemoteValue::Kind::Real;
        out.real = v.get<double>();
    }
    return out;
}
}  // namespace

bool ParseRemoteValues(const std::string& text, RemoteValues& out, std::string& error) {
    out.entries.clear();
    out.revision = RemoteValues::NextRevision();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "expected a JSON object of key/value pairs";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) out.entries[it.key()] = ToRemoteValue(it.value());
    return true;
}

RemoteFileStatus LoadRemoteValuesFile(const std::string& path, RemoteValues& out, std::string& error) {
    out.entries.clear();
    out.source = path;
    out.revision = RemoteValues::NextRevision();
    std::ifstream in(path, std::ios::binary);
    if (!in) return RemoteFileStatus::Absent;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!ParseRemoteValues(buffer.str(), out, error)) {
        out.entries.clear();
        return RemoteFileStatus::Damaged;
    }
    return RemoteFileStatus::Loaded;
}
