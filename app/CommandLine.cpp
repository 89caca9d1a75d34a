/*
 * Splits an entry point's arguments into one command word and a map from option name to text, then
 * answers queries from that map. Parse fills the map, so it has to run before the lookups and
 * CheckKnown; values stay text until GetUnsigned converts one. Failures return false with a
 * message in `error`.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error,
                        const std::vector<std::string_view>& switches) {
    int i = 1;
    if (i < argc && std::string_view(argv[i]).rfind("--", 0) != 0) command = argv[i++];
    for (; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            error = "unexpected argument '" + std::string(word) + "'";
            return false;
        }
        std::string name, value;
        if (size_t eq = word.find('='); eq != std::string_view::npos) {
            // For "--frames=600" `eq` is 8, so the name is the 6 characters from index 2. Only the
            // first '=' splits, so a value may itself contain '='.
            name = std::string(word.substr(2, eq - 2));
            value = std::string(word.substr(eq + 1));
        } else if (std::find(switches.begin(), switches.end(), word.substr(2)) != switches.end()) {
            name = std::string(word.substr(2));
            value = "1";
        } else {
            name = std::string(word.substr(2));
            if (i + 1 >= argc) {
                error = "option --" + name + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like: "--a --b" gives a the value "--b".
            value = argv[++i];
        }
        if (!options_.emplace(name, value).second) {
            error = "option --" + name + " is given twice";
            return false;
        }
    }
    return true;
}

bool CommandLine::AsksForHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view word = argv[i]; word == "--help" || word == "-h") return true;
    return false;
}

bool CommandLine::CheckKnown(const std::vector<std::string_view>& known, std::string& error) const {
    for (const auto& [name, value] : options_) {
        bool found = false;
        for (std::string_view k : known) found = found || k == name;
        if (!found) {
            error = "unknown option --" + name;
            return false;
        }
    }
    return true;
}

std::string CommandLine::Get(std::string_view name, std::string fallback) const {
    auto it = options_.find(name);
    return it == options_.end() ? fallback : it->second;
}

bool CommandLine::GetUnsigned(std::string_view name, uint64_t& out, std::string& error) const {
    auto it = options_.find(name);
    if (it == options_.end()) return true;
    const std::string& text = it->second;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a sign and would wrap "-1" to 2^64-1, so a leading sign is refused. `*end`
    // catches trailing text as in "12x", and errno, cleared above, reports overflow.
    if (text.empty() || text[0] == '-' || text[0] == '+' || *end != '\0' || errno == ERANGE) {
        error = "option --" + std::string(name) + " needs a whole non-negative number, not '" + text + "'";
        return false;
    }
    out = uint64_t(v);
    return true;
}
