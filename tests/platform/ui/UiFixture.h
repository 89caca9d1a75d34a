#pragma once
#include "platform/input/InputState.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

// A headless engine with one canvas on a 1080 x 1920 screen, so screen
// pixels and canvas units coincide, and helpers that touch it.
struct UiFixture : EngineFixture {
    Canvas& canvas = UiBuild::CreateCanvas(scene(), "canvas");

    Node& root() { return canvas.node(); }

    // An image rectangle of `size` at `pos` (anchored at the parent's centre).
    UIRect& Box(Node& parent, const char* name, Vec2 pos, Vec2 size) {
        UIRect& r = UiBuild::CreateRect(parent, name, pos, size);
        r.node().AddComponent<UIImage>();
        return r;
    }
    struct Counts {
        int down = 0, up = 0, click = 0, exit = 0;
    };
    PushButton& Button(Node& parent, const char* name, Vec2 pos, Vec2 size, Counts& counts) {
        PushButton& b = Box(parent, name, pos, size).node().AddComponent<PushButton>();
        b.onPointerDown.Subscribe([&counts] { ++counts.down; });
        b.onPointerUp.Subscribe([&counts] { ++counts.up; });
        b.onClick.Subscribe([&counts] { ++counts.click; });
        b.onPointerExit.Subscribe([&counts] { ++counts.exit; });
        return b;
    }

    // Canvas-centre-relative points, as the boxes are placed.
    static Vec2 At(Vec2 fromCentre) { return Vec2{540, 960} + fromCentre; }
    void Queue(PointerEvent::Kind kind, Vec2 fromCentre) { engine.input().Queue({kind, At(fromCentre), 0}); }
    void Down(Vec2 p) { Queue(PointerEvent::Kind::Down, p); Frames(1); }
    void Move(Vec2 p) { Queue(PointerEvent::Kind::Move, p); Frames(1); }
    void Up(Vec2 p) { Queue(PointerEvent::Kind::Up, p); Frames(1); }
    void Tap(Vec2 p) { Down(p); Up(p); }
};
