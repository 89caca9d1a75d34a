#pragma once
#include <string>

#include "platform/gl/GlRenderer.h"

class Engine;
struct GLFWwindow;

struct DesktopWindowConfig {
    int width = 540;
    int height = 960;
    std::string title = "fruitarc";
    bool vsync = true;
    bool visible = true;
};

// A GLFW window with an OpenGL ES 3 context. The left mouse button is the
// one finger: presses, drags and releases are queued into the engine's input
// as pointer events in framebuffer pixels, origin bottom left. The game draws
// on the whole window, and the engine's screen size follows the framebuffer.
//
// Away() tells when the player has left: the window lost the focus or was
// minimised. The app then stops running frames (the game pauses) and waits
// for events; a finger held when the focus went is lifted.
class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool Open(const DesktopWindowConfig& config, std::string& error);
    void Close();
    // Routes this window's input to `engine` (null stops it).
    void AttachEngine(Engine* engine) { engine_ = engine; }

    bool ShouldClose() const;
    void PollEvents();
    // Sleeps until an event arrives or `seconds` pass.
    void WaitEvents(double seconds);
    bool Away() const { return !focused_ || iconified_; }
    bool Minimised() const { return iconified_; }
    // The whole framebuffer; also updates the engine's screen size.
    GlFrameTarget FrameTarget();
    void SwapBuffers();
    double Time() const;

private:
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* w, double x, double y);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnIconify(GLFWwindow* w, int iconified);
    void QueuePointer(int kind, double x, double y);

    GLFWwindow* window_ = nullptr;
    Engine* engine_ = nullptr;
    DesktopWindowConfig config_;
    bool mouseDown_ = false;
    // Only the window's reports change these: a window that never hears of
    // its focus (a bare X server) counts as focused.
    bool focused_ = true;
    bool iconified_ = false;
};
