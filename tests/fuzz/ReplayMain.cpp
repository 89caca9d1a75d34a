// Replays inputs through a fuzz target without libFuzzer: every file named
// on the command line, and every file in every folder named (sorted, so a
// failure always points at the same file first). Lets the regular build's
// ctest run the kept crash inputs and the seeds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzInput.h"

namespace fs = std::filesystem;

namespace {
bool Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay: %s\n", file.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::exists(arg, ec)) {
            files.push_back(arg);
        }
        // A folder that does not exist yet (no input kept) replays nothing.
    }
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (const fs::path& f : files) failed += Replay(f) ? 0 : 1;
    std::fprintf(stderr, "replay: %zu inputs, %d unreadable\n", files.size(), failed);
    return failed == 0 ? 0 : 1;
}
