/*
 * Keeps the preferences in memory and hands them to a storage when flushed. The constructor loads
 * once; setters and deletes change the map, mark it dirty and take a new revision; Flush and
 * FinalFlush pass the whole map on through TrySave. StopSaving is one-way: nothing sets saving_
 * back to true, so from then on changes stay in memory.
 */
#include "platform/prefs/PrefsStore.h"

#include <cstdio>

namespace {
// One counter for every store, so a store and a revision name one state.
thread_local uint64_t g_prefsRevisions = 0;
}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<PrefsStorage> storage) : storage_(std::move(storage)) {
    if (!storage_) storage_ = std::make_unique<MemoryPrefsStorage>();
    PrefsLoadResult loaded = storage_->Load();
    values_ = std::move(loaded.values);
    loadedKeys_ = values_.size();
    // Loading takes a number too, so two stores built on one thread never start at the same
    // revision.
    revision_ = ++g_prefsRevisions;
    recovered_ = loaded.recovered;
    recoveryMessage_ = loaded.message;
    if (!loaded.message.empty()) std::fprintf(stderr, "fruitarc: %s\n", loaded.message.c_str());
    if (!loaded.notSaving.empty()) StopSaving(loaded.notSaving);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        // Writing the value already held leaves the store as it was, so it causes no save and no
        // new revision.
        if (it->second == value) return;
        it->second = value;
    }
    dirty_ = true;
    revision_ = ++g_prefsRevisions;
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    revision_ = ++g_prefsRevisions;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    revision_ = ++g_prefsRevisions;
}

void PrefsStore::Flush() {
    if (!saving_) return;
    // Asked before the dirty check, so a takeover is noticed even in a frame with nothing to save.
    if (std::string_view why = storage_->Superseded(); !why.empty()) {
        StopSaving(why);
        return;
    }
    if (!dirty_) return;
    // After a failed save (full disk, storage refused) wait a while before
    // the next attempt instead of hammering the storage every frame.
    if (flushesUntilRetry_ > 0) {
        // A failed save sets this to 60, so the next 60 dirty flushes only count down and the 61st
        // tries again.
        --flushesUntilRetry_;
        return;
    }
    TrySave();
}

void PrefsStore::FinalFlush() {
    if (!saving_ || !dirty_) return;
    if (std::string_view why = storage_->Superseded(); !why.empty()) {
        StopSaving(why);
        return;
    }
    TrySave();
    // Only a successful save clears dirty_, so it still tells how TrySave went.
    if (dirty_) std::fprintf(stderr, "fruitarc: could not save preferences before exit; the last changes are lost\n");
}

void PrefsStore::TrySave() {
    if (storage_->Save(values_)) {
        dirty_ = false;
        reportedFailure_ = false;
        flushesUntilRetry_ = 0;
        return;
    }
    // The storage may have found out while saving that it was taken over.
    if (std::string_view why = storage_->Superseded(); !why.empty()) {
        StopSaving(why);
        return;
    }
    flushesUntilRetry_ = kRetryInterval;
    if (!reportedFailure_) std::fprintf(stderr, "fruitarc: could not save preferences; will retry\n");
    reportedFailure_ = true;
}

void PrefsStore::StopSaving(std::string_view reason) {
    saving_ = false;
    saveWarning_ = "Progress is not being saved: " + std::string(reason);
    std::fprintf(stderr, "fruitarc: %s\n", saveWarning_.c_str());
}
