/*
 * Hashes a folder in two passes: the first collects the relative paths of its regular files, the
 * second feeds each file through one running hash state. Because that state is shared, the order
 * of the Add calls is part of the result.
 */
#include "ContentHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};
}  // namespace

std::string ContentHash(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::vector<std::string> files;
    // increment(ec) reports a failure through `ec` instead of throwing; the loop then stops and
    // the check below turns it into `error`.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        // The walk's paths all begin with the folder: a lexical relative path
        // (fs::relative would resolve links for each file, slowly in the browser).
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder).generic_string());
    if (ec) {
        error = "cannot read the content folder " + folder + ": " + ec.message();
        return {};
    }
    // Directory iteration has no specified order, so unsorted names could give the same folder
    // different hashes.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        if (!in) {
            error = "cannot read " + folder + "/" + name;
            return {};
        }
        hash.Add(name.c_str(), name.size() + 1);  // with its NUL: no two listings run together
        uint64_t size = 0;
        // A short last read sets the fail state, yet its bytes count: a 70000-byte file arrives as
        // 65536 and then 4464.
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
            hash.Add(buffer.data(), size_t(in.gcount()));
            size += uint64_t(in.gcount());
        }
        hash.Add(&size, sizeof size);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)hash.value());
    return hex;
}
