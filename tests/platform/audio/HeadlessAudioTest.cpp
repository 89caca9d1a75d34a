/*
 * Checks that play requests are recorded with their frame, time and mute state, and that such a
 * record can be turned into samples and a WAV file. The first test steps an engine fixture and
 * reads the recorded calls back. The second needs no engine: it hands RenderRecord a list of calls
 * written by hand, so the expected times are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/WavFile.h"
#include "support/EngineFixture.h"

namespace {
// Sample 0 is sin(0), an exact zero, and the level stays within 0.5.
AudioClip Tone(int frames) {
    AudioClip c;
    for (int i = 0; i < frames; ++i) c.samples.push_back(0.5f * std::sin(float(i) * 0.1f));
    return c;
}

// Returns s.size() when the rest is silent. The comparison is exact, so even the faintest sample
// counts as sound.
size_t FirstSound(const std::vector<float>& s, size_t from = 0) {
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] != 0.0f) return i;
    return s.size();
}
}  // namespace

TEST(HeadlessAudio, RecordsEveryRequestWithItsFrameTimeAndSwitch) {
    EngineFixture f;
    HeadlessAudio& audio = AudioService::Install<HeadlessAudio>();
    f.Frames(3);
    audio.Play(2, 0.5f, 1.2f);
    audio.SetMuted(true);
    f.Frames(2);
    audio.Play(1);
    audio.SetMuted(false);

    ASSERT_EQ(audio.calls().size(), 2u);
    const HeadlessAudio::Call& a = audio.calls()[0];
    EXPECT_EQ(a.clip, 2);
    EXPECT_EQ(a.gain, 0.5f);
    EXPECT_EQ(a.pitch, 1.2f);
    EXPECT_TRUE(a.played);
    EXPECT_EQ(a.frame, 3);
    // Three fixture frames of 1/60 s put the request at 0.05 s.
    EXPECT_NEAR(a.seconds, 3.0 / 60, 1e-9);
    // The switch counts at the moment of the request: turning the sound back on afterwards does
    // not change this entry.
    EXPECT_FALSE(audio.calls()[1].played) << "muted";
    EXPECT_EQ(audio.calls()[1].frame, 5);
    EXPECT_EQ(audio.PlayedCount(2), 1);
    EXPECT_EQ(audio.PlayedCount(1), 0);
    AudioService::Install(nullptr);
}

TEST(HeadlessAudio, RenderPlacesHeardRequestsAtTheirTimes) {
    const ClipBank bank{Tone(2000)};
    // Three requests at 0, 0.5 and 1 s; the middle one was muted.
    const std::vector<HeadlessAudio::Call> calls{
        {0, 1, 1, true, 10, 2.0}, {0, 1, 1, false, 40, 2.5}, {0, 1, 1, true, 70, 3.0}};
    // Output time starts at the first request, 2.0 s; the last is at 3.0 s, and the extra 0.5 s
    // makes 1.5 s in all.
    const std::vector<float> out = RenderRecord(calls, bank, 0.5, 441);
    ASSERT_EQ(out.size(), size_t(1.5 * kAudioSampleRate));
    EXPECT_EQ(FirstSound(out), 1u) << "the first block starts at once (its first sample is the fade's zero)";
    // The search starts at 4000, past the end of the first 2000-frame tone.
    const size_t second = FirstSound(out, 4000);
    EXPECT_NEAR(double(second), 1.0 * kAudioSampleRate, 441) << "the muted request left a gap";

    std::string error;
    const std::string path = std::string(FRUITARC_TEST_TMP) + "/headless-audio.wav";
    std::filesystem::create_directories(FRUITARC_TEST_TMP);
    ASSERT_TRUE(WriteWav(path, out, error)) << error;
    std::ifstream f(path, std::ios::binary);
    std::string header(44, '\0');
    f.read(header.data(), 44);
    EXPECT_EQ(header.substr(0, 4), "RIFF");
    EXPECT_EQ(header.substr(8, 8), "WAVEfmt ");
    // A 44-byte header, then two bytes per sample.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + out.size() * 2);
    EXPECT_FALSE(WriteWav(std::string(FRUITARC_TEST_TMP) + "/no-such-dir/x.wav", out, error));
    EXPECT_NE(error.find("no-such-dir"), std::string::npos);
}
