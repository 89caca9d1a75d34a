/*
 * Carries values between the C++ code and the web page. The publishing functions write into
 * window.fruitarc, which the page itself must have created; without it they do nothing, and Fail
 * writes to the console instead. The exported C functions at the end work the other way, letting
 * page scripts read and write the current engine's preferences.
 */
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/scene/Engine.h"

// clang-format off
EM_JS(char*, FruitarcQueryParam, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

// Fields are updated in place, so the page's object must already have a pointer object. The frame
// count arrives as a double, which is exact up to 2^53.
EM_JS(void, FruitarcPublishFrame, (double frames, double time, int held, double x, double y), {
    var s = window.fruitarc;
    if (!s) return;
    s.frames = frames;
    s.time = time;
    s.held = held !== 0;
    s.pointer.x = x;
    s.pointer.y = y;
});

// Each call builds a new canvas object without the safe insets, so PublishSafeInsets has to follow
// every PublishCanvas.
EM_JS(void, FruitarcPublishCanvas, (int width, int height, double ratio, int ax, int ay, int aw, int ah), {
    if (!window.fruitarc) return;
    window.fruitarc.canvas = { width: width, height: height, pixelRatio: ratio, area: { x: ax, y: ay, width: aw, height: ah } };
});

EM_JS(void, FruitarcPublishSafeInsets, (int top, int right, int bottom, int left), {
    if (window.fruitarc && window.fruitarc.canvas)
        window.fruitarc.canvas.safe = { top: top, right: right, bottom: bottom, left: left };
});

EM_JS(void, FruitarcSetNumber, (const char* name, double value), {
    if (window.fruitarc) window.fruitarc[UTF8ToString(name)] = value;
});

EM_JS(void, FruitarcSetText, (const char* name, const char* text), {
    if (window.fruitarc) window.fruitarc[UTF8ToString(name)] = UTF8ToString(text);
});

// Records milliseconds on the page's own clock, which starts with its navigation; stamping the
// same name again replaces the earlier time.
EM_JS(void, FruitarcStamp, (const char* name), {
    var s = window.fruitarc;
    if (s && s.startup) s.startup[UTF8ToString(name)] = performance.now();
});

EM_JS(void, FruitarcFail, (const char* text), {
    var message = UTF8ToString(text);
    if (window.fruitarc && window.fruitarc.fail) window.fruitarc.fail(message);
    else console.error(message);
});
// clang-format on

namespace WebPage {
// A parameter that is present but empty gives an empty string, and only an absent one gives
// nullopt: with "?a=3&b", "a" yields "3", "b" yields "" and "c" yields nullopt.
std::optional<std::string> QueryParam(const char* name) {
    char* raw = FruitarcQueryParam(name);
    if (!raw) return std::nullopt;
    std::string value(raw);
    // The JavaScript side allocated this buffer with _malloc and ownership passed here, so it is
    // freed once copied.
    std::free(raw);
    return value;
}

void PublishFrame(long long frames, double time, bool held, Vec2 pointer) {
    FruitarcPublishFrame(double(frames), time, held ? 1 : 0, pointer.x, pointer.y);
}

void PublishCanvas(int width, int height, double pixelRatio, int areaX, int areaY, int areaWidth, int areaHeight) {
    FruitarcPublishCanvas(width, height, pixelRatio, areaX, areaY, areaWidth, areaHeight);
}

void PublishSafeInsets(int top, int right, int bottom, int left) { FruitarcPublishSafeInsets(top, right, bottom, left); }

void SetNumber(const char* name, double value) { FruitarcSetNumber(name, value); }
void SetText(const char* name, const std::string& text) { FruitarcSetText(name, text.c_str()); }
void Stamp(const char* name) { FruitarcStamp(name); }
void Fail(const std::string& text) { FruitarcFail(text.c_str()); }
}  // namespace WebPage

// The page's door to the preferences store. A write is stored by the engine
// at the end of the next frame, like a write from game code.
extern "C" {
EMSCRIPTEN_KEEPALIVE int fruitarc_prefs_get(const char* key, int defaultValue) {
    return Engine::HasCurrent() ? Engine::Current().prefs().GetInt(key, defaultValue) : defaultValue;
}
// Lets a script tell a stored value from a default, which fruitarc_prefs_get alone cannot when the
// two are equal.
EMSCRIPTEN_KEEPALIVE int fruitarc_prefs_has(const char* key) {
    return Engine::HasCurrent() && Engine::Current().prefs().HasKey(key) ? 1 : 0;
}
// With no current engine the write is dropped, and the caller is not told.
EMSCRIPTEN_KEEPALIVE void fruitarc_prefs_set(const char* key, int value) {
    if (Engine::HasCurrent()) Engine::Current().prefs().SetInt(key, value);
}
}
