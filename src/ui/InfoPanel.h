#pragma once
#include <string>

#include "platform/scene/Component.h"

class Node;
class UIText;

// What the info panel shows: the game's name and version and the notice of
// the font it is drawn with.
struct GameInfo {
    std::string name = "FRUITARC";
    std::string version = "0.1.0";
    std::string fontNotice = kFallbackNotice;

    static constexpr const char* kFallbackNotice =
        "Dosis font: licensed under the SIL Open Font License, Version 1.1.";
    // The longest notice shown; the panel has room for a few paragraphs.
    static constexpr size_t kMaxNoticeBytes = 2000;

    // The notice at the head of assets/fonts/OFL.txt: everything above the
    // licence's first rule line ("-----"), which names the font, its authors
    // and its licence. The fallback when the file is missing, not a regular
    // file or starts with no notice.
    static std::string ReadFontNotice(const std::string& assetsDir);
};

// A full-screen card over the menu with the game's name, version and font
// notice. It opens from the settings strip's info button; a tap on its close
// button or anywhere off the card closes it.
class InfoPanel : public Component {
public:
    UIText* nameText = nullptr;
    UIText* versionText = nullptr;
    UIText* noticeText = nullptr;

    void Open();
    void Close();
    bool IsOpen() const;

    // Builds the panel (hidden) as the last child of `parent`, a rectangle
    // that covers the screen, so it lies over everything built before it.
    static InfoPanel& Build(Node& parent, const GameInfo& info);
};
