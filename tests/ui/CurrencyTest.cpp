#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/settings/GameSounds.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiFixture.h"
#include "ui/CurrencyBalance.h"
#include "ui/RewardCurrencyBtn.h"
#include "ui/UIController.h"
#include "ui/UICurrencyAdder.h"
#include "ui/UICurrencyNode.h"
#include "ui/UnlockRandomBtn.h"

namespace {

// A flying item as the content makes one: a small image.
Template Item(const char* sprite) {
    return {sprite, [sprite](Node& root) {
                root.AddComponent<UIRect>().SetSize({40, 40});
                root.AddComponent<UIImage>().sprite = sprite;
            }};
}

// The counter and the adder beside it, built as the HUD content is.
struct CurrencyTest : ::testing::Test {
    UiFixture f;
    UICurrencyNode* counter = nullptr;
    UICurrencyAdder* adder = nullptr;
    int changes = 0, flew = 0, added = 0, lastAdd = -1;
    SubscriptionId changeSub = 0, flewSub = 0, addSub = 0;

    void Build(int stored) {
        if (stored >= 0) Prefs::SetInt("kCurCoins", stored);
        Template t{"currency", [this](Node& root) {
                       UIRect& panel = UiBuild::CreateRect(root, "panel", {-120, -120}, {300, 100});
                       UICurrencyNode& c = panel.node().AddComponent<UICurrencyNode>();
                       c.rt = &panel;
                       c.iconSprite = {"gem", "coin"};
                       c.iconImg = &UiBuild::CreateRect(panel.node(), "icon", {-100, 0}, {80, 80})
                                        .node()
                                        .AddComponent<UIImage>();
                       c.currencyCountText =
                           &UiBuild::CreateRect(panel.node(), "count").node().AddComponent<UIText>();
                       UICurrencyAdder& a = UiBuild::CreateStretchedRect(root, "adder").node()
                                                .AddComponent<UICurrencyAdder>();
                       a.gameCurrency = {Item("gem"), Item("coin")};
                       a.currencyTR = &c.iconImg->node();
                   }};
        Node& root = f.scene().Instantiate(t, &f.root());
        counter = root.GetComponentInChildren<UICurrencyNode>();
        adder = root.GetComponentInChildren<UICurrencyAdder>();
        changeSub = UICurrencyNode::UICurrencyChanged.Subscribe([this] { ++changes; });
        flewSub = UICurrencyAdder::UICurrencyFlew.Subscribe([this] { ++flew; });
        addSub = UICurrencyAdder::UICurrencyAdd.Subscribe([this](int n) { ++added, lastAdd = n; });
        f.Frames(1);  // Start: the pool and the first number
    }
    ~CurrencyTest() override {
        UICurrencyNode::UICurrencyChanged.Unsubscribe(changeSub);
        UICurrencyAdder::UICurrencyFlew.Unsubscribe(flewSub);
        UICurrencyAdder::UICurrencyAdd.Unsubscribe(addSub);
    }

    int Stored() const { return Prefs::GetInt("kCurCoins", 0); }
    const std::string& Text() const { return counter->currencyCountText->text; }
    int Shown() const { return std::stoi(Text()); }
    int ItemsFlying() const {
        int n = 0;
        for (Node* item : adder->currencyPool) n += item->activeSelf() ? 1 : 0;
        return n;
    }
    static Vec3 Centre() { return {540, 960, 0}; }  // canvas units
};

TEST_F(CurrencyTest, PayoutIsStoredAtOnceAndCountsUpAfterTheFirstItemsLand) {
    Build(100);
    EXPECT_EQ(Text(), "100");
    adder->AddCurrency(150, Centre());
    EXPECT_EQ(Stored(), 250);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lastAdd, 150);

    // The number holds for 1.5 s, then eases up over a second and never
    // goes back.
    f.Frames(89);
    EXPECT_EQ(Text(), "100");
    int last = 100, midway = 0;
    for (int frame = 0; frame < 61; ++frame) {
        f.Frames(1);
        EXPECT_GE(Shown(), last);
        last = Shown();
        if (frame == 30) midway = last;
    }
    EXPECT_EQ(Text(), "250");
    EXPECT_NEAR(midway, 175, 6);  // the smooth step is half way at half time
}

