/*
 * Records the input, frame step and screen size of a run, writes them as JSON lines, reads them
 * back and replays them frame by frame. A line holds only what is new, so a replay carries the
 * last step and size forward over the frames without one. The remaining tests feed broken lines
 * and a wrong end frame, and look for an error that names the problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/input/InputRecorder.h"

namespace {
using Kind = PointerEvent::Kind;

// What a frame was given, as a replay hands it to the engine.
struct FrameInput {
    double delta;
    int width, height;
    std::vector<PointerEvent> events;
};

// The 1 by 1 screen and the queued move are decoys: if either shows up in the result, the replay
// failed to replace it.
FrameInput PlayFrame(const InputRecorder& r, long long frame) {
    InputState input;
    input.Queue({Kind::Move, {9, 9}, 7});  // live input a replay must drop
    ScreenInfo screen{1, 1, 160, {}};
    // Braced initialisers run from left to right, so Play has already updated screen and input
    // when the later fields read them. Keep delta as the first field.
    FrameInput out{r.Play(frame, screen, input), screen.width, screen.height, input.queued()};
    return out;
}

// Compares coordinates exactly, because a value such as 1.0f / 3 must survive the trip through
// text unchanged.
bool Same(const std::vector<PointerEvent>& a, const std::vector<PointerEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
            a[i].pointerId != b[i].pointerId)
            return false;
    return true;
}

// Stops at the first refused line and leaves its message in error; the caller must pass error in
// empty to tell success from failure.
InputRecorder ReadBack(const std::string& text, std::string& error) {
    InputRecorder r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!r.ReadLine(nlohmann::json::parse(line), error)) break;
    return r;
}
}  // namespace

TEST(InputRecorderTest, WrittenAndReadBackItFeedsEveryFrameWhatItWasGiven) {
    // Frames as a desktop gives them: uneven steps, a resize, a press with
    // a drag and a release in one frame, and quiet frames between.
    const std::vector<FrameInput> given = {
        {1.0 / 60, 1080, 1920, {{Kind::Down, {540.25f, 960.125f}, 0}}},
        {1.0 / 60, 1080, 1920, {}},
        {0.0173, 1080, 1920, {{Kind::Move, {1.0f / 3, -2}, 0}, {Kind::Up, {1.0f / 3, -2}, 0}}},
        {0.0173, 720, 1280, {}},
        {0.1, 720, 1280, {{Kind::Down, {3, 4}, 2}}},
        {0.1, 720, 1280, {}},
    };
    InputRecorder recorder;
    for (size_t i = 0; i < given.size(); ++i) {
        InputState input;
        for (const PointerEvent& e : given[i].events) input.Queue(e);
        // Frame numbers start at 1, hence i + 1 here and in the replay below.
        recorder.Record((long long)(i + 1), given[i].delta, ScreenInfo{given[i].width, given[i].height, 160, {}}, input);
    }
    std::string text;
    recorder.Write(text);
    std::string error;
    InputRecorder read = ReadBack(text, error);
    ASSERT_TRUE(error.empty()) << error;
    // Frame 6 is quiet and has no line, so the text ends with frame 5 and the true length must be
    // given separately.
    ASSERT_TRUE(read.EndAt((long long)given.size(), error)) << error;
    EXPECT_EQ(read.frames(), 6);
    // Replays the original as well as the copy, so a failure in the copy alone points to writing
    // or reading.
    for (const InputRecorder* r : {&recorder, &read}) {
        for (size_t i = 0; i < given.size(); ++i) {
            const FrameInput got = PlayFrame(*r, (long long)(i + 1));
            EXPECT_EQ(got.delta, given[i].delta) << "frame " << i + 1;
            EXPECT_EQ(got.width, given[i].width) << "frame " << i + 1;
            EXPECT_EQ(got.height, given[i].height) << "frame " << i + 1;
            EXPECT_TRUE(Same(got.events, given[i].events)) << "frame " << i + 1;
        }
    }
    // Quiet frames with nothing new have no line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;

    recorder.Truncate(3);
    EXPECT_EQ(recorder.frames(), 3);
    EXPECT_TRUE(PlayFrame(recorder, 5).events.empty());
    // Frame 5 is now past the end and keeps the size of frame 3; the change to 720 came in frame 4
    // and was cut.
    EXPECT_EQ(PlayFrame(recorder, 5).width, 1080);
}

// The first line must give a delta, as there is no earlier one to carry forward. Frame numbers
// start at 1 and may not repeat, unknown keys are refused, and so is a coordinate like 1e300 that
// does not fit a float.
TEST(InputRecorderTest, ABadFrameLineIsRefusedNamingItsField) {
    const struct {
        const char* lines;
        const char* field;
    } cases[] = {
        {R"({"frame":1})", "'delta'"},
        {R"({"frame":0,"delta":0.01})", "'frame'"},
        {"{\"frame\":2,\"delta\":0.01}\n{\"frame\":2}", "'frame'"},
        {R"({"frame":1,"delta":-1})", "'delta'"},
        {R"({"frame":1,"delta":"fast"})", "'delta'"},
        {R"({"frame":1,"delta":0.01,"screen":[0,10]})", "'screen'"},
        {R"({"frame":1,"delta":0.01,"screen":[10]})", "'screen'"},
        {R"({"frame":1,"delta":0.01,"events":[["jump",1,2,0]]})", "'events'"},
        {R"({"frame":1,"delta":0.01,"events":[["down",1e300,2,0]]})", "'events'"},
        {R"({"frame":1,"delta":0.01,"events":[["down",1,2]]})", "'events'"},
        {R"({"frame":1,"delta":0.01,"speed":2})", "'speed'"},
        {R"([1,2])", "JSON object"},
    };
    for (const auto& c : cases) {
        std::string error;
        ReadBack(c.lines, error);
        EXPECT_NE(error.find(c.field), std::string::npos) << c.lines << " -> " << error;
    }
    std::string error;
    InputRecorder r = ReadBack(R"({"frame":5,"delta":0.01})", error);
    // The only line is for frame 5, so a record cannot end at 4.
    EXPECT_FALSE(r.EndAt(4, error));
    EXPECT_NE(error.find("before its last frame line"), std::string::npos) << error;
}
