/*
 * Runs one visit to the chest room, from rolling the contents to paying them out. Enabling the
 * node leads through OnEnable to SetupChests, which refills the keys, closes and rolls the chests
 * and starts the idle pulse. Each tap then goes through OpenChest, which pays at once and spends a
 * key; at zero keys the two buttons take over, leading to RewardPressed or NoPressed. OpenChest
 * and the pulse share skipScaleTime, which keeps the pulse still after a tap, while Update runs
 * that time and the background particles' speed down.
 */
#include "customize/ChestRoom.h"

#include <algorithm>

#include "content/CustomizeSettings.h"
#include "core/settings/GameSettings.h"
#include "core/settings/KitWrapper.h"
#include "customize/ChestRoomBtn.h"
#include "customize/SkinOwnership.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/CurrencyBalance.h"
#include "ui/UICurrencyAdder.h"

namespace {
constexpr float kSkipStep = 0.0166f;  // per frame, not the frame time
constexpr float kSpeedStep = 0.016f;  // likewise
constexpr const char* kFlash = "_Flash";
}  // namespace

// [SECTION] lifecycle

void ChestRoom::Awake() {
    if (!instance) instance = this;
}

void ChestRoom::OnDestroy() {
    // Only the room that registered itself clears the pointer, so destroying a second room leaves
    // the first one reachable.
    if (instance == this) instance = nullptr;
}

void ChestRoom::OnEnable() {
    ShowParticles(true);
    SetupChests();
}

// The particles stand on a stage of their own, outside the room's node.
void ChestRoom::OnDisable() { ShowParticles(false); }

void ChestRoom::ShowParticles(bool shown) {
    for (ParticleSystem* parts : {openParts, bgParts})
        if (parts) parts->node().SetActive(shown);
    if (shown && bgParts) bgParts->Play();
}

void ChestRoom::Open() { node().SetActive(true); }

bool ChestRoom::OpensAfterWin(int levelsWon, int levelsPerRoom) {
    return levelsPerRoom > 0 && levelsWon > 0 && levelsWon % levelsPerRoom == 0;
}

void ChestRoom::Update() {
    // Both countdowns go by frames. The 5 set by a tap lasts about 302 frames, some five seconds
    // at 60 frames a second; the particle speed needs 107 frames to fall from 2 to 0.3.
    if (skipScaleTime > 0) skipScaleTime -= kSkipStep;
    if (bgPartsSpeed > kIdleSpeed) {
        bgPartsSpeed -= kSpeedStep;
        if (bgParts) bgParts->simulationSpeed = bgPartsSpeed;
    }
}

// [SECTION] setting up

void ChestRoom::RollChests(int count, std::vector<int>& types) {
    types.assign(size_t(std::max(count, 0)), 0);
    bool big = false;
    for (int& b : types) {
        b = Random::Range(0, kContents);
        // Only the first big prize stays. Draws of 5, 2, 5, 0, 1, 3 become 5, 2, 4, 0, 1, 3, and
        // index 4 pays 30 gems.
        if (b == kBigChest && big) b = kBigChest - 1;
        big = big || b == kBigChest;
    }
    // Without a big prize one chest, picked at random, loses its drawn gems to the skin prize. A
    // non-empty set therefore holds exactly one special chest, big or skin, never both.
    if (!big && !types.empty()) types[size_t(Random::Range(0, int(types.size())))] = kSkinChest;
}

void ChestRoom::SetupChests() {
    // A room without chests has nothing to offer: no keys, no pulse.
    if (btns.empty()) return;
    ResetKeys();
    bgPartsSpeed = kIdleSpeed;
    if (bgParts) bgParts->simulationSpeed = bgPartsSpeed;
    skipScaleTime = 0;
    waitingForAd_ = false;
    closedChests.reserve(btns.size());
    StartRoutine(IdlePulseRoutine());
    if (bgMat) {
        MaterialTweens::Kill(*bgMat);
        bgMat->SetFloat(kFlash, 0);
    }
    // chestState and chestsType must keep the same length: OpenChest checks its index against
    // chestState and then reads chestsType with it.
    chestState.assign(btns.size(), 0);
    RollChests(int(btns.size()), chestsType);
    for (ChestRoomBtn* chest : btns)
        if (chest) chest->ResetBtn(btnsSpr[0]);
}

