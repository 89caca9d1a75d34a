#pragma once
#include <memory>
#include <string>

#include "common/Color.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderList.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Component.h"

// Text placed in the 3D world (the "+1" over a fruit): lies in its node's x/y
// plane, reading along +x, facing -z (towards a camera that looks along +z),
// centred on the node unless aligned otherwise. Drawn alpha blended.
class TextMesh3D : public Component {
public:
    ~TextMesh3D() override;

    std::string text;
    Color color = Color::White();
    float characterSize = 0.25f;  // line height in world units (times the node's scale)
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    // Turn to face the camera whatever the node's rotation.
    bool faceCamera = false;
    std::shared_ptr<const FontAtlas> font;  // null: RenderSettings::Current().defaultFont

    void OnEnable() override;
    void OnDisable() override;

private:
    size_t slot_ = RenderList<TextMesh3D>::kNotListed;
};
