#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/InputState.h"
#include "platform/screen/Screen.h"

// What a run's frames were given, recorded where every backend's input
// meets (the queue of InputState): the real time step of each frame, the
// screen size, and the raw pointer events queued before it. Desktop,
// browser, scripted holds and autoplay all go through that queue, so one
// recording replays any of them: fed back frame by frame into a fresh
// engine started the same way, it gives the same run.
//
// As text it is one JSON line per frame that changed something:
//   {"frame":31,"delta":0.016666666666666666,"screen":[1080,1920],
//    "events":[["down",540.0,960.0,0]]}
// with only the fields that changed (the first line has them all).
class InputRecorder {
public:
    InputRecorder();

    // Before frame `frame` (1 = the first) runs with `realDelta` seconds:
    // notes the step, the screen and the queued events. Frames come in order.
    void Record(long long frame, double realDelta, const ScreenInfo& screen, const InputState& input);
    // The last frame recorded or read (0 for none).
    long long frames() const { return frames_; }
    // Keeps frames up to `frame` only.
    void Truncate(long long frame);
    // After reading: the run went on to `frame` (frames without a line of
    // their own keep the last step and screen). False when lines were read
    // past it.
    bool EndAt(long long frame, std::string& error);

    // Before frame `frame` runs: replaces the queued events with the
    // recorded ones, sets the recorded screen size and returns the step.
    // Allocates nothing.
    double Play(long long frame, ScreenInfo& screen, InputState& input) const;

    // Appends the frame lines, each ending in a newline.
    void Write(std::string& out) const;
    // Reads one frame line (the next in order). False with `error` naming
    // the field when it is not one.
    bool ReadLine(const nlohmann::json& line, std::string& error);

    // A bound on what is read, so a huge or hostile file cannot exhaust memory.
    static constexpr size_t kMaxEventsPerFrame = 256;

private:
    struct Step {
        long long fromFrame;
        double delta;
    };
    struct Size {
        long long fromFrame;
        int width, height;
    };
    struct Event {
        long long frame;
        PointerEvent event;
    };
    template <class T>
    static const T* At(const std::vector<T>& changes, long long frame);

    std::vector<Step> steps_;   // each holds from its frame until the next
    std::vector<Size> sizes_;
    std::vector<Event> events_;  // in frame order
    long long frames_ = 0;
};