void ChestRoom::ResetKeys() {
    if (keyNode) keyNode->SetActive(true);
    if (rewardKeysBtn) rewardKeysBtn->SetActive(false);
    if (noBtn) noBtn->SetActive(false);
    curKeys = kKeys;
    for (int k = 0; k < kKeys; ++k) {
        UIImage* key = keysImg[size_t(k)];
        if (!key) continue;
        // A fade-out from the last spent keys may still be running and would fight the new
        // fade-in. The keys appear one after another, starting at 0, 0.2 and 0.4 seconds.
        Tweens::Kill(key->node());
        key->color = Color(1, 1, 1, 0);
        UiTweens::Fade(*key, 1, 1).SetDelay(0.2f * float(k));
    }
}

// [SECTION] opening chests

const CustomizeSkin* ChestRoom::SkinPrize(bool* owned) const {
    // Starts as owned, so a missing or empty catalogue never looks like a skin to unlock;
    // OpenChest then pays gems.
    if (owned) *owned = true;
    if (!settings || settings->customizeSkins.empty()) return nullptr;
    const CustomizeSkin* first = nullptr;
    for (const CustomizeSkinsType& page : settings->customizeSkins.front().types)
        for (const CustomizeSkin& skin : page.skins) {
            if (!first) first = &skin;
            if (SkinOwnership::GetSkinState(0, skin.prefsIndex) != 1) {
                if (owned) *owned = false;
                return &skin;
            }
        }
    return first;
}

int ChestRoom::SkinValue() { return GameSettings::commonCost; }

void ChestRoom::Credit(int gems, Vec3 from) {
    // Exactly one of the two routes below credits the gems. Adding to CurrencyBalance before
    // calling the adder would pay twice.
    if (gems <= 0) return;
    if (currencyAdder) {
        currencyAdder->AddCurrency(gems, from);  // credits, then flies
        return;
    }
    CurrencyBalance::Add(gems);
    UICurrencyAdder::UICurrencyAdd.Raise(gems);  // a counter on screen counts up
}

