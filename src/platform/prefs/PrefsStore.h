#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStorage.h"

// Integer preferences by key. Writes are kept in memory and made durable by
// Flush(), which the engine calls at the end of every frame in which
// something changed.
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

    size_t KeyCount() const { return values_.size(); }
    size_t LoadedKeyCount() const { return loadedKeys_; }
    bool Recovered() const { return recovered_; }
    const std::string& RecoveryMessage() const { return recoveryMessage_; }
    bool Dirty() const { return dirty_; }

private:
    void TrySave();

    std::unique_ptr<PrefsStorage> storage_;
    PrefsMap values_;
    size_t loadedKeys_ = 0;
    bool dirty_ = false;
    bool recovered_ = false;
    bool reportedFailure_ = false;
    int flushesUntilRetry_ = 0;
    std::string recoveryMessage_;
};
