#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/audio/openal/DeviceAudio.h"
#ifdef FRUITARC_HAS_OPENAL
#include "platform/audio/openal/OpenAlAudio.h"
#endif

#ifdef FRUITARC_HAS_OPENAL
namespace {
// OpenAL Soft reads its configuration once, at its first call: every test
// here runs with only its wave-file writer as the default device, so the
// backend's whole path (thread, blocks, source) runs without a sound card.
// The folder is the process's own: ctest runs these tests side by side, and
// one must not read the configuration while another rewrites it.
const std::string kDir = std::string(FRUITARC_TEST_TMP) + "/openal-" + std::to_string(::getpid());
const std::string kWave = kDir + "/device.wav";
const bool kConfigured = [] {
    std::filesystem::create_directories(kDir);
    std::ofstream(kDir + "/alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << kWave << "\n";
    setenv("ALSOFT_CONF", (kDir + "/alsoft.conf").c_str(), 1);
    return true;
}();

ClipBank ToneBank() {
    AudioClip tone;
    for (int i = 0; i < kAudioSampleRate; ++i) tone.samples.push_back(0.5f * std::sin(float(i) * 0.06f));
    return {tone};
}
}  // namespace
#endif

// A machine without the device (CI, a server) must play silently after one
// line on stderr, and never fail.
TEST(OpenAlAudio, WithoutADeviceItSaysSoOnceAndPlaysSilently) {
#ifndef FRUITARC_HAS_OPENAL
    GTEST_SKIP() << "built without OpenAL";
#else
    testing::internal::CaptureStderr();
    std::unique_ptr<OpenAlAudio> audio = OpenAlAudio::Open(ToneBank(), "fruitarc-no-such-device");
    for (int i = 0; i < 100; ++i) audio->Play(0);
    audio->SetMuted(true);
    audio->Play(0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_EQ(err, "fruitarc: no sound: cannot open the audio device \"fruitarc-no-such-device\"; playing silently\n");
#endif
}

TEST(OpenAlAudio, APlayedClipReachesTheDevice) {
#ifndef FRUITARC_HAS_OPENAL
    GTEST_SKIP() << "built without OpenAL";
#else
    std::filesystem::remove(kWave);
    {
        std::unique_ptr<OpenAlAudio> audio = OpenAlAudio::Open(ToneBank());
        ASSERT_TRUE(audio->HasDevice());
        audio->Play(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }  // closing the device finishes the file
    std::ifstream f(kWave, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u) << kWave;
    size_t loud = 0;
    for (size_t i = 100; i < bytes.size(); ++i) loud += bytes[i] != 0;
    EXPECT_GT(loud, bytes.size() / 10) << "the device heard only silence";
#endif
}
