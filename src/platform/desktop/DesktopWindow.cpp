/*
 * Owns the GLFW library and one window, and translates its callbacks into engine input. GLFW calls
 * the static handlers while events are polled or waited for; each finds its object through the
 * window's user pointer, updates the button, focus or minimised state and, where a finger is
 * involved, goes through QueuePointer. Open must succeed before buffers are swapped or a frame
 * target is asked for. The mouseDown_ flag pairs each queued Up with an earlier press.
 */
#include "platform/desktop/DesktopWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(const DesktopWindowConfig& config, std::string& error) {
    config_ = config;
    if (!glfwInit()) {
        error = "glfwInit failed (is there a display?)";
        return false;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, config.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    window_ = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
    if (!window_) {
        // Some drivers refuse multisampling; try once without it.
        glfwWindowHint(GLFW_SAMPLES, 0);
        window_ = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
    }
    if (!window_) {
        error = "could not create an OpenGL ES 3.0 window";
        // Undoes glfwInit, since Close does nothing while window_ is null.
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(window_);
    // The swap interval applies to the current context, so this must follow the line above.
    glfwSwapInterval(config.vsync ? 1 : 0);
    // The callbacks are plain functions, and this pointer is their only way back to the object,
    // which must therefore stay at one address.
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, &DesktopWindow::OnMouseButton);
    glfwSetCursorPosCallback(window_, &DesktopWindow::OnCursorPos);
    glfwSetWindowFocusCallback(window_, &DesktopWindow::OnFocus);
    glfwSetWindowIconifyCallback(window_, &DesktopWindow::OnIconify);
    return true;
}

void DesktopWindow::Close() {
    // Makes a second Close, or the destructor after one, do nothing.
    if (!window_) return;
    glfwDestroyWindow(window_);
    window_ = nullptr;
    glfwTerminate();
}

// Without a window this is true, so a loop that tests it ends.
bool DesktopWindow::ShouldClose() const { return !window_ || glfwWindowShouldClose(window_); }
void DesktopWindow::PollEvents() { glfwPollEvents(); }
void DesktopWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void DesktopWindow::SwapBuffers() { glfwSwapBuffers(window_); }
double DesktopWindow::Time() const { return glfwGetTime(); }

GlFrameTarget DesktopWindow::FrameTarget() {
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(window_, &fw, &fh);
    if (engine_) {
        // Read afresh on each call, so a resize reaches the engine with the next frame target.
        engine_->screen().width = fw;
        engine_->screen().height = fh;
    }
    return GlFrameTarget::Full(0, fw, fh);
}

// Window coordinates (origin top left, window units) to framebuffer pixels
// (origin bottom left).
void DesktopWindow::QueuePointer(int kind, double x, double y) {
    if (!engine_) return;
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    // The two sizes differ on high-density displays. With a 540x960 window and a 1080x1920
    // framebuffer, (100, 200) becomes (200, 1520). The max avoids dividing by zero when the window
    // has no size.
    double px = x * double(fw) / double(std::max(ww, 1));
    double py = double(fh) - y * double(fh) / double(std::max(wh, 1));
    PointerEvent e;
    e.kind = PointerEvent::Kind(kind);
    e.position = Vec2(float(px), float(py));
    e.pointerId = 0;
    engine_->input().Queue(e);
}

void DesktopWindow::OnMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    if (action == GLFW_PRESS) {
        self->mouseDown_ = true;
        self->QueuePointer(int(PointerEvent::Kind::Down), x, y);
    } else if (action == GLFW_RELEASE && self->mouseDown_) {
        self->mouseDown_ = false;
        self->QueuePointer(int(PointerEvent::Kind::Up), x, y);
    }
}

void DesktopWindow::OnCursorPos(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
    // Movement without the button held is not reported, as a finger that isn't touching has no
    // position.
    if (self->mouseDown_) self->QueuePointer(int(PointerEvent::Kind::Move), x, y);
}

void DesktopWindow::OnFocus(GLFWwindow* w, int focused) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
    self->focused_ = focused == GLFW_TRUE;
    if (self->focused_ || !self->mouseDown_) return;
    // The release would go to another window: lift the finger here.
    self->mouseDown_ = false;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    self->QueuePointer(int(PointerEvent::Kind::Up), x, y);
}

void DesktopWindow::OnIconify(GLFWwindow* w, int iconified) {
    static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w))->iconified_ = iconified == GLFW_TRUE;
}
