#include <gtest/gtest.h>

#include <vector>

#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiFixture.h"
#include "ui/CurrencyBalance.h"
#include "ui/RewardCurrencyBtn.h"
#include "ui/UIButton.h"
#include "ui/UICurrencyAdder.h"
#include "ui/UICurrencyNode.h"
#include "ui/UnlockRandomBtn.h"

namespace {

using Kind = HeadlessAdsKit::Call::Kind;

// The reward button with its icon and label, and the flying-currency
// animator that credits what it flies (no flying items are authored).
struct RewardBtnTest : ::testing::Test {
    UiFixture f;
    HeadlessAdsKit& kit = AdsKit::Install<HeadlessAdsKit>();
    UIRect& rect = f.Box(f.root(), "reward", {0, -300}, {300, 120});
    RewardCurrencyBtn& button = rect.node().AddComponent<RewardCurrencyBtn>();
    UIImage& icon = *f.Box(rect.node(), "icon", {-100, 0}, {80, 80}).node().GetComponent<UIImage>();
    UIText& label = UiBuild::CreateRect(rect.node(), "count").node().AddComponent<UIText>();
    std::vector<int> paid;
    SubscriptionId sub = 0;

    RewardBtnTest() {
        Prefs::DeleteAll();
        button.typeImg = &icon;
        button.typeSpr = {"gem", "coin"};
        button.currencyCountText = &label;
        f.Frames(1);
    }
    ~RewardBtnTest() override { RewardCurrencyBtn::AddRewardCurrency.Unsubscribe(sub); }

    void AddAdder() {
        UiBuild::CreateStretchedRect(f.root(), "adder").node().AddComponent<UICurrencyAdder>();
        sub = RewardCurrencyBtn::AddRewardCurrency.Subscribe([this](int n, Vec3) { paid.push_back(n); });
    }
    void Watch(bool earned) {
        kit.SetRewardedResult(earned);
        button.WatchRewardADS();
        f.Frames(2);  // the kit answers in a later frame
    }
};

// The unlock button over a UIButton whose body shakes when pressed while
// short, with the counter's debit standing in as a listener.
struct UnlockBtnTest : ::testing::Test {
    static constexpr Color kShort{0.4f, 0.4f, 0.4f, 0.5f};
    static constexpr Color kReady{0.3f, 0.8f, 0.4f, 1};
    UiFixture f;
    UIRect& rect = f.Box(f.root(), "unlock", {0, 0}, {300, 120});
    UIRect& body = f.Box(rect.node(), "body", {0, 0}, {300, 120});
    UIButton& press = rect.node().AddComponent<UIButton>();
    UnlockRandomBtn& button = rect.node().AddComponent<UnlockRandomBtn>();
    UIText& price = UiBuild::CreateRect(rect.node(), "price").node().AddComponent<UIText>();
    bool locked = true;
    std::vector<int> raised;
    SubscriptionId sub = UnlockRandomBtn::UnlockRandomBtnPressed.Subscribe([this](int cost) {
        raised.push_back(cost);
        CurrencyBalance::Spend(cost);
    });

    UnlockBtnTest() {
        Prefs::DeleteAll();
        press.scaleObjects = {&body};
        press.scaleIfDisabled = true;
        press.onClick.Subscribe([this] { button.UnlockPressed(); });
        button.btn = &press;
        button.btnBgImg = body.node().GetComponent<UIImage>();
        button.btnBgSprite = {"short", "ready"};
        button.btnBgColor = {kShort, kReady};
        button.unlockCostText = &price;
        button.hasLockedSkin = [this] { return locked; };
        f.Frames(1);
    }
    ~UnlockBtnTest() override { UnlockRandomBtn::UnlockRandomBtnPressed.Unsubscribe(sub); }

    const std::string& Background() const { return button.btnBgImg->sprite; }
    bool Tinted(Color c) const {
        const Color t = button.btnBgImg->color;
        return t.r == c.r && t.g == c.g && t.b == c.b && t.a == c.a;
    }
};

}  // namespace

TEST_F(RewardBtnTest, ShowsNothingAndAsksNothingBeforeInit) {
    EXPECT_EQ(icon.sprite, "gem");
    EXPECT_EQ(label.text, "");  // never the default 50
    Watch(true);
    EXPECT_EQ(kit.CountOf(Kind::ShowRewarded), 0);
    EXPECT_EQ(CurrencyBalance::Get(), 0);

    button.Init(150);
    EXPECT_EQ(label.text, "+150");
}

