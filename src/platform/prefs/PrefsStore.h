#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStorage.h"

// Integer preferences by key. Writes are kept in memory and made durable by
// Flush(), which the engine calls at the end of every frame in which
// something changed.
//
// A store may stop saving for the rest of the run: when its save exists but
// cannot be read (writing would replace the player's progress), when another
// instance owns it, or when another instance takes it over. Play then goes on
// in memory, Saving() is false and SaveWarning() says why, for the HUD.
class PrefsStore {
public:
    explicit PrefsStore(std::unique_ptr<PrefsStorage> storage);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes pending changes; reports a failed write on stderr once per run
    // of failures and keeps the values dirty so a later flush (about a
    // second of frames later) tries again.
    void Flush();
    // The last flush before the program or page goes away: tries now even
    // during the pause after a failed write.
    void FinalFlush();
    static constexpr int kRetryInterval = 60;

    bool Saving() const { return saving_; }
    // "Progress is not being saved: <reason>" once Saving() is false, else empty.
    const std::string& SaveWarning() const { return saveWarning_; }

    size_t KeyCount() const { return values_.size(); }
    // Every value as it stands (a replay starts from a copy of the save).
    const PrefsMap& Values() const { return values_; }
    size_t LoadedKeyCount() const { return loadedKeys_; }
    bool Recovered() const { return recovered_; }
    const std::string& RecoveryMessage() const { return recoveryMessage_; }
    bool Dirty() const { return dirty_; }
    // Changes with every change of a value: a reader may keep what it read
    // while the store and its revision stay the same.
    uint64_t Revision() const { return revision_; }

private:
    void TrySave();
    void StopSaving(std::string_view reason);

    std::unique_ptr<PrefsStorage> storage_;
    PrefsMap values_;
    size_t loadedKeys_ = 0;
    bool dirty_ = false;
    uint64_t revision_ = 0;
    bool recovered_ = false;
    bool saving_ = true;
    bool reportedFailure_ = false;
    int flushesUntilRetry_ = 0;
    std::string recoveryMessage_;
    std::string saveWarning_;
};
