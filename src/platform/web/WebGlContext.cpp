#include "platform/web/WebGlContext.h"

WebGlContext::~WebGlContext() {
    if (valid()) emscripten_webgl_destroy_context(handle_);
}

bool WebGlContext::Create(const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;  // an opaque canvas: the page behind never shows through
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // The renderer uses core WebGL 2 only. Turning on every extension the
    // browser offers costs tens of milliseconds before the first frame.
    attrs.enableExtensionsByDefault = EM_FALSE;
    handle_ = emscripten_webgl_create_context(canvasSelector, &attrs);
    if (handle_ <= 0) {
        handle_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(handle_);
    return true;
}
