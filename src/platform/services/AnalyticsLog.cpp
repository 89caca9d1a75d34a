#include "platform/services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

std::string AnalyticsLine(std::string_view event, int level, int score, double unixSeconds) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["level"] = level;
    line["score"] = score;
    line["time"] = std::round(unixSeconds * 1000.0) / 1000.0;
    // Replaced rather than thrown on: an event name is the game's own text.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

double AnalyticsNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

AnalyticsFile::AnalyticsFile(std::string path, int64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

AnalyticsFile::~AnalyticsFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool AnalyticsFile::Open() {
    // Non-blocking, so a FIFO without a reader fails at once instead of
    // waiting; then only a regular file is kept.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail("cannot open");
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        Fail("is not a regular file");
        return false;
    }
    size_ = int64_t(st.st_size);
    return true;
}

void AnalyticsFile::Append(const std::string& line) {
    if (failed_) return;
    if (fd_ < 0 && !Open()) return;
    if (size_ > 0 && size_ + int64_t(line.size()) + 1 > maxBytes_) {
        // Start a new file; the old lines stay in FILE.1 until the next turn.
        ::close(fd_);
        fd_ = -1;
        if (std::rename(path_.c_str(), (path_ + ".1").c_str()) != 0) {
            Fail("cannot be moved aside");
            return;
        }
        if (!Open()) return;
    }
    const std::string out = line + '\n';
    const ssize_t n = ::write(fd_, out.data(), out.size());
    if (n != ssize_t(out.size())) {
        Fail("cannot be written");
        return;
    }
    size_ += int64_t(n);
}

void AnalyticsFile::Fail(const char* what) {
    std::fprintf(stderr, "analytics: %s %s (%s); no more analytics are written\n", path_.c_str(), what,
                 std::strerror(errno));
    failed_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
