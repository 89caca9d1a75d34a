#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "platform/audio/Mixer.h"

// Counts every allocation of this test binary, so a test can show that a
// stretch of code made none.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// A clip that is the worst case for clicks: a constant level from its first
// sample to its last, so every edge the mixer does not ramp is a jump.
AudioClip Flat(float level, int frames) { return AudioClip{std::vector<float>(size_t(frames), level)}; }

std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    m.Render(out.data(), frames);
    return out;
}

// The largest jump between neighbouring samples, `before` being the sample
// ahead of the first.
float LargestStep(const std::vector<float>& s, float before = 0) {
    float step = std::fabs(s.empty() ? 0 : s[0] - before);
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}
}  // namespace

TEST(Mixer, ABurstOfShotsIsCappedAndNeverClicks) {
    // Forty long flat voices, one every 2 ms: far more than the cap, so the
    // oldest are stolen all along. A hard start or cut would jump by 0.03.
    const ClipBank bank{Flat(0.03f, kAudioSampleRate)};
    Mixer m(bank);
    std::vector<float> out;
    int mostVoices = 0;
    for (int i = 0; i < 40; ++i) {
        m.Start(0);
        const std::vector<float> block = Render(m, 88);
        out.insert(out.end(), block.begin(), block.end());
        mostVoices = std::max(mostVoices, m.ActiveVoices());
    }
    const std::vector<float> tail = Render(m, kAudioSampleRate + 1000);
    out.insert(out.end(), tail.begin(), tail.end());

    EXPECT_LE(mostVoices, Mixer::kVoiceSlots);
    EXPECT_LT(LargestStep(out), 0.03f / 20) << "every edge is ramped";
    // Once the stolen voices have faded, kMaxVoices are left sounding.
    EXPECT_NEAR(out[40 * 88 + 1000], 0.03f * Mixer::kMaxVoices, 1e-4f);
    EXPECT_EQ(m.ActiveVoices(), 0) << "every voice ends with its clip";
    EXPECT_EQ(out.back(), 0.0f);
}

TEST(Mixer, StartingAndMixingAllocateNothing) {
    const ClipBank bank{Flat(0.3f, 4000), Flat(-0.2f, 9000)};
    Mixer m(bank);
    std::vector<float> out(512);
    const long before = allocations.load();
    for (int i = 0; i < 200; ++i) {
        m.Start(ClipId(i % 2), 1.0f, 0.5f + float(i % 7) * 0.25f);
        m.Render(out.data(), int(out.size()));
    }
    m.SetMuted(true);
    m.Render(out.data(), int(out.size()));
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST(Mixer, MuteSilencesEverythingWithinARampAndDropsNewRequests) {
    const ClipBank bank{Flat(0.4f, kAudioSampleRate)};
    Mixer m(bank);
    m.Start(0);
    const float playing = Render(m, 1000).back();
    m.SetMuted(true);
    const std::vector<float> fading = Render(m, Mixer::kMuteRampFrames + 10);
    EXPECT_LT(LargestStep(fading, playing), 0.4f / 100) << "a ramp, not a cut";
    EXPECT_EQ(fading.back(), 0.0f);
    EXPECT_EQ(m.ActiveVoices(), 0);

    m.Start(0);  // dropped: it must not sound after the switch goes back on
    m.SetMuted(false);
    const std::vector<float> after = Render(m, 2000);
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0.0f);
    m.Start(0);
    EXPECT_GT(Render(m, 2000).back(), 0.3f);
}

TEST(Mixer, PitchSetsTheSpeedAndBadRequestsAreHarmless) {
    const ClipBank bank{Flat(0.2f, 8000), AudioClip{}};
    struct Case {
        int clip;
        float gain, pitch;
        int expectFrames;  // how long it sounds; 0: not at all
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 1, 1, 7999},    {0, 1, 2, 4000},    {0, 1, 0.5f, 15998},
        {0, 1, 100, 2000},  // pitch clamped to 4
        {0, nan, nan, 7999},  // NaN reads as 1
        {0, 0, 1, 0},       {1, 1, 1, 0},       // silent gain, empty clip
        {7, 1, 1, 0},       // not in the bank
    };
    for (const Case& c : cases) {
        Mixer m(bank);
        m.Start(ClipId(c.clip), c.gain, c.pitch);
        const std::vector<float> out = Render(m, 20000);
        int sounding = 0;
        for (float s : out) sounding += s != 0.0f;
        EXPECT_NEAR(sounding, c.expectFrames, 2) << "clip " << c.clip << " gain " << c.gain << " pitch " << c.pitch;
        EXPECT_EQ(m.ActiveVoices(), 0);
    }
}
