/*
 * Reads and writes string values in the browser's localStorage through small JavaScript functions.
 * Exceptions are caught on the JavaScript side and come back as 0 or null, which the C++ wrappers
 * turn into false or an empty optional.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(int, FruitarcStorageAvailable, (), {
    try { return window.localStorage ? 1 : 0; } catch (e) { return 0; }
});

// Returns a malloc'd UTF-8 copy of the value and stores its length in
// *length, or 0 when the key is absent or storage is unavailable.
EM_JS(char*, FruitarcStorageGet, (const char* key, int* length), {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return 0; }
    if (value === null) return 0;
    var bytes = new TextEncoder().encode(value);
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[length >> 2] = bytes.length;
    return out;
});

EM_JS(int, FruitarcStorageSet, (const char* key, const char* value, int length), {
    try {
        // Decodes by length, so a zero byte inside the value is kept, while the key ends at its
        // first zero byte. The value must be UTF-8: invalid bytes are replaced in decoding and do
        // not read back the same.
        var text = new TextDecoder().decode(HEAPU8.subarray(value, value + length));
        window.localStorage.setItem(UTF8ToString(key), text);
        return 1;
    } catch (e) {
        return 0;  // quota exceeded or storage denied
    }
});

EM_JS(void, FruitarcStorageRemove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

// Returns 0 both when the source key is absent and when the write fails.
EM_JS(int, FruitarcStorageCopy, (const char* from, const char* to), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(from));
        if (value === null) return 0;
        window.localStorage.setItem(UTF8ToString(to), value);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace BrowserStorage {
bool Available() { return FruitarcStorageAvailable() != 0; }

std::optional<std::string> Get(const std::string& key) {
    int length = 0;
    char* raw = FruitarcStorageGet(key.c_str(), &length);
    if (!raw) return std::nullopt;
    // The buffer has no terminator, so the length is required. A stored empty value still gets a
    // buffer and returns an empty string, distinct from nullopt.
    std::string value(raw, size_t(length));
    std::free(raw);
    return value;
}

bool Set(const std::string& key, const std::string& value) {
    return FruitarcStorageSet(key.c_str(), value.data(), int(value.size())) != 0;
}

void Remove(const std::string& key) { FruitarcStorageRemove(key.c_str()); }

bool Copy(const std::string& from, const std::string& to) { return FruitarcStorageCopy(from.c_str(), to.c_str()) != 0; }
}  // namespace BrowserStorage
