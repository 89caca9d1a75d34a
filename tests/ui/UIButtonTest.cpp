#include <gtest/gtest.h>

#include "core/settings/GameSounds.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFixture.h"
#include "ui/EnableScaler.h"
#include "ui/UIButton.h"
#include "ui/UIButtonManager.h"

namespace {

using Sound = UIButtonManager::UIButtonSoundType;

// A 200 x 200 button at the canvas centre whose "body" child is its one
// squeezed node, and the scene's button manager.
struct UIButtonTest : ::testing::Test {
    UiFixture f;
    UIButtonManager& sounds = f.root().AddComponent<UIButtonManager>();
    UIRect& hit = f.Box(f.root(), "button", {0, 0}, {200, 200});
    UIRect& body = f.Box(hit.node(), "body", {30, 40}, {200, 200});
    UIButton& button = MakeButton();

    UIButton& MakeButton() {
        UIButton& b = hit.node().AddComponent<UIButton>();
        b.scaleObjects = {&body};
        return b;
    }
    float Scale() const { return body.node().localScale.x; }
    // Runs frames until `done` holds; the number of frames run, or -1 past `limit`.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            f.Frames(1);
            if (done()) return n;
        }
        return -1;
    }
    int UntilSqueezed(int limit) { return FramesUntil([this] { return Scale() <= 0.9f + 1e-4f; }, limit); }
    int UntilReleased(int limit) { return FramesUntil([this] { return Scale() > 0.95f; }, limit); }
};

TEST_F(UIButtonTest, PressSqueezesInATenthAndReleaseSpringsBackOverSixTenths) {
    f.Frames(1);  // Start
    f.Down({0, 0});
    EXPECT_TRUE(button.btnPressed);
    EXPECT_LT(Scale(), 1.0f);
    f.Frames(4);
    EXPECT_GT(Scale(), 0.9f);
    f.Frames(1);  // the sixth advance is 0.1 s
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(sounds.RequestCount(Sound::Normal), 1);

    f.Up({0, 0});
    EXPECT_FALSE(button.btnPressed);
    float highest = Scale();
    for (int i = 0; i < 34; ++i) {
        f.Frames(1);
        highest = std::max(highest, Scale());
    }
    EXPECT_GT(highest, 1.0f);  // the elastic spring overshoots
    f.Frames(1);                // the 36th advance is 0.6 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Sliding off the button springs it back too.
    f.Down({0, 0});
    f.Move({400, 0});
    EXPECT_FALSE(button.btnPressed);
    f.Frames(36);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UIButtonTest, EachSoundTypePlaysItsOwnEffect) {
    HeadlessAudio& audio = AudioService::Install<HeadlessAudio>();
    f.Frames(1);
    const struct {
        Sound type;
        SoundId played;  // Count: nothing
    } cases[] = {{Sound::Normal, SoundId::ButtonNormal},
                 {Sound::BuySpend, SoundId::ButtonBuySpend},
                 {Sound::PlayButton, SoundId::ButtonPlay},
                 {Sound::None, SoundId::Count}};
    for (const auto& c : cases) {
        audio.ClearCalls();
        button.soundType = c.type;
        f.Tap({0, 0});
        if (c.played == SoundId::Count) {
            EXPECT_TRUE(audio.calls().empty()) << int(c.type);
        } else {
            ASSERT_EQ(audio.calls().size(), 1u) << int(c.type);
            EXPECT_EQ(audio.calls()[0].clip, ClipId(c.played)) << int(c.type);
        }
    }
    AudioService::Install(nullptr);
}

