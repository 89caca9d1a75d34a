#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Quat.h"
#include "common/RandomHelper.h"
#include "common/Vec2.h"
#include "common/Vec3.h"
#include "platform/scene/Object.h"

class Node;

// Small helpers used all over the game: easing a value a fraction t of the
// way toward a target (once per frame, so the speed depends on the frame
// rate), setting single coordinates, and random picks from lists. The random
// ones draw from the game's own generator (RandomHelper).
class GenericExtentions {
public:
    // ---- Easing: current += (target - current) * t, per component --------
    // World Euler angles, each axis the shorter way round the circle. The
    // result is not wrapped; reading the angles back normalises them.
    static void LerpAngels(Node& node, Vec3 newRot, float t);
    // The rotation LerpAngels turns a node at `current` to.
    static Quat LerpedAngels(Quat current, Vec3 newRot, float t);
    static void LerpLocalPosition(Node& node, Vec3 newPos, float t);
    static void LerpPosition(Node& node, Vec3 newPos, float t);
    // Local Euler angles, plain easing (no shorter-way adjustment).
    static void LerpLocalAngels(Node& node, Vec3 newRot, float t);
    // World rotation: x, y, z eased toward the given values, w kept; not normalised.
    static void LerpRotation(Node& node, Vec3 newRot, float t);
    // World rotation: all four components eased; not normalised.
    static void LerpRotation(Node& node, Quat newQut, float t);
    static void LerpVector(Vec3& vec, Vec3 newVec, float t);
    static void LerpVector(Vec3& vec, Vec3 newVec1, Vec3 newVec2, float t);  // vec = newVec1 + (newVec2 - newVec1) * t
    static void LerpVector(Vec2& vec, Vec2 newVec, float t);
    // The in-place forms take a pointer: a reference would make
    // LerpFloat(f, b, t) ambiguous with the form that returns the value.
    static void LerpFloat(float* f, float b, float t);
    static void LerpFloat(float* f, float a, float b, float t);  // *f = a + (b - a) * t
    static float LerpFloat(float a, float b, float t);
    // Maps a sine value t in [-1, 1] onto [a, b].
    static float LerpFloatSin(float a, float b, float t);
    // Rounds up when moving up and truncates when moving down, so a count
    // always steps toward its target while it is at least 1 away.
    static void LerpInt(int& f, int b, float t);

    // ---- World position, one or more coordinates; the rest stay ----------
    static void PositionX(Node& node, float x);
    static void PositionY(Node& node, float y);
    static void PositionZ(Node& node, float z);
    static void PositionXY(Node& node, float x, float y);
    static void PositionXZ(Node& node, float x, float z);
    static void PositionXYZ(Node& node, float x, float y, float z);

    // ---- Numbers and strings ---------------------------------------------
    static float Ceil(float v);
    static float Floor(float v);
    static int CeilToInt(float v);
    static int FloorToInt(float v);
    static void Clamp01(float& f);
    // Approximate: a tolerance relative to the larger magnitude.
    static bool isEquals(float var, float compare);
    static bool isEquals(std::string_view str, std::string_view compare) { return str == compare; }
    // Absent or empty.
    static bool isNull(const std::string* str) { return !str || str->empty(); }
    static bool isNull(const char* str) { return !str || !*str; }
    static bool isNull(std::string_view str) { return str.empty(); }
    template <class T>
    static bool isNull(const T* obj) { return obj == nullptr; }
    template <class T>
    static bool isNull(const Weak<T>& obj) { return !obj; }

    // ---- Lists -----------------------------------------------------------
    // Swaps every element i with one at a uniformly random index (itself
    // allowed): the simple swap-with-any shuffle, not Fisher-Yates.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    // A uniformly random element; the empty value for an empty list.
    template <class T>
    static T RandomValue(const std::vector<T>& list);
    template <class T, size_t N>
    static T RandomValue(const std::array<T, N>& array);
    // Removes and returns a random element; the empty value (0, null) when
    // the list is empty, which stays empty.
    template <class T>
    static T RandomValueAndRemove(std::vector<T>& list);
    template <class T>
    static T RandomValueAndRemove(std::vector<T>& list, int& index);
    // Moves the first element to the end and returns it, so repeated calls
    // cycle through the list.
    template <class T>
    static T FirstValueAndShift(std::vector<T>& list);
};

template <class T>
void GenericExtentions::Shuffle(std::vector<T>& list) {
    const int count = int(list.size());
    for (int i = 0; i < count; ++i) {
        int j = RandomHelper::SystemRandom(0, count);
        using std::swap;
        swap(list[size_t(i)], list[size_t(j)]);
    }
}

template <class T>
T GenericExtentions::RandomValue(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[size_t(RandomHelper::SystemRandom(0, int(list.size())))];
}

template <class T, size_t N>
T GenericExtentions::RandomValue(const std::array<T, N>& array) {
    if constexpr (N == 0) {
        return T{};
    } else {
        return array[size_t(RandomHelper::SystemRandom(0, int(N)))];
    }
}

template <class T>
T GenericExtentions::RandomValueAndRemove(std::vector<T>& list) {
    int index = 0;
    return RandomValueAndRemove(list, index);
}

template <class T>
T GenericExtentions::RandomValueAndRemove(std::vector<T>& list, int& index) {
    // An empty range draws 0, which is not below the count of an empty list.
    index = RandomHelper::SystemRandom(0, int(list.size()));
    if (index >= int(list.size())) return T{};
    T value = std::move(list[size_t(index)]);
    list.erase(list.begin() + index);
    return value;
}

template <class T>
T GenericExtentions::FirstValueAndShift(std::vector<T>& list) {
    if (list.empty()) return T{};
    T value = list.front();
    list.erase(list.begin());
    list.push_back(value);
    return value;
}
