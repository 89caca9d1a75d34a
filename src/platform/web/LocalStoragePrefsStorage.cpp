#include "platform/web/LocalStoragePrefsStorage.h"

#include "platform/web/BrowserStorage.h"

PrefsLoadResult LocalStoragePrefsStorage::Load() {
    PrefsLoadResult result;
    std::optional<std::string> text = BrowserStorage::Get(key_);
    if (!text) return result;
    std::string error;
    if (DecodePrefs(*text, result.values, error)) return result;
    std::string aside = SetAside();
    result.values.clear();
    result.recovered = true;
    result.message = "stored preferences \"" + key_ + "\" are damaged (" + error + "); " +
                     (aside.empty() ? "could not set them aside" : "copied them to \"" + aside + "\"") +
                     " and started from defaults";
    return result;
}

bool LocalStoragePrefsStorage::Save(const PrefsMap& values) { return BrowserStorage::Set(key_, EncodePrefs(values)); }

// Copies the damaged value under the first free key.damaged-N, inside the
// browser so the copy is exact, and removes the original only once the copy
// is stored; returns the new key, or "" when storage refused the copy (the
// next Save then overwrites the original).
std::string LocalStoragePrefsStorage::SetAside() {
    for (int i = 1; i < 1000; ++i) {
        std::string target = key_ + ".damaged-" + std::to_string(i);
        if (BrowserStorage::Get(target)) continue;
        if (!BrowserStorage::Copy(key_, target)) return {};
        BrowserStorage::Remove(key_);
        return target;
    }
    return {};
}