TEST_F(CurrencyTest, TenItemsFlyIntoTheCounterAndArePooledWhateverTheAmount) {
    Build(0);
    EXPECT_EQ(Text(), "0");  // never stored reads 0
    ASSERT_EQ(adder->currencyPool.size(), 10u);
    const size_t nodes = f.scene().NodeCount();

    for (int amount : {150, 0, 7}) {
        flew = 0;
        const Vec3 target = adder->currencyTR->Position();  // where the counter is at the payout
        adder->AddCurrency(amount, Centre());
        EXPECT_EQ(ItemsFlying(), 1);  // launched a tenth of a second apart
        f.Frames(55);
        EXPECT_EQ(ItemsFlying(), 10);
        f.Frames(40);
        EXPECT_GT(flew, 0);
        EXPECT_GT(counter->iconImg->node().localScale.x, 1.0f);  // the icon pulses as they land
        f.Frames(60);
        EXPECT_EQ(flew, 10);
        EXPECT_EQ(ItemsFlying(), 0);
        EXPECT_NEAR((adder->currencyPool[9]->Position() - target).Length(), 0.2f, 1e-3f);
    }
    EXPECT_EQ(Stored(), 157);
    EXPECT_EQ(Text(), "157");
    EXPECT_EQ(f.scene().NodeCount(), nodes);  // payouts create no objects

    // A second payout while the first still launches restarts the items it
    // reaches and every item still lands once per launch.
    flew = 0;
    adder->AddCurrency(10, Centre());
    f.Frames(20);
    adder->AddCurrency(10, Centre() + Vec3{100, 0, 0});
    f.Frames(300);
    EXPECT_EQ(ItemsFlying(), 0);
    EXPECT_LE(flew, 20);
    EXPECT_GE(flew, 10);
    EXPECT_EQ(Text(), "177");
}

TEST_F(CurrencyTest, APayoutWhileTheCounterIsAwayStillCredits) {
    Build(40);
    counter->node().SetActive(false);
    adder->AddCurrency(150, Centre());
    EXPECT_EQ(Stored(), 190);
    RewardCurrencyBtn::AddRewardCurrency.Raise(25, Centre());  // a rewarded advertisement
    EXPECT_EQ(Stored(), 215);
    f.Frames(200);
    counter->node().SetActive(true);
    EXPECT_EQ(Text(), "215");

    // The component switched off (its node still shown) is the same.
    counter->SetEnabled(false);
    adder->AddCurrency(5, Centre());
    EXPECT_EQ(Stored(), 220);
    counter->SetEnabled(true);
    EXPECT_EQ(Text(), "220");
}

TEST_F(CurrencyTest, SpendIsRefusedWhenShortAndCountsDownAtOnce) {
    Build(30);
    struct Case {
        int price;
        bool done;
        int after;
    };
    for (const Case& c : {Case{31, false, 30}, Case{-5, false, 30}, Case{30, true, 0}, Case{1, false, 0}}) {
        changes = 0;
        EXPECT_EQ(counter->SpendCurrency(c.price), c.done) << c.price;
        EXPECT_EQ(Stored(), c.after) << c.price;
        EXPECT_EQ(changes, c.done ? 1 : 0) << c.price;
    }
    f.Frames(2);
    EXPECT_LT(Shown(), 30);  // no delay before the count-down
    f.Frames(60);
    EXPECT_EQ(Text(), "0");

    // The unlock button's event spends nothing through the counter (the
    // customise screen pays for its own unlock); a spend by anyone else
    // counts down at once all the same.
    counter->AddCurrencyInstant(600);
    UnlockRandomBtn::UnlockRandomBtnPressed.Raise(200);
    EXPECT_EQ(Stored(), 600);
    ASSERT_TRUE(CurrencyBalance::Spend(200));
    f.Frames(2);
    EXPECT_LT(Shown(), 600);
    f.Frames(62);
    EXPECT_EQ(Text(), "400");
}

