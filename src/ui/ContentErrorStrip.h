#pragma once
#include <string>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/EngineService.h"

class Node;
class Scene;
class UIText;

// Why the content folder last failed to load while the game runs on its
// last good read (live editing); empty while the content loads.
class ContentErrorNotice : public EngineService<ContentErrorNotice> {
public:
    void Set(std::string text) {
        text_ = std::move(text);
        ++version_;
    }
    const std::string& text() const { return text_; }
    int version() const { return version_; }  // counts every Set

private:
    std::string text_;
    int version_ = 0;
};

// A red strip under the level title, in the save warning's style, with the
// notice's text: shown while there is one, hidden from the frame it clears.
// It has a canvas of its own over the game's, so any scene can carry it,
// and it takes no touches.
class ContentErrorStrip : public Component {
public:
    Node* banner = nullptr;   // authored: the red plate
    UIText* label = nullptr;  // authored: the plate's text

    void Update() override;

    static ContentErrorStrip& Build(Scene& scene);

    // Texts past this many characters are cut (the whole one goes to the
    // terminal): four lines of the strip.
    static constexpr size_t kMaxShown = 240;

private:
    int shownVersion_ = -1;
};
