/*
 * Brings up EGL in order: display, initialisation, API choice, context, then making it current
 * without a surface. A failure after initialisation undoes the earlier steps, and the members are
 * set only at the end, so a non-null context_ means that everything is ready.
 */
#include "platform/desktop/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

EglOffscreenContext::~EglOffscreenContext() { Destroy(); }

bool EglOffscreenContext::Create(std::string& error) {
    // An extension function must be looked up at run time; null leads to the no-display error
    // below.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = "eglInitialize failed";
        return false;
    }
    // Must precede eglCreateContext, which creates a context for the API bound on this thread.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) {
        error = "eglCreateContext failed";
        eglTerminate(display);
        return false;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "eglMakeCurrent failed";
        eglDestroyContext(display, context);
        eglTerminate(display);
        return false;
    }
    display_ = display;
    context_ = context;
    return true;
}

void EglOffscreenContext::Destroy() {
    if (!context_) return;
    // Released first, because EGL puts off destroying a context while it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
    context_ = display_ = nullptr;
}
