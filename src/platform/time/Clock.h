#pragma once

// The frame clock. Advance() is called once at the start of every frame with
// the real time that passed since the previous one.
class Clock {
public:
    // A stalled frame (a debugger stop, a tab coming back from the background)
    // advances the game by at most this much.
    float maximumDeltaTime = 0.1f;
    float timeScale = 1.0f;
    int targetFrameRate = 60;

    void Advance(double realDeltaSeconds);
    void OnSceneLoaded() { sceneStart_ = time_; }

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double timeSinceLevelLoad() const { return time_ - sceneStart_; }
    double realtimeSinceStartup() const { return realtime_; }
    long long frameCount() const { return frameCount_; }

private:
    float deltaTime_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double sceneStart_ = 0;
    double realtime_ = 0;
    long long frameCount_ = 0;
};
