#pragma once
#include <string>

#include "platform/prefs/PrefsStorage.h"

// Preferences in one file. Saves write a temporary file, flush it to disk and
// rename it over the old one, so a crash at any point leaves either the old
// or the new file whole. A file that cannot be read back is moved aside
// (name.damaged-N) and reported, and the game starts from defaults. A save
// that is a symlink stays one: saves replace the file it points to.
//
// One instance at a time owns the save's folder: Load takes an exclusive
// lock on <folder>/prefs.lock and holds it for the storage's life. Another
// instance still reads the save but never writes, moves or removes
// anything there.
class FilePrefsStorage : public PrefsStorage {
public:
    explicit FilePrefsStorage(std::string path) : path_(std::move(path)) {}
    ~FilePrefsStorage() override;
    FilePrefsStorage(const FilePrefsStorage&) = delete;
    FilePrefsStorage& operator=(const FilePrefsStorage&) = delete;

    PrefsLoadResult Load() override;
    bool Save(const PrefsMap& values) override;

    const std::string& path() const { return path_; }
    // The file saves replace: path() with its symlinks followed.
    std::string TargetPath() const;
    // This process's temporary file; saves of two processes never share one.
    std::string TempPath() const;
    std::string LockPath() const;
    bool OwnsFolder() const { return lockFd_ >= 0; }

    // $XDG_DATA_HOME/fruitarc, else ~/.local/share/fruitarc, else ./data.
    static std::string DefaultDataDir();

private:
    // Takes the folder's lock; on failure says why, for stderr and the player.
    bool LockFolder(std::string& message, std::string& reason);
    void RemoveLeftoverTemps() const;

    std::string path_;
    int lockFd_ = -1;
    bool lockTried_ = false;
};
