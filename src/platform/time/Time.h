#pragma once

// Read access to the running engine's clock, as game code expects it.
struct Time {
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static long long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float timeScale();
    static void SetTimeScale(float scale);
};