TEST_F(RewardBtnTest, OnlyAnEarnedAdvertisementPaysAndItPaysOnce) {
    AddAdder();
    button.Init(150);
    Prefs::SetInt("kCurCoins", 500);
    Watch(false);
    ASSERT_EQ(kit.CountOf(Kind::ShowRewarded), 1);
    EXPECT_EQ(kit.calls().back().place, "ad_rewarded_moregems");
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(CurrencyBalance::Get(), 500);

    Watch(true);
    EXPECT_EQ(paid, std::vector<int>{150});
    EXPECT_EQ(CurrencyBalance::Get(), 650);  // credited by the animator alone
}

TEST_F(RewardBtnTest, EarnedRewardIsPaidWithoutAnAnimatorOrAfterTheButtonIsGone) {
    button.Init(150);
    Watch(true);
    EXPECT_EQ(CurrencyBalance::Get(), 150);

    // The button is destroyed while the advertisement is still open.
    struct HeldKit : HeadlessAdsKit {
        RewardedCallback held;
        void ShowRewarded(const std::string&, RewardedCallback onClose) override { held = std::move(onClose); }
    };
    HeldKit& held = AdsKit::Install<HeldKit>();
    AddAdder();
    button.WatchRewardADS();
    f.scene().Destroy(&rect.node());
    f.Frames(1);
    ASSERT_TRUE(held.held);
    held.held(true);
    EXPECT_TRUE(paid.empty());  // no button left to fly the gems from
    EXPECT_EQ(CurrencyBalance::Get(), 300);
}

TEST_F(UnlockBtnTest, ShowsNoPriceAndNeverRaisesBeforeInit) {
    Prefs::SetInt("kCurCoins", 10000);
    button.UpdateBtn();
    EXPECT_EQ(price.text, "");  // never the default 50
    EXPECT_FALSE(press.interactable);
    button.UnlockPressed();
    EXPECT_TRUE(raised.empty());
}

TEST_F(UnlockBtnTest, FollowsTheBalanceAndAnExactBalanceBuysOnce) {
    Prefs::SetInt("kCurCoins", 500);
    button.Init(600);
    EXPECT_EQ(price.text, "600");
    EXPECT_EQ(Background(), "short");
    EXPECT_TRUE(Tinted(kShort));
    EXPECT_FALSE(press.interactable);

    // A tap while short shakes the button and raises nothing.
    const float restX = body.anchoredPosition().x;
    f.Down({0, 0});
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        f.Frames(1);
        furthest = std::max(furthest, std::abs(body.anchoredPosition().x - restX));
    }
    f.Up({0, 0});
    EXPECT_GT(furthest, 1.0f);
    EXPECT_TRUE(raised.empty());

    // A credit turns it affordable as soon as it is stored.
    CurrencyBalance::Add(100);
    EXPECT_TRUE(press.interactable);
    EXPECT_EQ(Background(), "ready");
    EXPECT_TRUE(Tinted(kReady));
    f.Frames(60);
    f.Tap({0, 0});
    EXPECT_EQ(raised, std::vector<int>{600});
    EXPECT_EQ(CurrencyBalance::Get(), 0);
    EXPECT_FALSE(press.interactable);
    EXPECT_EQ(Background(), "short");
    EXPECT_TRUE(Tinted(kShort));
    EXPECT_EQ(price.text, "600");
}

TEST_F(UnlockBtnTest, StalePressesOnlyRefresh) {
    Prefs::SetInt("kCurCoins", 600);
    button.Init(600);
    ASSERT_TRUE(press.interactable);

    // Nothing locked on the page: no event, nothing spent.
    locked = false;
    button.UnlockPressed();
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(CurrencyBalance::Get(), 600);

    // The balance fell without a change event reaching the button.
    locked = true;
    Prefs::SetInt("kCurCoins", 599);
    button.UnlockPressed();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(press.interactable);

    button.hasLockedSkin = nullptr;  // not wired: nothing is known to be locked
    Prefs::SetInt("kCurCoins", 600);
    button.UnlockPressed();
    EXPECT_TRUE(raised.empty());
}
