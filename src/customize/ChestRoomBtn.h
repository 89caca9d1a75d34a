#pragma once
#include <string>

#include "platform/scene/Component.h"

class Node;
class UIButton;
class UIImage;
class UIText;

// One chest of the chest room. Closed it shows the chest image; opened it
// shows its prize: a gem badge with the amount, or a skin's icon in front
// of light rays. The prize parts are authored turned half a turn, so they
// read the right way round once the chest has turned to show them.
class ChestRoomBtn : public Component {
public:
    // Authored.
    UIButton* btn = nullptr;  // its click target is ChestRoom::OpenChest(index)
    UIImage* bgImg = nullptr;
    UIImage* iconImg = nullptr;          // the skin prize's icon
    Node* currencyNode = nullptr;        // the gem badge
    UIText* currencyCountText = nullptr;
    Node* rays = nullptr;                // behind a skin prize

    // Closed look: image `bg`, unturned, icon node shown with its image off,
    // no badge, no rays.
    void ResetBtn(const std::string& bg);
    // Opened look: image `bg`; with an icon, the icon and the rays; without
    // one (empty), the gem badge showing `count`.
    void SetupBtn(const std::string& bg, const std::string& icon, int count);
};
