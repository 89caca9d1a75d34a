/*
 * Stores a run's input as three lists ordered by frame: time steps and screen sizes only where
 * they change, and every pointer event. Record or ReadLine appends to them, Play looks up one
 * frame by binary search, and Write merges them into one JSON object per line. frames_ holds the
 * last frame covered, including frames in which nothing changed. Frames must be added in rising
 * order, because the searches and the merge depend on it.
 */
#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {
// These names are written to the file, so KindFromName has to accept the same ones.
const char* KindName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down: return "down";
        case PointerEvent::Kind::Move: return "move";
        case PointerEvent::Kind::Up: return "up";
    }
    return "?";
}

// Leaves out untouched when the name is unknown.
bool KindFromName(const std::string& name, PointerEvent::Kind& out) {
    if (name == "down") out = PointerEvent::Kind::Down;
    else if (name == "move") out = PointerEvent::Kind::Move;
    else if (name == "up") out = PointerEvent::Kind::Up;
    else return false;
    return true;
}

bool FiniteNumber(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= lo && d <= hi;
}

// Accepts only JSON integers, so 5.0 is refused.
bool WholeNumber(const nlohmann::json& v, long long lo, long long hi) {
    if (!v.is_number_integer()) return false;
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and pass as
    // a pointer id.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > (unsigned long long)hi) return false;
    const long long n = v.get<long long>();
    return n >= lo && n <= hi;
}

// ReadLine's error messages spell out 3600 and 32768, so they have to change together with these
// limits.
constexpr double kMaxDelta = 3600;        // seconds; the clock caps what it uses anyway
constexpr double kMaxCoordinate = 1e6;    // pixels
constexpr int kMaxScreenSide = 1 << 15;
}  // namespace

InputRecorder::InputRecorder() {
    steps_.reserve(1024);
    events_.reserve(1024);
}

void InputRecorder::Record(long long frame, double realDelta, const ScreenInfo& screen, const InputState& input) {
    // Deltas are compared exactly, so playback returns the very same values. Deltas 0.016, 0.016,
    // 0.033 from frame 1 on store entries for frames 1 and 3 only.
    if (steps_.empty() || steps_.back().delta != realDelta) steps_.push_back({frame, realDelta});
    if (sizes_.empty() || sizes_.back().width != screen.width || sizes_.back().height != screen.height)
        sizes_.push_back({frame, screen.width, screen.height});
    // Reads the events still waiting in the queue, so recording has to happen before they are
    // consumed.
    for (const PointerEvent& e : input.queued()) events_.push_back({frame, e});
    frames_ = frame;
}

// Entries at or before the frame stay, so the step and size in effect there remain known. A frame
// beyond the end changes nothing.
void InputRecorder::Truncate(long long frame) {
    auto after = [frame](const auto& x) { return x.fromFrame > frame; };
    steps_.erase(std::remove_if(steps_.begin(), steps_.end(), after), steps_.end());
    sizes_.erase(std::remove_if(sizes_.begin(), sizes_.end(), after), sizes_.end());
    events_.erase(std::remove_if(events_.begin(), events_.end(), [frame](const Event& e) { return e.frame > frame; }),
                  events_.end());
    frames_ = std::min(frames_, frame);
}

// Write gives no line to a frame without changes, so a run can last longer than its last line
// shows. This extends frames_ to the real end and never shortens it.
bool InputRecorder::EndAt(long long frame, std::string& error) {
    if (frame < frames_ || frame < 1) {
        error = "the run ends at frame " + std::to_string(frame) + ", before its last frame line (" +
                std::to_string(frames_) + ")";
        return false;
    }
    frames_ = frame;
    return true;
}

// Finds the entry in effect at a frame: the last one starting at or before it. With entries from
// frames 1 and 3, frame 2 gets the first, frame 3 the second, and frame 0 gets null.
template <class T>
const T* InputRecorder::At(const std::vector<T>& changes, long long frame) {
    auto it = std::upper_bound(changes.begin(), changes.end(), frame,
                               [](long long f, const T& c) { return f < c.fromFrame; });
    return it == changes.begin() ? nullptr : &*(it - 1);
}

double InputRecorder::Play(long long frame, ScreenInfo& screen, InputState& input) const {
    // Anything already queued would otherwise mix with the recorded events.
    input.ClearQueued();
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, long long f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) input.Queue(it->event);
    // The caller's screen keeps its values when no size is recorded up to this frame.
    if (const Size* size = At(sizes_, frame)) {
        screen.width = size->width;
        screen.height = size->height;
    }
    const Step* step = At(steps_, frame);
    return step ? step->delta : 0.0;
}

