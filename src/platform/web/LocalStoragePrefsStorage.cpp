#include "platform/web/LocalStoragePrefsStorage.h"

#include <emscripten/emscripten.h>

#include "platform/scene/Engine.h"
#include "platform/web/BrowserStorage.h"

namespace {
constexpr const char* kTakenOver = "another tab is playing; this one no longer saves";
}  // namespace

// clang-format off
// Claims the save for this tab: a fresh token under key.owner, and a
// listener that notes when another tab writes its own. Also flushes the
// engine's preferences once more when the page goes away.
EM_JS(void, FruitarcStorageClaim, (const char* key), {
    var owner = UTF8ToString(key) + ".owner";
    var claims = Module.fruitarcClaims = Module.fruitarcClaims || {};
    var claim = { token: Date.now().toString(36) + "-" + Math.random().toString(36).slice(2), lost: false, stored: false };
    try { window.localStorage.setItem(owner, claim.token); claim.stored = true; } catch (e) {}
    claims[owner] = claim;
    window.addEventListener("storage", function (e) {
        if (e.key === owner && e.newValue !== claim.token) claim.lost = true;
    });
    if (!Module.fruitarcFlushOnHide) {
        Module.fruitarcFlushOnHide = true;
        window.addEventListener("pagehide", function () { Module["_fruitarc_prefs_final_flush"](); });
    }
});

// 1 while this tab still owns the save. `check` also reads the stored token
// (before a save); without it only the storage event counts (every frame).
EM_JS(int, FruitarcStorageOwned, (const char* key, int check), {
    var claim = Module.fruitarcClaims && Module.fruitarcClaims[UTF8ToString(key) + ".owner"];
    if (!claim) return 1;
    if (!claim.lost && check && claim.stored) {
        try {
            if (window.localStorage.getItem(UTF8ToString(key) + ".owner") !== claim.token) claim.lost = true;
        } catch (e) {}
    }
    return claim.lost ? 0 : 1;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void fruitarc_prefs_final_flush() {
    if (Engine::HasCurrent()) Engine::Current().prefs().FinalFlush();
}

PrefsLoadResult LocalStoragePrefsStorage::Load() {
    PrefsLoadResult result;
    FruitarcStorageClaim(key_.c_str());
    std::optional<std::string> text = BrowserStorage::Get(key_);
    if (!text) return result;
    std::string error;
    if (DecodePrefs(*text, result.values, error)) return result;
    std::string aside = SetAside();
    result.values.clear();
    result.recovered = true;
    if (aside.empty()) {
        // Saving now would replace the only copy of the damaged text.
        result.message = "stored preferences \"" + key_ + "\" are damaged (" + error + ") and could not be set aside";
        result.notSaving = "the damaged save could not be set aside";
        return result;
    }
    result.message = "stored preferences \"" + key_ + "\" are damaged (" + error + "); copied them to \"" + aside +
                     "\" and started from defaults";
    return result;
}

bool LocalStoragePrefsStorage::Save(const PrefsMap& values) {
    if (FruitarcStorageOwned(key_.c_str(), 1) == 0) {
        superseded_ = kTakenOver;
        return false;
    }
    return BrowserStorage::Set(key_, EncodePrefs(values));
}

std::string_view LocalStoragePrefsStorage::Superseded() {
    if (superseded_.empty() && FruitarcStorageOwned(key_.c_str(), 0) == 0) superseded_ = kTakenOver;
    return superseded_;
}

// Copies the damaged value under the first free key.damaged-N and removes
// the original only once the copy is stored; returns the new key, or "" when
// storage refused the copy.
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
