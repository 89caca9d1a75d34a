#pragma once
#include <string>

// An OpenGL ES 3 context with no window and no display server (Mesa's
// surfaceless platform), for offscreen tests, benchmarks and tools. Draw into
// a framebuffer object; there is no default framebuffer.
class EglOffscreenContext {
public:
    EglOffscreenContext() = default;
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    // Creates the context and makes it current; false with a reason on failure.
    bool Create(std::string& error);
    void Destroy();
    bool valid() const { return context_ != nullptr; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};
