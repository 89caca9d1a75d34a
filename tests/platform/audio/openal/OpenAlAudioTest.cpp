#include <gtest/gtest.h>

#include <string>

#include "platform/audio/openal/DeviceAudio.h"
#ifdef FRUITARC_HAS_OPENAL
#include "platform/audio/openal/OpenAlAudio.h"
#endif

// A machine without the device (CI, a server) must play silently after one
// line on stderr, and never fail.
TEST(OpenAlAudio, WithoutADeviceItSaysSoOnceAndPlaysSilently) {
#ifndef FRUITARC_HAS_OPENAL
    GTEST_SKIP() << "built without OpenAL";
#else
    testing::internal::CaptureStderr();
    std::unique_ptr<OpenAlAudio> audio = OpenAlAudio::Open({AudioClip{{0.1f, 0.2f}}}, "fruitarc-no-such-device");
    for (int i = 0; i < 100; ++i) audio->Play(0);
    audio->SetMuted(true);
    audio->Play(0);
    audio->Pump();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_EQ(err, "fruitarc: no sound: cannot open the audio device \"fruitarc-no-such-device\"; playing silently\n");
#endif
}
