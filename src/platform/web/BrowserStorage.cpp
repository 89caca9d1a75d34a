#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(int, FruitarcStorageAvailable, (), {
    try { return window.localStorage ? 1 : 0; } catch (e) { return 0; }
});

// Returns a malloc'd UTF-8 copy of the value, or 0 when the key is absent or
// storage is unavailable.
EM_JS(char*, FruitarcStorageGet, (const char* key), {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return 0; }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

EM_JS(int, FruitarcStorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;  // quota exceeded or storage denied
    }
});

EM_JS(void, FruitarcStorageRemove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

namespace BrowserStorage {
bool Available() { return FruitarcStorageAvailable() != 0; }

std::optional<std::string> Get(const std::string& key) {
    char* raw = FruitarcStorageGet(key.c_str());
    if (!raw) return std::nullopt;
    std::string value(raw);
    std::free(raw);
    return value;
}

bool Set(const std::string& key, const std::string& value) { return FruitarcStorageSet(key.c_str(), value.c_str()) != 0; }

void Remove(const std::string& key) { FruitarcStorageRemove(key.c_str()); }
}  // namespace BrowserStorage
