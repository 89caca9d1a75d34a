/*
 * Turns the game's haptic events into vibration patterns for the browser and counts the ones it
 * accepts. Impact and Notification stop while haptics are disabled, then pick millisecond lengths
 * and pass them through Vibrate to the JavaScript call.
 */
#include "platform/web/WebHaptics.h"

#include <emscripten/emscripten.h>

#include "platform/web/WebPage.h"

// clang-format off
// 1 when the browser took the pattern. Before the page's first touch the
// browser refuses (and complains on the console), so it is not asked.
EM_JS(int, FruitarcVibrate, (int a, int b, int c, int d, int e), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    var pattern = [a, b, c, d, e];
    while (pattern.length > 1 && pattern[pattern.length - 1] === 0) pattern.pop();
    try { return navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern) ? 1 : 0; } catch (err) { return 0; }
});
// clang-format on

void WebHaptics::Impact(ImpactType type) {
    if (!IsEnabled()) return;
    switch (type) {
        case ImpactType::Light: Vibrate(kLightMs); break;
        case ImpactType::Medium: Vibrate(kMediumMs); break;
        case ImpactType::Heavy: Vibrate(kHeavyMs); break;
    }
}

void WebHaptics::Notification(NotificationType type) {
    if (!IsEnabled()) return;
    switch (type) {
        // Vibrate, pause, vibrate: the five arguments 10, 60, 20, 0, 0 are trimmed to the pattern
        // [10, 60, 20].
        case NotificationType::Success: Vibrate(kLightMs, 60, kMediumMs); break;
        case NotificationType::Warning: Vibrate(kMediumMs, 80, kMediumMs); break;
        case NotificationType::Error: Vibrate(kMediumMs, 60, kMediumMs, 60, kMediumMs); break;
    }
}

void WebHaptics::Vibrate(int on, int off, int on2, int off2, int on3) {
    // A refused pattern is dropped without a retry and not counted. An accepted one adds one
    // however many pulses it holds, so Error's three add 1.
    if (!FruitarcVibrate(on, off, on2, off2, on3)) return;
    WebPage::SetNumber("vibrations", double(++pulses_));
}
