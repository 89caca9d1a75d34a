#include "platform/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

// clang-format off
// Writes left, top, width and height of the element's CSS box to out[0..3].
EM_JS(void, FruitarcCanvasBox, (const char* selector, double* out), {
    var el = document.querySelector(UTF8ToString(selector));
    var r = el ? el.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// Writes the page's safe-area insets (CSS pixels: top, right, bottom, left)
// to out[0..3], read from the padding of an element whose padding is the
// env(safe-area-inset-*) values; zeros when there is no such element.
EM_JS(void, FruitarcSafeInsets, (const char* selector, double* out), {
    var el = document.querySelector(UTF8ToString(selector));
    var s = el ? getComputedStyle(el) : null;
    var px = function(v) { var n = s ? parseFloat(v) : 0; return isFinite(n) ? n : 0; };
    HEAPF64[(out >> 3) + 0] = s ? px(s.paddingTop) : 0;
    HEAPF64[(out >> 3) + 1] = s ? px(s.paddingRight) : 0;
    HEAPF64[(out >> 3) + 2] = s ? px(s.paddingBottom) : 0;
    HEAPF64[(out >> 3) + 3] = s ? px(s.paddingLeft) : 0;
});
// clang-format on

namespace {
// The page element whose padding carries the safe-area insets.
constexpr const char* kSafeAreaProbe = "#safe-area";
}  // namespace

bool WebCanvas::Fit() {
    double box[4];
    FruitarcCanvasBox(selector_, box);
    cssLeft_ = box[0];
    cssTop_ = box[1];
    cssWidth_ = box[2];
    cssHeight_ = box[3];
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    int w = std::max(1, int(std::lround(cssWidth_ * pixelRatio_)));
    int h = std::max(1, int(std::lround(cssHeight_ * pixelRatio_)));
    const SafeInsets before = safeInsets_;
    const bool resized = w != width_ || h != height_;
    if (resized) {
        width_ = w;
        height_ = h;
        // Setting a canvas's size, even to the one it has, reallocates its
        // drawing buffer: only a real change is passed on.
        int elementW = 0, elementH = 0;
        emscripten_get_canvas_element_size(selector_, &elementW, &elementH);
        if (elementW != w || elementH != h) emscripten_set_canvas_element_size(selector_, w, h);
        PlaceArea();
    }
    ReadSafeInsets();
    return resized || !(safeInsets_ == before);
}

void WebCanvas::ReadSafeInsets() {
    double css[4];
    FruitarcSafeInsets(kSafeAreaProbe, css);
    // CSS pixels to drawing-buffer pixels, then the part of each inset that
    // reaches into the game's area (bars already keep it clear).
    auto toArea = [](double cssPixels, double scale, int bar) {
        if (!(cssPixels > 0)) return 0;
        return std::max(0, int(std::lround(std::min(cssPixels * scale, 1e6))) - bar);
    };
    const double sx = cssWidth_ > 0 ? width_ / cssWidth_ : pixelRatio_;
    const double sy = cssHeight_ > 0 ? height_ / cssHeight_ : pixelRatio_;
    safeInsets_.top = toArea(css[0], sy, height_ - area_.y - area_.height);
    safeInsets_.right = toArea(css[1], sx, width_ - area_.x - area_.width);
    safeInsets_.bottom = toArea(css[2], sy, area_.y);
    safeInsets_.left = toArea(css[3], sx, area_.x);
}

void WebCanvas::PlaceArea() {
    area_ = Area{0, 0, width_, height_};
    if (aspect_ <= 0) return;
    if (float(width_) / float(height_) > aspect_) {
        area_.width = std::max(1, int(std::lround(height_ * aspect_)));
        area_.x = (width_ - area_.width) / 2;
    } else {
        area_.height = std::max(1, int(std::lround(width_ / aspect_)));
        area_.y = (height_ - area_.height) / 2;
    }
}

Vec2 WebCanvas::ToScreen(double clientX, double clientY) const {
    double sx = cssWidth_ > 0 ? width_ / cssWidth_ : pixelRatio_;
    double sy = cssHeight_ > 0 ? height_ / cssHeight_ : pixelRatio_;
    return Vec2{float((clientX - cssLeft_) * sx - area_.x), float(height_ - (clientY - cssTop_) * sy - area_.y)};
}
