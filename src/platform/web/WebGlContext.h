#pragma once
#include <emscripten/html5_webgl.h>

// A WebGL 2 context on a canvas, made current for the GL calls that follow
// (the renderer's OpenGL ES 3.0 code path runs on it unchanged).
class WebGlContext {
public:
    WebGlContext() = default;
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // False when the browser offers no WebGL 2 on this canvas.
    bool Create(const char* canvasSelector);
    bool valid() const { return handle_ > 0; }
    int majorVersion() const { return valid() ? 2 : 0; }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_ = 0;
};
