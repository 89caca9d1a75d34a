#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where the kit's analytics go. Nothing leaves the device: every report
// becomes one JSON line ({"event":"level_completed","level":3,"score":12,
// "time":1717171717.123}, time in seconds since 1970) that a sink keeps on
// the device (a file on the desktop and in the sim, a ring in the browser's
// storage).
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // One line, without its newline.
    virtual void Append(const std::string& line) = 0;
};

// The line of one report.
std::string AnalyticsLine(std::string_view event, int level, int score, double unixSeconds);
double AnalyticsNow();

// Appends lines to a file (analytics.jsonl). A line goes out in one write
// to a file opened for appending, so lines of two processes never mix and
// a crash loses at most the last one. Past kMaxBytes the file is moved to
// FILE.1 (replacing the one before) and begun anew, so the log never grows
// without end. Only a regular file (or a new one) is written: a FIFO or a
// device in its place never blocks the game. A file that cannot be opened
// or written is reported once on stderr, and the log goes quiet.
class AnalyticsFile : public AnalyticsSink {
public:
    static constexpr int64_t kMaxBytes = 4 << 20;

    explicit AnalyticsFile(std::string path, int64_t maxBytes = kMaxBytes);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void Append(const std::string& line) override;
    const std::string& path() const { return path_; }
    // False once a write failed; nothing more is written.
    bool ok() const { return !failed_; }

private:
    bool Open();
    void Fail(const char* what);

    std::string path_;
    int64_t maxBytes_;
    int fd_ = -1;
    int64_t size_ = 0;
    bool failed_ = false;
};
