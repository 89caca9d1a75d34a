#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Engine.h"

class HeadlessAdsKit;
class HeadlessHaptics;

struct BootOptions {
    std::optional<uint64_t> seed;  // clock-seeded when absent
    std::string dataDir;           // where prefs.json lives; the per-user folder when empty
    std::string assetsDir;         // the content folder; the build's assets/ when empty
};

// What every entry point sets up before its loop: the engine with the save
// file, both random generators from one seed, the kit with the remote
// configuration from the content folder, the haptics service, and the
// registered scenes.
class GameBoot {
public:
    explicit GameBoot(const BootOptions& options);
    ~GameBoot();

    Engine& engine() { return *engine_; }
    HeadlessAdsKit& kit() { return *kit_; }
    HeadlessHaptics& haptics() { return *haptics_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string RemoteConfigPath() const { return assetsDir_ + "/remote_config.json"; }

private:
    std::string dataDir_;
    std::string assetsDir_;
    std::unique_ptr<Engine> engine_;
    HeadlessAdsKit* kit_ = nullptr;
    HeadlessHaptics* haptics_ = nullptr;
};
