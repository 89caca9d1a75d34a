/*
 * Reads the font notice from the assets and builds a card that shows it with the game's name and
 * version. The card and a shade behind it hang under one stretched root; opening and closing just
 * switch that root's active flag, so the texts are filled in once, at build.
 */
#include "ui/InfoPanel.h"

#include <filesystem>
#include <fstream>

#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/EnableScaler.h"
#include "ui/UIButton.h"

namespace {

constexpr Color kShade(0.05f, 0.03f, 0.12f, 0.6f);
constexpr Color kCard(0.16f, 0.12f, 0.3f, 0.96f);
constexpr Color kSoft(1, 1, 1, 0.75f);
constexpr Vec2 kCardSize{900, 1180};

// Drops a trailing run of blank lines and spaces.
void TrimEnd(std::string& s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
}

UIText& Label(Node& parent, const char* name, Vec2 pos, Vec2 size, const std::string& text, float fontSize,
              Color color) {
    UIRect& r = UiBuild::CreateRect(parent, name, pos, size);
    UIText& t = r.node().AddComponent<UIText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

}  // namespace

// Collects the lines above the first one that starts with five dashes. A file that is missing, has
// no such line, has nothing above it or runs past the size cap gives the fallback text instead.
std::string GameInfo::ReadFontNotice(const std::string& assetsDir) {
    const std::string path = assetsDir + "/fonts/OFL.txt";
    // Only a regular file: a FIFO would block the open, a device never ends.
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return kFallbackNotice;
    std::ifstream in(path, std::ios::binary);
    std::string notice, line;
    bool ruled = false;
    // The cap is tested before each line, so the last one may carry the text past it; hence the
    // second size test after the loop.
    while (notice.size() <= kMaxNoticeBytes && std::getline(in, line)) {
        if (line.rfind("-----", 0) == 0) {
            ruled = true;
            break;
        }
        // Binary mode can leave the carriage return of a CRLF line in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        notice += line;
        notice += '\n';
    }
    // Trimmed before the empty test, so blank lines alone count as no notice.
    TrimEnd(notice);
    if (!ruled || notice.empty() || notice.size() > kMaxNoticeBytes) return kFallbackNotice;
    return notice;
}

void InfoPanel::Open() { node().SetActive(true); }

void InfoPanel::Close() { node().SetActive(false); }

bool InfoPanel::IsOpen() const { return node().activeSelf(); }

InfoPanel& InfoPanel::Build(Node& parent, const GameInfo& info) {
    UIRect& root = UiBuild::CreateStretchedRect(parent, "info");
    InfoPanel& panel = root.node().AddComponent<InfoPanel>();

    // The shade takes every touch off the card: it closes the panel, and
    // nothing below (the play control) sees it.
    UIRect& shade = UiBuild::CreateStretchedRect(root.node(), "shade");
    shade.node().AddComponent<UIImage>().color = kShade;
    shade.node().AddComponent<UIButton>().onClick.Subscribe([&panel] { panel.Close(); });

    // The card swallows its own touches (an image without a button).
    UIRect& card = UiBuild::CreateRect(root.node(), "card", {0, 0}, kCardSize);
    UIImage& cardImage = card.node().AddComponent<UIImage>();
    cardImage.sprite = "panel";
    cardImage.color = kCard;
    card.node().AddComponent<EnableScaler>();

    // Positions count from the card's middle, so top is 590: the name sits at 440, the version at
    // 330, and the notice, 760 high around -110, spans 270 to -490.
    const float top = kCardSize.y / 2;
    panel.nameText = &Label(card.node(), "name", {0, top - 150}, {800, 150}, info.name, 110, Color::White());
    panel.versionText =
        &Label(card.node(), "version", {0, top - 260}, {800, 70}, "Version " + info.version, 52, kSoft);
    UIText& notice = Label(card.node(), "notice", {0, -110}, {780, 760}, info.fontNotice, 34, kSoft);
    notice.alignment = UIText::Alignment::UpperLeft;
    panel.noticeText = &notice;

    UIRect& close = UiBuild::CreateRect(card.node(), "close", {kCardSize.x / 2 - 80, top - 80}, {120, 120});
    // The invisible image gives the button a touch area 120 units square around the 64-unit cross,
    // which takes no touches itself.
    close.node().AddComponent<UIImage>().color = Color::Clear();
    UIRect& cross = UiBuild::CreateRect(close.node(), "icon", {}, {64, 64});
    UIImage& crossImage = cross.node().AddComponent<UIImage>();
    crossImage.sprite = "close";
    crossImage.raycastTarget = false;
    UIButton& closeButton = close.node().AddComponent<UIButton>();
    closeButton.scaleObjects = {&cross};
    closeButton.onClick.Subscribe([&panel] { panel.Close(); });

    root.node().SetActive(false);
    return panel;
}
