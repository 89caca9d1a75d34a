/*
 * Exercises a bonus room whose chests are opened with keys: the roll of their contents, what an
 * opening pays, new keys from an advertisement, the idle pulse and closing. The fixture resets
 * preferences and settings, and Build must run before a helper that reads `room`. Keys, balance
 * and chest state change within OpenChest itself, while animations and the kit's answer need
 * frames to pass. Coins and owned skins are read back from Prefs. The last tests cover the win
 * trigger and the room that ChestRoomTemplate builds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CustomizeSettings.h"
#include "core/settings/GameSettings.h"
#include "customize/ChestRoom.h"
#include "customize/ChestRoomBtn.h"
#include "customize/ChestRoomTemplate.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiFixture.h"

namespace {

// A room of five chests as the content builds one: each with its image,
// skin icon, gem badge and rays; three keys; the two buttons; the
// background material. The catalogue's first category holds skins 0, 1, 2.
struct ChestRoomTest : ::testing::Test {
    // Members are initialised in this order, so the fixture is up before the kit is installed.
    UiFixture f;
    HeadlessAdsKit& kit = AdsKit::Install<HeadlessAdsKit>();
    CustomizeSettings skins;
    ChestRoom* room = nullptr;
    int changes = 0;

    ChestRoomTest() {
        // Coins and skins saved by an earlier test would change what a chest pays, so everything
        // is wiped before skin 0 is granted; the first skin left to win is then 1.
        Prefs::DeleteAll();
        Prefs::SetInt("skin_0_0", 1);  // granted on first launch
        GameSettings::ResetToDefaults();
        // Set after the reset, which would otherwise overwrite it.
        GameSettings::commonCost = 600;
        CustomizeSkinsType page;
        for (int p : {0, 1, 2}) page.skins.push_back({"skin" + std::to_string(p), p});
        skins.customizeSkins = {{"Cocktails", {page}}};
    }
    // GameSettings is shared by all tests in the process, so the changed cost must not outlive
    // this one.
    ~ChestRoomTest() override { GameSettings::ResetToDefaults(); }

    void Build(int chests) {
        Template t{"chests", [this, chests](Node& root) {
                       ChestRoom& r = root.AddComponent<ChestRoom>();
                       r.settings = &skins;
                       r.btnsSpr = {"closed", "open", "open_big", "open_skin"};
                       for (int i = 0; i < chests; ++i) {
                           // Chests stand 200 apart starting at -400, so five of them are centred
                           // on 0 and end at 400, with gaps of 20 between their 180-wide rects.
                           UIRect& rect = UiBuild::CreateRect(root, "chest", {-400.0f + 200 * float(i), 0}, {180, 180});
                           ChestRoomBtn& c = rect.node().AddComponent<ChestRoomBtn>();
                           c.bgImg = &rect.node().AddComponent<UIImage>();
                           c.iconImg = &UiBuild::CreateRect(rect.node(), "icon").node().AddComponent<UIImage>();
                           UIRect& badge = UiBuild::CreateRect(rect.node(), "badge");
                           c.currencyNode = &badge.node();
                           c.currencyCountText = &badge.node().AddComponent<UIText>();
                           c.rays = &UiBuild::CreateRect(rect.node(), "rays").node();
                           r.btns.push_back(&c);
                       }
                       r.keyNode = &UiBuild::CreateRect(root, "keys").node();
                       // The loop variable is a reference to the pointer, so the assignment fills
                       // the room's own array rather than a copy.
                       for (UIImage*& key : r.keysImg)
                           key = &UiBuild::CreateRect(*r.keyNode, "key").node().AddComponent<UIImage>();
                       r.rewardKeysBtn = &UiBuild::CreateRect(root, "more").node();
                       r.noBtn = &UiBuild::CreateRect(root, "no").node();
                       r.bgMat = Material::Create(Shader::Background, "bg");
                   }};
        room = f.scene().Instantiate(t, &f.root()).GetComponent<ChestRoom>();
        f.Frames(1);
    }

    int Balance() const { return Prefs::GetInt("kCurCoins", 0); }
    // A chest's state is 0 while closed and 1 once opened, so the sum is the number of opened
    // chests.
    int Opened() const {
        int n = 0;
        for (int s : room->chestState) n += s;
        return n;
    }
    // The first chest of content `type`, -1 when there is none.
    int ChestOf(int type) const {
        for (int i = 0; i < int(room->chestsType.size()); ++i)
            if (room->chestsType[size_t(i)] == type) return i;
        return -1;
    }
    // Finds a chest whose content lies below the two special types; gives -1 when the room has
    // only its special chest or none at all.
    int OrdinaryChest() const {
        for (int i = 0; i < int(room->chestsType.size()); ++i)
            if (room->chestsType[size_t(i)] < ChestRoom::kBigChest) return i;
        return -1;
    }
    // Scripts the advertisement's outcome before the press and then waits for the answer, so
    // callers can check the keys straight away.
    void Watch(bool earned) {
        kit.SetRewardedResult(earned);
        room->RewardPressed();
        f.Frames(2);  // the kit answers in a later frame
    }
};

}  // namespace

TEST(ChestRollTest, EveryRoomHasExactlyOneSpecialChest) {
    EngineFixture f;  // the engine's random generator
    // A count of 1 is the tightest case: the only chest must be the special one. The seed goes
    // into the failure message so that a bad roll can be repeated.
    for (int count : {1, 2, 5, 9}) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            std::vector<int> types;
            ChestRoom::RollChests(count, types);
            ASSERT_EQ(int(types.size()), count);
            int big = 0, skin = 0;
            for (int t : types) {
                big += t == ChestRoom::kBigChest;
                skin += t == ChestRoom::kSkinChest;
                EXPECT_TRUE(t >= 0 && t <= ChestRoom::kSkinChest);
            }
            EXPECT_EQ(big + skin, 1) << count << " " << seed;
        }
    }
    // The vector starts with two entries, so an empty result shows that RollChests drops old
    // contents before it fills the list.
    std::vector<int> none{1, 2};
    ChestRoom::RollChests(0, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ChestRoomTest, EachOpeningSpendsAKeyAndCreditsWhatItShows) {
    Random::InitState(7);
    Build(5);
    EXPECT_EQ(room->curKeys, 3);
    EXPECT_FALSE(room->rewardKeysBtn->activeSelf());
    int expected = 0;
    std::vector<int> opened;
    // Three keys end the loop after chests 0, 1 and 2 whatever they hold, which leaves 3 and 4
    // closed for the taps further down.
    for (int i = 0; i < 5 && room->curKeys > 0; ++i) {
        const int t = room->chestsType[size_t(i)];
        room->OpenChest(i);
        opened.push_back(i);
        ChestRoomBtn& chest = *room->btns[size_t(i)];
        if (t == ChestRoom::kSkinChest) {
            EXPECT_EQ(Prefs::GetInt("skin_0_1", 0), 1);  // the first skin not owned
            EXPECT_EQ(chest.iconImg->sprite, "skin1");
            EXPECT_TRUE(chest.rays->activeSelf());
        } else {
            // The big chest also takes this branch: its type indexes the same table of amounts as
            // the ordinary ones.
            expected += ChestRoom::chestsAmmount[size_t(t)];
            EXPECT_TRUE(chest.currencyNode->activeSelf());
            EXPECT_EQ(chest.currencyCountText->text, std::to_string(ChestRoom::chestsAmmount[size_t(t)]));
        }
        // Holds after a skin chest too, which adds no gems while a skin is still left to win.
        EXPECT_EQ(Balance(), expected);
    }
    EXPECT_EQ(room->curKeys, 0);
    EXPECT_EQ(Opened(), 3);
    // No frame has run since the last opening, so the flash has not begun to fade.
    EXPECT_FLOAT_EQ(room->bgMat->GetFloat("_Flash"), 0.2f);
    EXPECT_FALSE(room->keyNode->activeSelf());
    EXPECT_TRUE(room->rewardKeysBtn->activeSelf());
    EXPECT_TRUE(room->noBtn->activeSelf());

    // The chest turns half a turn; the flash fades and the particles slow.
    f.Frames(70);
    // The distance from 180 is measured on either side, so the turn may end slightly short or
    // slightly over.
    EXPECT_NEAR(std::abs(room->btns[size_t(opened[0])]->node().EulerAngles().y - 180), 0, 0.5f);
    EXPECT_FLOAT_EQ(room->bgMat->GetFloat("_Flash"), 0);

    // No key left: a tap on a closed chest does nothing.
    room->OpenChest(3);
    room->OpenChest(4);
    EXPECT_EQ(Balance(), expected);
    EXPECT_EQ(Opened(), 3);
    EXPECT_EQ(room->curKeys, 0);
}

TEST_F(ChestRoomTest, AnOpenedChestIgnoresFurtherTaps) {
    Build(5);
    // An ordinary chest pays gems on its first tap, so a second payment would show in the balance;
    // three taps must cost one key.
    const int i = OrdinaryChest();
    ASSERT_GE(i, 0);
    room->OpenChest(i);
    const int balance = Balance();
    room->OpenChest(i);
    room->OpenChest(i);
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(room->curKeys, 2);
}

TEST_F(ChestRoomTest, NewKeysComeOnlyFromAnEarnedAdvertisement) {
    Build(5);
    // The keys are emptied directly, so no chest is opened here. The refused advertisement still
    // counts as a request, which is why the total after both is 2.
    room->curKeys = 0;
    Watch(false);
    EXPECT_EQ(room->curKeys, 0);
    Watch(true);
    EXPECT_EQ(kit.CountOf(HeadlessAdsKit::Call::Kind::ShowRewarded), 2);
    EXPECT_EQ(kit.calls().back().place, ChestRoom::kKeysPlacement);
    EXPECT_EQ(room->curKeys, 3);
    EXPECT_TRUE(room->keyNode->activeSelf());
    EXPECT_FALSE(room->rewardKeysBtn->activeSelf());
    // With keys in hand the button asks for nothing.
    Watch(true);
    EXPECT_EQ(kit.CountOf(HeadlessAdsKit::Call::Kind::ShowRewarded), 2);
}

TEST_F(ChestRoomTest, ASkinChestWithNothingLeftToWinPaysTheSkinsWorth) {
    // Skins 0, 1 and 2 are now all owned, so the chest pays commonCost, the 600 set in the
    // fixture, instead of a skin.
    for (int p : {1, 2}) Prefs::SetInt("skin_0_" + std::to_string(p), 1);
    // Draws until the room has a skin chest.
    int chest = -1;
    // The old room is destroyed before the next is built, so only one is live and `room` points to
    // it. There is no upper limit on seeds: the loop ends only when a roll gives a skin chest.
    for (uint64_t seed = 1; chest < 0; ++seed) {
        Random::InitState(seed);
        if (room) f.scene().Destroy(&room->node());
        Build(2);
        chest = ChestOf(ChestRoom::kSkinChest);
    }
    room->OpenChest(chest);
    EXPECT_EQ(Balance(), 600);
    ChestRoomBtn& c = *room->btns[size_t(chest)];
    EXPECT_EQ(c.bgImg->sprite, "open_skin");
    EXPECT_EQ(c.currencyCountText->text, "600");
}

TEST_F(ChestRoomTest, ARoomWithoutChestsDoesNothing) {
    Build(0);
    // With no chests even index 0 is out of range; both it and -1 must be refused before a key is
    // spent.
    room->OpenChest(0);
    room->OpenChest(-1);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(room->curKeys, 3);
    f.Frames(400);  // no idle pulse to run
}

TEST_F(ChestRoomTest, ClosedChestsPulseUntilAnOpeningStillsThem) {
    Build(3);
    // The 8 extra frames place the check inside the squeeze, while the scale is still well below
    // 1.
    f.Frames(3 * 60 + 8);  // 3 s, then the first chest squeezes
    EXPECT_LT(room->btns[0]->node().localScale.x, 0.95f);
    const int i = OrdinaryChest() >= 0 ? OrdinaryChest() : 0;
    room->OpenChest(i);
    f.Frames(60);
    for (ChestRoomBtn* c : room->btns) EXPECT_NEAR(c->node().localScale.x, 1, 0.01f);
    EXPECT_GT(room->skipScaleTime, 0);
    // Reopening rolls new chests, all closed, with three keys.
    room->NoPressed();
    EXPECT_FALSE(room->node().activeSelf());
    room->Open();
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(room->curKeys, 3);
}

TEST(ChestRoomTrigger, OpensEveryFewWonLevels) {
    struct Case {
        int won, every;
        bool opens;
    };
    // The room opens on positive multiples of the interval. No wins does not count as a multiple,
    // and an interval of zero or less means it does not open.
    for (const Case& c : {Case{5, 5, true}, Case{10, 5, true}, Case{4, 5, false}, Case{0, 5, false},
                          Case{3, 0, false}, Case{3, -1, false}, Case{1, 1, true}})
        EXPECT_EQ(ChestRoom::OpensAfterWin(c.won, c.every), c.opens) << c.won << " " << c.every;
}

TEST(ChestRoomTemplateTest, TheBuiltRoomOpensChestsByTapAndShowsItsParticlesOnlyWhileOpen) {
    UiFixture f;
    AdsKit::Install<HeadlessAdsKit>();
    Prefs::DeleteAll();
    CustomizeSettings skins;
    skins.customizeSkins = {{"Cocktails", {CustomizeSkinsType{CustomizeSkinsTypes::COMMON, {{"skin0", 0}, {"skin1", 1}}}}}};
    ChestRoom& room = ChestRoomTemplate::Build(f.scene(), f.root(), &skins, nullptr, nullptr);
    // The template hands back a closed room, and the particles are checked separately because they
    // must be hidden along with it.
    EXPECT_FALSE(room.node().activeSelf());
    EXPECT_FALSE(room.bgParts->node().activeSelf());
    room.Open();
    f.Frames(1);
    ASSERT_EQ(room.btns.size(), size_t(ChestRoomTemplate::kChests));
    EXPECT_TRUE(room.bgParts->isPlaying());
    const Vec3 at = room.btns[0]->node().Position();
    // Tap takes coordinates measured from the middle of the panel, so the chest's position is
    // shifted by 540 and 960 first.
    f.Tap({at.x - 540, at.y - 960});
    EXPECT_EQ(room.curKeys, 2);
    EXPECT_EQ(room.chestState[0], 1);
    EXPECT_GT(Prefs::GetInt("kCurCoins", 0) + Prefs::GetInt("skin_0_1", 0), 0);
    room.NoPressed();
    EXPECT_FALSE(room.bgParts->node().activeSelf());
}
