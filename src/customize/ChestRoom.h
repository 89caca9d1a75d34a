#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Vec3.h"
#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class ChestRoomBtn;
class Material;
class Node;
class ParticleSystem;
class UICurrencyAdder;
class UIImage;
struct CustomizeSettings;
struct CustomizeSkin;

// The chest room: a panel of closed chests and three keys. A tap on a
// closed chest spends a key, turns the chest half a turn and pays what it
// reveals: gems, or for the one special chest either 300 gems or a skin.
// With no key left the key-reward button (a rewarded advertisement) and the
// decline button replace the keys. While nothing happens the closed chests
// pulse one after another.
//
// Open() shows the room; each opening rolls new contents, closes every
// chest and gives three keys. Keys, contents and chest states live in
// memory only; what the chests pay is credited at once (CurrencyBalance,
// skin ownership), so it survives the room.
class ChestRoom : public Component {
public:
    static inline thread_local ChestRoom* instance = nullptr;

    static constexpr int kKeys = 3;
    // Gems per content index; the last is the big prize.
    static constexpr std::array<int, 6> chestsAmmount{25, 25, 25, 25, 30, 300};
    static constexpr int kContents = int(chestsAmmount.size());  // L
    static constexpr int kBigChest = kContents - 1;              // 300 gems
    static constexpr int kSkinChest = kContents;
    static constexpr const char* kKeysPlacement = "ad_rewarded_chestkeys";
    static constexpr float kSkipScaleSeconds = 5;
    static constexpr float kIdleSpeed = 0.3f, kRaceSpeed = 2;
    // Won levels between two openings of the room when no tuning says
    // otherwise.
    static constexpr int kDefaultLevelsPerRoom = 5;

    // Authored.
    std::vector<ChestRoomBtn*> btns;  // in index order
    std::array<std::string, 4> btnsSpr;  // closed, opened gems, opened big gems, opened skin
    const CustomizeSettings* settings = nullptr;  // the skin catalogue
    Node* keyNode = nullptr;
    std::array<UIImage*, kKeys> keysImg{};
    Node* rewardKeysBtn = nullptr;  // its click target is RewardPressed
    Node* noBtn = nullptr;          // its click target is NoPressed
    ParticleSystem* openParts = nullptr;  // burst at an opened chest
    ParticleSystem* bgParts = nullptr;    // background particles that race after an opening
    std::shared_ptr<Material> bgMat;      // its "_Flash" flashes at an opening
    // Where the revealed gems fly from the chest into the counter; without
    // one they are credited all the same and the counter counts up.
    UICurrencyAdder* currencyAdder = nullptr;
    // The canvas point at the origin of openParts' parent, whose units are
    // canvas units (a stage seen by an overlay camera).
    Vec3 partsOrigin{540, 960, 0};

    std::vector<int> chestState;  // 0 closed, 1 opened
    std::vector<int> chestsType;  // index into chestsAmmount, or kSkinChest
    int curKeys = kKeys;
    float bgPartsSpeed = kIdleSpeed;
    std::vector<int> closedChests;  // the idle pulse's scratch list
    float skipScaleTime = 0;        // seconds the idle pulse keeps still

    // Raised when the decline button closes the room.
    Event<> ChestRoomClosed;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the room (rolling a new set of chests); the entry point for
    // whatever opens it.
    void Open();
    // Whether the room opens after the `levelsWon`-th won level, with one
    // opening every `levelsPerRoom` won levels (0 or less: never).
    static bool OpensAfterWin(int levelsWon, int levelsPerRoom);

    void SetupChests();
    void ResetKeys();
    // Chest i's tap: spends a key, reveals and credits the prize. A tap with
    // no key left or on an opened chest does nothing.
    void OpenChest(int i);
    // The key-reward button: asks for a rewarded advertisement; three new
    // keys come only when the kit reports it earned.
    void RewardPressed();
    // Three keys again; the chests keep their state.
    void RewardKeysGranted();
    // The decline button: closes the room.
    void NoPressed();
    void Press(int i);
    void Release(int i);

    // The skin chest's prize: the first skin of the first category not yet
    // owned, in catalogue order; when every one is owned, the first skin,
    // paid as kSkinValue() gems instead. Null without a catalogue.
    const CustomizeSkin* SkinPrize(bool* owned = nullptr) const;
    // The gems a skin chest pays for a skin already owned: one unlock's price.
    static int SkinValue();
    // Rolls `count` chests' contents: draws in [0, L), a second big prize
    // demoted to 30 gems, and a skin chest when no big prize was drawn.
    static void RollChests(int count, std::vector<int>& types);

private:
    Routine IdlePulseRoutine();
    void Credit(int gems, Vec3 from);
    void ShowParticles(bool shown);

    bool waitingForAd_ = false;
};