TEST_F(UIButtonTest, DisabledPressShakesFromRestAndAsksForSoundOnlyWhenAllowed) {
    button.interactable = false;
    button.scaleIfDisabled = true;
    f.Frames(1);  // Start records the rest position
    ASSERT_EQ(button.objectsPos.size(), 1u);

    f.Down({0, 0});
    f.Frames(9);
    EXPECT_FALSE(button.btnPressed);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);  // no squeeze
    EXPECT_NE(body.anchoredPosition().x, 30.0f);
    EXPECT_EQ(body.anchoredPosition().y, 40.0f);  // a horizontal shake
    EXPECT_EQ(sounds.RequestCount(Sound::Normal), 0);

    // A second press mid-shake starts again from rest, and the shake ends there.
    f.Up({0, 0});
    f.Down({0, 0});
    f.Frames(59);
    EXPECT_NEAR(body.anchoredPosition().x, 30.0f, 1e-4f);

    button.soundIfDisabled = true;
    button.soundType = Sound::BuySpend;
    f.Tap({0, 0});
    EXPECT_EQ(sounds.RequestCount(Sound::BuySpend), 1);
    EXPECT_EQ(sounds.lastRequested, Sound::BuySpend);

    // Without the shake flag a disabled press shows nothing.
    button.scaleIfDisabled = false;
    f.Frames(60);
    f.Down({0, 0});
    f.Frames(5);
    EXPECT_FLOAT_EQ(body.anchoredPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UIButtonTest, PulseSqueezesAfterASecondThenEveryTwoPointTwoAndWaitsWhileHeld) {
    f.Frames(1);
    button.autoScale = true;
    button.UpdateButton();
    EXPECT_TRUE(button.autoScaleChecking);

    // Squeezed by 1.1 s, let go at 1.2 s, squeezed again by 1.0 + 2.2 + 0.1 s.
    const int squeezed = UntilSqueezed(200);
    EXPECT_NEAR(squeezed, 66, 1);
    const int released = squeezed + UntilReleased(100);
    EXPECT_NEAR(released, 73, 1);
    const int again = released + UntilSqueezed(300);
    EXPECT_NEAR(again, 198, 1);

    // Held down: no pulse while held, and it comes back within 2 s of release.
    UntilReleased(100);
    f.Down({0, 0});
    f.Frames(300);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);  // only the player's own squeeze
    EXPECT_EQ(UntilReleased(300), -1);
    f.Up({0, 0});
    UntilReleased(100);
    const int resumed = UntilSqueezed(300);
    EXPECT_GT(resumed, 0);
    EXPECT_LE(resumed, 126);

    // Switching off mid-squeeze puts the node back at full size at once and
    // no press follows.
    UntilReleased(100);
    ASSERT_GT(FramesUntil([this] { return Scale() < 0.95f; }, 200), 0);
    button.autoScale = false;
    button.UpdateButton();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button.autoScaleChecking);
    EXPECT_EQ(FramesUntil([this] { return Scale() < 0.95f; }, 400), -1);
}

TEST_F(UIButtonTest, OnePulseRoutineWhateverTheSwitching) {
    f.Frames(1);
    const size_t idle = f.scene().routines().ActiveCount();
    button.autoScale = true;
    button.UpdateButton();
    button.UpdateButton();  // already pulsing
    EXPECT_EQ(f.scene().routines().ActiveCount(), idle + 1);

    // Off and on again before the routine's next check.
    f.Frames(10);
    button.autoScale = false;
    button.UpdateButton();
    button.autoScale = true;
    button.UpdateButton();
    EXPECT_EQ(f.scene().routines().ActiveCount(), idle + 1);
    f.Frames(200);
    EXPECT_EQ(f.scene().routines().ActiveCount(), idle + 1);

    // Switching the component off and on, or the node, keeps it at one.
    button.SetEnabled(false);
    button.SetEnabled(true);
    EXPECT_EQ(f.scene().routines().ActiveCount(), idle + 1);
    hit.node().SetActive(false);
    EXPECT_EQ(f.scene().routines().ActiveCount(), idle);
    hit.node().SetActive(true);
    EXPECT_EQ(f.scene().routines().ActiveCount(), idle + 1);
    EXPECT_TRUE(button.autoScaleChecking);
}

TEST(EnableScalerTest, PopsFromNineTenthsOverHalfASecond) {
    UiFixture f;
    Node& panel = f.Box(f.root(), "panel", {0, 0}, {100, 100}).node();
    panel.SetActive(false);
    panel.AddComponent<EnableScaler>();
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(panel.localScale.x, 0.9f);
    f.Frames(29);
    EXPECT_GT(panel.localScale.x, 1.0f);  // out-back overshoots before settling
    f.Frames(1);
    EXPECT_FLOAT_EQ(panel.localScale.x, 1.0f);
}

}  // namespace
