#pragma once
#include <cstdint>

#include "platform/tween/Ease.h"

class Object;

// How a tween reads and writes its target: up to four floats. `key` is the
// caller's own value (an axis, a property id, a pointer to a field), stored
// with the tween and passed back unchanged. Plain function pointers keep the
// per-frame write to one indirect call.
using TweenGetter = void (*)(Object& target, intptr_t key, float* out);
using TweenSetter = void (*)(Object& target, intptr_t key, const float* values);

// What the values of a tween mean.
enum class TweenKind : uint8_t {
    Values,     // from -> to, component by component
    RotateAdd,  // from = start quaternion, to = Euler degrees added about the local axes
    Offsets,    // punch and shake: from = rest, offsets in the side points, back to rest
    Path,       // Catmull-Rom through the side points, from = start
};

enum class TweenState : uint8_t { Free, Waiting, Running, Dead };

namespace TweenFlag {
inline constexpr uint8_t Shortest = 1;  // angles: go the shorter way round on every axis
inline constexpr uint8_t Snap = 2;      // round written values to whole numbers
inline constexpr uint8_t FadeOut = 4;   // shake: strength falls to zero by the end
inline constexpr uint8_t Shake = 8;     // offsets drawn at random (else a punch)
}  // namespace TweenFlag

// One pooled tween: the fields every advance and every ending reads, in
// one cache line of a contiguous array in start order. What the common
// advance does not need sits in arrays indexed by the tween's id: its
// binding, beside the slot that finds the record and keeps the target's life
// token (one line, which a restart from a completion action finds in cache),
// and its parameters, action and any path, shake or curve data.
struct alignas(64) TweenRecord {
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Values;
    Ease ease = kDefaultEase;
    uint8_t flags : 5 = 0;
    uint8_t count : 3 = 0;  // floats the setter takes
    uint32_t id = 0;        // the slot of its binding, action and side data
    float time = 0;         // seconds advanced since the tween was created
    float delay = 0;     // seconds before it starts running
    float duration = 0;  // seconds of running
    float invDuration = 0;
    float from[4] = {};
    float to[4] = {};
    // Where the setter stores its `count` floats when it does nothing else,
    // so the advance writes them without the call; null otherwise.
    float* field = nullptr;
};
static_assert(sizeof(TweenRecord) == 64, "a tween's hot record is one cache line (60 bytes of it on 32-bit targets)");

struct TweenBinding {
    TweenSetter set = nullptr;
    TweenGetter get = nullptr;
    Object* target = nullptr;
    intptr_t key = 0;
};

// Read only under the ease or kind they belong to: SetEase writes the ease's
// two, and Start clears the rest for the kinds that read them.
struct TweenParams {
    float easeParam = 0;   // overshoot or amplitude; 0 = default
    float easePeriod = 0;  // elastic period as a fraction of the duration; 0 = default
    float arg[2] = {};     // kind parameters: vibrato and elasticity or randomness
    uint16_t subdivisions = 0;  // path: samples per segment for the length table
};
