#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Notices edits to a fixed list of files by polling each one's modification
// time and size, about twice a second: no notification API, so it runs
// wherever the standard library does. A file that appears or disappears
// is a change too. A poll that finds nothing changed allocates nothing.
class ContentFileWatch {
public:
    static constexpr double kPollSeconds = 0.5;

    // Watches `names` (relative to `dir`) from how they are now.
    ContentFileWatch(const std::string& dir, std::vector<std::string> names);

    // Adds `seconds` of real time; once kPollSeconds have gathered, polls.
    // True when that poll found a change.
    bool Update(double seconds);
    // Looks at every file now; true when any changed since the last look.
    bool Poll();

    // The names the last poll that found a change found changed, in the
    // order they were given, joined with ", ".
    std::string ChangedNames() const;
    size_t size() const { return files_.size(); }

private:
    struct Stamp {
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    struct Watched {
        std::filesystem::path path;
        std::string name;
        Stamp stamp;
    };
    static Stamp Look(const std::filesystem::path& path);

    std::vector<Watched> files_;
    std::vector<size_t> changed_;  // room for every file, made up front
    double sincePoll_ = 0;
};
