#include "platform/prefs/FilePrefsStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
// True for anything at p, a dangling symlink included.
bool Occupied(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

std::string DirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void MakeDirs(const std::string& dir) {
    std::error_code ignored;  // a failure shows up when the file is opened
    std::filesystem::create_directories(dir, ignored);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The file a save path finally names, with every symlink followed; the last
// one may dangle (the first save then creates its target). Empty when the
// links go round in a loop.
std::string FollowLinks(std::string path) {
    namespace fs = std::filesystem;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path target = fs::read_symlink(path, ec);
        if (ec) return path;
        path = target.is_absolute() ? target.string() : (fs::path(DirOf(path)) / target).string();
    }
    return {};
}

std::string SetAside(const std::string& path) {
    for (int i = 1; i < 1000; ++i) {
        std::string target = path + ".damaged-" + std::to_string(i);
        if (!Occupied(target)) {
            if (std::rename(path.c_str(), target.c_str()) == 0) return target;
            break;
        }
    }
    return {};
}

// A save is small; anything past this is not one of ours and is never read
// into memory.
constexpr size_t kMaxSaveBytes = size_t(1) << 20;

enum class ReadStatus { Read, Missing, NotRegular, TooBig, Failed };
struct ReadOutcome {
    ReadStatus status = ReadStatus::Read;
    std::string text;
    int error = 0;
};

ReadOutcome Outcome(ReadStatus status) {
    ReadOutcome out;
    out.status = status;
    return out;
}

ReadOutcome Fail(int error) {
    ReadOutcome out = Outcome(error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed);
    out.error = error;
    return out;
}

// Reads a whole regular file of at most kMaxSaveBytes. A FIFO, device or
// folder is never read: the kind is checked before opening and again on the
// opened file (it may have been swapped in between), and the open itself
// does not wait for a FIFO's writer.
ReadOutcome ReadSave(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Fail(errno);
    if (!S_ISREG(st.st_mode)) return Outcome(ReadStatus::NotRegular);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    ReadOutcome out;
    if (::fstat(fd, &st) != 0) {
        out = Fail(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.status = ReadStatus::NotRegular;
    } else if (uint64_t(st.st_size) > kMaxSaveBytes) {
        out.status = ReadStatus::TooBig;
    } else {
        // One byte past the cap tells a file that grew since the fstat.
        out.text.resize(kMaxSaveBytes + 1);
        size_t done = 0;
        while (done < out.text.size()) {
            ssize_t n = ::read(fd, out.text.data() + done, out.text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out = Fail(errno);
                break;
            }
            if (n == 0) break;
            done += size_t(n);
        }
        if (out.status == ReadStatus::Read && done > kMaxSaveBytes) out.status = ReadStatus::TooBig;
        out.text.resize(out.status == ReadStatus::Read ? done : 0);
    }
    ::close(fd);
    return out;
}
}  // namespace

FilePrefsStorage::~FilePrefsStorage() {
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

std::string FilePrefsStorage::LockPath() const { return DirOf(path_) + "/prefs.lock"; }

std::string FilePrefsStorage::TempPath() const { return TargetPath() + ".tmp-" + std::to_string(::getpid()); }

bool FilePrefsStorage::LockFolder(std::string& message, std::string& reason) {
    lockTried_ = true;
    MakeDirs(DirOf(path_));
    const std::string lock = LockPath();
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = "cannot open " + lock + ": " + std::strerror(errno);
        reason = "cannot lock the data folder";
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        message = busy ? "data folder " + DirOf(path_) + " is in use by another fruitarc"
                       : "cannot lock " + lock + ": " + std::strerror(errno);
        reason = busy ? "another fruitarc is using its data folder" : "cannot lock the data folder";
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

// Temporary files are only ever the unfinished halves of saves that did not
// reach their rename (the save itself is still the last complete one). Only
// the folder's owner may remove them: another's may be in flight.
void FilePrefsStorage::RemoveLeftoverTemps() const {
    namespace fs = std::filesystem;
    const std::string target = TargetPath();
    if (target.empty()) return;
    const std::string prefix = fs::path(target).filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(DirOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec)) fs::remove(it->path(), ec);
    }
}

PrefsLoadResult FilePrefsStorage::Load() {
    PrefsLoadResult result;
    std::string lockMessage;
    if (!LockFolder(lockMessage, result.notSaving)) {
        // Play from the progress as it stands, without touching anything.
        result.message = lockMessage + "; playing without saving";
        ReadOutcome read = ReadSave(path_);
        std::string error;
        if (read.status == ReadStatus::Read && !DecodePrefs(read.text, result.values, error)) result.values.clear();
        return result;
    }
    RemoveLeftoverTemps();
    ReadOutcome read = ReadSave(path_);
    std::string error;
    switch (read.status) {
    case ReadStatus::Missing:
        return result;
    case ReadStatus::Failed:
        // The progress may well be in there: leave it alone and write nothing.
        result.message = "cannot read preferences file " + path_ + ": " + std::strerror(read.error) + "; leaving it untouched";
        result.notSaving = std::string("cannot read the save (") + std::strerror(read.error) + ")";
        return result;
    case ReadStatus::NotRegular:
        result.message = "preferences file " + path_ + " is not a regular file; leaving it untouched";
        result.notSaving = "the save is not a regular file";
        return result;
    case ReadStatus::TooBig:
        error = "larger than " + std::to_string(kMaxSaveBytes >> 20) + " MiB";
        break;
    case ReadStatus::Read:
        if (DecodePrefs(read.text, result.values, error)) return result;
        break;
    }
    // Through a symlink the damaged file is its target; the link stays.
    std::string aside = SetAside(FollowLinks(path_));
    result.values.clear();
    result.recovered = true;
    if (aside.empty()) {
        // Saving now would replace the only copy of the damaged file.
        result.message = "preferences file " + path_ + " is damaged (" + error + ") and could not be moved aside; leaving it untouched";
        result.notSaving = "the damaged save could not be set aside";
        return result;
    }
    result.message = "preferences file " + path_ + " is damaged (" + error + "); moved it to " + aside + " and started from defaults";
    return result;
}

std::string FilePrefsStorage::TargetPath() const { return FollowLinks(path_); }

bool FilePrefsStorage::Save(const PrefsMap& values) {
    if (!lockTried_) {
        std::string message, reason;
        LockFolder(message, reason);
    }
    if (lockFd_ < 0) return false;
    // A symlinked save (say, into a synced folder) keeps its link: the new
    // file is written beside the link's target and renamed over the target.
    const std::string target = TargetPath();
    if (target.empty()) return false;
    std::string dir = DirOf(target);
    MakeDirs(dir);
    std::string tmp = TempPath();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, EncodePrefs(values)) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string FilePrefsStorage::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/fruitarc";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/fruitarc";
    return "data";
}