TEST_F(CurrencyTest, OverlappingCountsEndOnTheStoredBalance) {
    Build(100);
    // A payout still waiting to count, a spend, a gem caught in flight and a
    // second payout, all within its delay and count.
    adder->AddCurrency(50, Centre());
    f.Frames(12);
    counter->SpendCurrency(10);
    f.Frames(30);
    counter->AddCurrencyInstant(1);
    f.Frames(60);
    adder->AddCurrency(20, Centre());
    f.Frames(70);
    counter->AddCurrencyInstant(1);
    EXPECT_EQ(Stored(), 162);
    f.Frames(300);
    EXPECT_EQ(Text(), "162");
}

TEST_F(CurrencyTest, CountingUpTicksAtMostEveryFewFramesAndCountingDownIsSilent) {
    HeadlessAudio& audio = AudioService::Install<HeadlessAudio>();
    auto ticks = [&audio] {
        std::vector<HeadlessAudio::Call> out;
        for (const HeadlessAudio::Call& c : audio.calls())
            if (c.clip == ClipId(SoundId::GemCountUp)) out.push_back(c);
        return out;
    };
    struct Case {
        int payout;
        size_t fewest, most;  // ticks over the count
    };
    Build(100);
    // The number changes every frame of a big count; 0.06 s apart at 60 fps
    // is every fourth frame. A payout of one climbs once.
    for (const Case c : {Case{150, 12, 16}, Case{1, 1, 1}}) {
        audio.ClearCalls();
        adder->AddCurrency(c.payout, Centre());
        f.Frames(89);
        EXPECT_TRUE(ticks().empty()) << "ticked before the count began";
        f.Frames(100);
        const std::vector<HeadlessAudio::Call> heard = ticks();
        EXPECT_GE(heard.size(), c.fewest) << c.payout;
        EXPECT_LE(heard.size(), c.most) << c.payout;
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_TRUE(heard[i].played);
            if (i == 0) {
                EXPECT_EQ(heard[i].pitch, 1.0f);
                continue;
            }
            EXPECT_GE(heard[i].frame - heard[i - 1].frame, 4) << "tick " << i;
            EXPECT_GE(heard[i].pitch, heard[i - 1].pitch) << "tick " << i;
        }
        if (heard.size() > 12) {
            EXPECT_FLOAT_EQ(heard.back().pitch, 2.0f) << "the climb stops at an octave";
        }
    }
    audio.ClearCalls();
    ASSERT_TRUE(counter->SpendCurrency(200));
    f.Frames(90);
    EXPECT_EQ(Text(), "51");
    EXPECT_TRUE(ticks().empty());
    AudioService::Install(nullptr);
}

TEST_F(CurrencyTest, BalanceSaturatesInsteadOfWrapping) {
    Build(INT_MAX - 5);
    adder->AddCurrency(100, Centre());
    counter->AddCurrencyInstant(100);
    EXPECT_EQ(Stored(), INT_MAX);
    f.Frames(200);
    EXPECT_EQ(Text(), std::to_string(INT_MAX));
}

TEST(CurrencyCoinTest, CoinGameUsesTheSecondIconAndItem) {
    UiFixture f;
    Template ui{"ui", [](Node& root) { root.AddComponent<UIController>().gameCurrency = UIController::GameCurrency::Coin; }};
    f.scene().Instantiate(ui, &f.root());
    Template t{"currency", [](Node& root) {
                   UICurrencyNode& c = root.AddComponent<UICurrencyNode>();
                   c.iconSprite = {"gem", "coin"};
                   c.iconImg = &UiBuild::CreateRect(root, "icon").node().AddComponent<UIImage>();
                   UICurrencyAdder& a = UiBuild::CreateRect(root, "adder").node().AddComponent<UICurrencyAdder>();
                   a.gameCurrency = {Item("gem"), Item("coin")};
               }};
    Node& root = f.scene().Instantiate(t, &f.root());
    f.Frames(1);
    EXPECT_EQ(root.GetComponent<UICurrencyNode>()->iconImg->sprite, "coin");
    const UICurrencyAdder& adder = *root.GetComponentInChildren<UICurrencyAdder>();
    ASSERT_EQ(adder.currencyPool.size(), 10u);
    EXPECT_EQ(adder.currencyPool[0]->GetComponent<UIImage>()->sprite, "coin");
}

}  // namespace
