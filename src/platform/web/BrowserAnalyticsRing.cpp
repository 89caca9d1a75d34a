#include "platform/web/BrowserAnalyticsRing.h"

#include <emscripten/emscripten.h>

// clang-format off
// Appends one line to the ring in localStorage; 0 when it could not be stored.
EM_JS(int, FruitarcAnalyticsAppend, (const char* key, const char* line, int limit), {
    try {
        var k = UTF8ToString(key);
        var old = window.localStorage.getItem(k);
        var lines = old ? old.split("\n") : [];
        lines.push(UTF8ToString(line));
        if (lines.length > limit) lines.splice(0, lines.length - limit);
        window.localStorage.setItem(k, lines.join("\n"));
        return 1;
    } catch (err) {
        return 0;
    }
});
// clang-format on

void BrowserAnalyticsRing::Append(const std::string& line) { FruitarcAnalyticsAppend(kKey, line.c_str(), kMaxLines); }
