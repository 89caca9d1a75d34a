#pragma once
#include <optional>
#include <string>

#include "common/Vec2.h"

// The page that hosts the game. Facts about the running game are published
// on the page's `window.fruitarc` object (which web/index.html creates), so
// the page and browser tests can read them; the page in turn reaches the
// engine's preferences through the exported fruitarc_prefs_* functions.
namespace WebPage {
// The value of a query parameter of the page's address (?seed=7).
std::optional<std::string> QueryParam(const char* name);

// Called after every frame; allocates nothing. `time` is the engine's game
// time in seconds.
void PublishFrame(long long frames, double time, bool held, Vec2 pointer);
// The drawing buffer and the game's area in it, in pixels from the bottom left.
void PublishCanvas(int width, int height, double pixelRatio, int areaX, int areaY, int areaWidth, int areaHeight);
// The game area's safe-area insets in drawing-buffer pixels, as canvas.safe
// (after PublishCanvas, which replaces canvas).
void PublishSafeInsets(int top, int right, int bottom, int left);
void SetNumber(const char* name, double value);
void SetText(const char* name, const std::string& text);
// Records the time since navigation (ms) as window.fruitarc.startup[name]:
// the start-up's milestones, which the browser tests report.
void Stamp(const char* name);
// Shows a message in place of the game and records it as window.fruitarc.error.
void Fail(const std::string& text);
}  // namespace WebPage
