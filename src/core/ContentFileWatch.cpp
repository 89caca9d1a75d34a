/*
 * Detects edits by comparing each file's stored stamp with a fresh look at the disk. The
 * constructor takes the first stamps, and Update gathers time until a poll is due. Poll replaces
 * the stamps that differ and records their indices, from which ChangedNames builds its text.
 */
#include "core/ContentFileWatch.h"

ContentFileWatch::ContentFileWatch(const std::string& dir, std::vector<std::string> names) {
    files_.reserve(names.size());
    changed_.reserve(names.size());
    for (std::string& name : names) {
        std::filesystem::path path = std::filesystem::path(dir) / name;
        // Taken before `path` is moved from on the next line.
        const Stamp now = Look(path);
        files_.push_back({std::move(path), std::move(name), now});
    }
}

bool ContentFileWatch::Update(double seconds) {
    // A negative or NaN step (a clock going back) never brings a poll forward.
    if (seconds > 0) sincePoll_ += seconds;
    if (sincePoll_ < kPollSeconds) return false;
    sincePoll_ = 0;
    return Poll();
}

bool ContentFileWatch::Poll() {
    bool any = false;
    for (size_t i = 0; i < files_.size(); ++i) {
        const Stamp now = Look(files_[i].path);
        if (now == files_[i].stamp) continue;
        // Cleared only at the first difference, so a quiet poll leaves the previous list for
        // ChangedNames.
        if (!any) changed_.clear();
        any = true;
        changed_.push_back(i);
        files_[i].stamp = now;
    }
    return any;
}

std::string ContentFileWatch::ChangedNames() const {
    std::string out;
    for (size_t i : changed_) out += (out.empty() ? "" : ", ") + files_[i].name;
    return out;
}

ContentFileWatch::Stamp ContentFileWatch::Look(const std::filesystem::path& path) {
    // The error_code forms: a missing file is an answer, not an exception.
    std::error_code ec;
    Stamp s;
    s.written = std::filesystem::last_write_time(path, ec);
    // A failed look gives the default stamp, so a file that stays missing compares equal.
    if (ec) return {};
    s.size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    s.exists = true;
    return s;
}