void InputRecorder::Write(std::string& out) const {
    size_t step = 0, size = 0, event = 0;
    while (step < steps_.size() || size < sizes_.size() || event < events_.size()) {
        // Starts above every stored frame; the loop condition ensures that at least one list
        // lowers it. Steps at frame 1 and events at frames 1 and 5 give two lines, for 1 and 5.
        long long frame = frames_ + 1;
        if (step < steps_.size()) frame = std::min(frame, steps_[step].fromFrame);
        if (size < sizes_.size()) frame = std::min(frame, sizes_[size].fromFrame);
        if (event < events_.size()) frame = std::min(frame, events_[event].frame);
        nlohmann::ordered_json line;
        line["frame"] = frame;
        if (step < steps_.size() && steps_[step].fromFrame == frame) line["delta"] = steps_[step++].delta;
        if (size < sizes_.size() && sizes_[size].fromFrame == frame) {
            line["screen"] = {sizes_[size].width, sizes_[size].height};
            ++size;
        }
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        for (; event < events_.size() && events_[event].frame == frame; ++event) {
            const PointerEvent& e = events_[event].event;
            events.push_back({KindName(e.kind), e.position.x, e.position.y, e.pointerId});
        }
        if (!events.empty()) line["events"] = std::move(events);
        out += line.dump();
        out += '\n';
    }
}

// Takes one line as Write produces it and appends its contents. frames_ moves on only once the
// whole line has been accepted.
bool InputRecorder::ReadLine(const nlohmann::json& line, std::string& error) {
    if (!line.is_object()) {
        error = "a frame line must be a JSON object";
        return false;
    }
    // Unknown fields are errors, so a misspelt optional field is reported instead of silently
    // ignored.
    for (const auto& [key, value] : line.items()) {
        if (key != "frame" && key != "delta" && key != "screen" && key != "events") {
            error = "unknown field '" + key + "'";
            return false;
        }
    }
    const auto frameField = line.find("frame");
    // Demanding a frame above frames_ keeps the three lists sorted for At and Play.
    if (frameField == line.end() || !WholeNumber(*frameField, frames_ + 1, 1LL << 40)) {
        error = "field 'frame': must be a whole number after the previous line's (" + std::to_string(frames_) + ")";
        return false;
    }
    const long long frame = frameField->get<long long>();
    // Later lines may leave the delta out because At carries the last one forward; the first has
    // nothing to inherit.
    if (steps_.empty() && !line.contains("delta")) {
        error = "field 'delta': the first frame line must give the time step";
        return false;
    }
    if (const auto d = line.find("delta"); d != line.end()) {
        if (!FiniteNumber(*d, 0, kMaxDelta)) {
            error = "field 'delta': must be a number of seconds from 0 to 3600";
            return false;
        }
        steps_.push_back({frame, d->get<double>()});
    }
    if (const auto s = line.find("screen"); s != line.end()) {
        if (!s->is_array() || s->size() != 2 || !WholeNumber((*s)[0], 1, kMaxScreenSide) ||
            !WholeNumber((*s)[1], 1, kMaxScreenSide)) {
            error = "field 'screen': must be [width, height] in pixels from 1 to 32768";
            return false;
        }
        sizes_.push_back({frame, (*s)[0].get<int>(), (*s)[1].get<int>()});
    }
    if (const auto list = line.find("events"); list != line.end()) {
        if (!list->is_array() || list->size() > kMaxEventsPerFrame) {
            error = "field 'events': must be a list of at most 256 events";
            return false;
        }
        for (const nlohmann::json& e : *list) {
            PointerEvent event;
            // The order of the tests matters: the array and size checks guard the indexing, and
            // the string check guards the conversion. KindFromName also fills in event.kind here.
            if (!e.is_array() || e.size() != 4 || !e[0].is_string() || !KindFromName(e[0].get<std::string>(), event.kind) ||
                !FiniteNumber(e[1], -kMaxCoordinate, kMaxCoordinate) ||
                !FiniteNumber(e[2], -kMaxCoordinate, kMaxCoordinate) || !WholeNumber(e[3], -1000000, 1000000)) {
                // The offending event is cut to 80 characters to keep the message short.
                error = "field 'events': each event must be [\"down\"|\"move\"|\"up\", x, y, pointer id], not " +
                        e.dump().substr(0, 80);
                return false;
            }
            event.position = {e[1].get<float>(), e[2].get<float>()};
            event.pointerId = e[3].get<int>();
            events_.push_back({frame, event});
        }
    }
    frames_ = frame;
    return true;
}
