#pragma once
#include <string>

#include "platform/prefs/PrefsStorage.h"

// Preferences in one file. Saves write a temporary file, flush it to disk and
// rename it over the old one, so a crash at any point leaves either the old
// or the new file whole. A file that cannot be read back is moved aside
// (name.damaged-N) and reported, and the game starts from defaults. A save
// that is a symlink stays one: saves replace the file it points to.
class FilePrefsStorage : public PrefsStorage {
public:
    explicit FilePrefsStorage(std::string path) : path_(std::move(path)) {}

    PrefsLoadResult Load() override;
    bool Save(const PrefsMap& values) override;

    const std::string& path() const { return path_; }
    // The file saves replace: path() with its symlinks followed.
    std::string TargetPath() const;
    std::string TempPath() const { return TargetPath() + ".tmp"; }

    // $XDG_DATA_HOME/fruitarc, else ~/.local/share/fruitarc, else ./data.
    static std::string DefaultDataDir();

private:
    std::string path_;
};
