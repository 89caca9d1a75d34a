#include "platform/prefs/FilePrefsStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
bool Exists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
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

std::string SetAside(const std::string& path) {
    for (int i = 1; i < 1000; ++i) {
        std::string target = path + ".damaged-" + std::to_string(i);
        if (!Exists(target)) {
            if (std::rename(path.c_str(), target.c_str()) == 0) return target;
            break;
        }
    }
    return {};
}
}  // namespace

PrefsLoadResult FilePrefsStorage::Load() {
    PrefsLoadResult result;
    // A temporary file is only ever the unfinished half of a save that did
    // not reach its rename: the main file is still the last complete one.
    if (Exists(TempPath())) std::remove(TempPath().c_str());
    std::ifstream in(path_, std::ios::binary);
    if (!in) return result;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    if (DecodePrefs(buffer.str(), result.values, error)) return result;
    in.close();
    std::string aside = SetAside(path_);
    result.values.clear();
    result.recovered = true;
    result.message = "preferences file " + path_ + " is damaged (" + error + "); " +
                     (aside.empty() ? "could not move it aside" : "moved it to " + aside) +
                     " and started from defaults";
    return result;
}

bool FilePrefsStorage::Save(const PrefsMap& values) {
    std::string dir = DirOf(path_);
    MakeDirs(dir);
    std::string tmp = TempPath();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, EncodePrefs(values)) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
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