void ChestRoom::OpenChest(int i) {
    if (i < 0 || i >= int(btns.size()) || i >= int(chestState.size()) || !btns[size_t(i)]) return;
    if (curKeys <= 0 || chestState[size_t(i)] != 0) return;
    // A chest may be caught half pressed by the idle pulse. All go back to full size here because
    // the pulse, once skipScaleTime is set, no longer releases the one it pressed.
    for (int j = 0; j < int(btns.size()); ++j) Release(j);
    skipScaleTime = kSkipScaleSeconds;

    ChestRoomBtn& chest = *btns[size_t(i)];
    Node& chestNode = chest.node();
    Tweens::Rotate(chestNode, {0, -180, 0}, 1).SetEase(Ease::OutElastic);
    const Vec3 at = chestNode.Position();
    const int t = chestsType[size_t(i)];
    if (t == kBigChest) {
        chest.SetupBtn(btnsSpr[2], "", chestsAmmount[size_t(t)]);
        Credit(chestsAmmount[size_t(t)], at);
    } else if (t >= 0 && t < kBigChest) {
        chest.SetupBtn(btnsSpr[1], "", chestsAmmount[size_t(t)]);
        Credit(chestsAmmount[size_t(t)], at);
    } else {
        // kSkinChest lies one past the end of chestsAmmount, so this branch must not index that
        // array.
        bool owned = true;
        const CustomizeSkin* skin = SkinPrize(&owned);
        if (skin && !owned) {
            SkinOwnership::Unlock(0, skin->prefsIndex);
            chest.SetupBtn(btnsSpr[3], skin->spr, 0);
        } else {
            // Nothing left to win: the skin's worth in gems instead.
            chest.SetupBtn(btnsSpr[3], "", SkinValue());
            Credit(SkinValue(), at);
        }
    }
    chestState[size_t(i)] = 1;

    if (openParts) {
        // The burst is placed relative to its stage: a chest at (540, 1180) gives (0, 220) with
        // the default partsOrigin.
        openParts->node().localPosition = at - partsOrigin;
        openParts->Play();
    }
    if (bgMat) {
        MaterialTweens::Kill(*bgMat);
        bgMat->SetFloat(kFlash, 0.2f);
        MaterialTweens::FloatTo(*bgMat, kFlash, 0, 1);
    }
    bgPartsSpeed = kRaceSpeed;

    --curKeys;
    // The decremented count is also the index of the key just spent: going from 3 to 2 fades
    // keysImg[2]. The last key gets no fade, since the whole row is hidden.
    if (curKeys <= 0) {
        if (keyNode) keyNode->SetActive(false);
        if (rewardKeysBtn) rewardKeysBtn->SetActive(true);
        if (noBtn) noBtn->SetActive(true);
    } else if (UIImage* key = keysImg[size_t(curKeys)]) {
        Tweens::Kill(key->node());
        UiTweens::Fade(*key, 0, 1);
    }
}

void ChestRoom::RewardPressed() {
    // Keys can be earned only at zero, and one request runs at a time, so repeated presses cannot
    // stack advertisements.
    if (curKeys > 0 || waitingForAd_) return;
    waitingForAd_ = true;
    // The advertisement closes in a later frame, perhaps after the room is
    // gone; keys are for this room only, so then nothing is owed.
    KitWrapper::ShowRewarded(kKeysPlacement, [self = Weak<ChestRoom>(this)](bool earned) {
        ChestRoom* room = self.Get();
        if (!room) return;
        room->waitingForAd_ = false;
        if (earned) room->RewardKeysGranted();
    });
}

void ChestRoom::RewardKeysGranted() { ResetKeys(); }

void ChestRoom::NoPressed() {
    node().SetActive(false);
    ChestRoomClosed.Raise();
}

// [SECTION] the idle pulse

void ChestRoom::Press(int i) {
    if (i < 0 || i >= int(btns.size()) || !btns[size_t(i)]) return;
    Node& chest = btns[size_t(i)]->node();
    Tweens::Kill(chest);
    Tweens::Scale(chest, 0.9f, 0.1f);
}

void ChestRoom::Release(int i) {
    if (i < 0 || i >= int(btns.size()) || !btns[size_t(i)]) return;
    // Unlike Press this kills no tweens: OpenChest calls it for every chest, including one still
    // turning from an earlier tap.
    Tweens::Scale(btns[size_t(i)]->node(), 1.0f, 0.6f).SetEase(Ease::OutElastic, 0.5f);
}

Routine ChestRoom::IdlePulseRoutine() {
    co_await WaitSeconds{3};
    for (;;) {
        // The list is a snapshot for one pass. A chest opened during the pass also sets
        // skipScaleTime, so the loop breaks before it could press that chest. Six closed chests
        // take 6 times 0.25, or 1.5 seconds, followed by 3 seconds of rest.
        closedChests.clear();
        for (int i = 0; i < int(chestState.size()); ++i)
            if (chestState[size_t(i)] == 0) closedChests.push_back(i);
        for (int i : closedChests) {
            if (skipScaleTime > 0) break;
            Press(i);
            co_await WaitSeconds{0.2f};
            if (skipScaleTime <= 0) Release(i);
            co_await WaitSeconds{0.05f};
        }
        co_await WaitSeconds{3};
    }
}
