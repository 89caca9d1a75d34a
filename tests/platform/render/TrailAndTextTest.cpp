#include <gtest/gtest.h>

#include <deque>

#include "platform/render/TextLayout.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {
TEST(TrailRenderer, RemembersOnlyTheLastTimeSecondsOfMovement) {
    EngineFixture f;
    Node& ball = f.scene().CreateNode("ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.01f;
    for (int i = 0; i < 30; ++i) {
        ball.localPosition = Vec3(0.05f * float(i), 0, 0);
        f.Frames(1);
    }
    // 0.1 s at 60 fps: six or seven points, the newest where the ball is.
    EXPECT_GE(trail.pointCount(), 6);
    EXPECT_LE(trail.pointCount(), 7);
    EXPECT_NEAR(trail.point(trail.pointCount() - 1).position.x, 0.05f * 29, 1e-5);
    // Standing still adds nothing, and the old points run out.
    f.Frames(10);
    EXPECT_LE(trail.pointCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.pointCount(), 0);
}

TEST(TrailRenderer, AFullRingKeepsForgettingItsOldestPoints) {
    EngineFixture f;
    Node& ball = f.scene().CreateNode("ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 1.5f;  // longer than the ring holds at 60 fps
    trail.minVertexDistance = 0.01f;
    // The same rules written plainly: one point a frame while moving, the
    // ring's capacity, then the points older than `time`.
    std::deque<double> expected;
    for (int i = 0; i < 200; ++i) {
        const bool moving = i < 120;
        if (moving) ball.localPosition = Vec3(0.05f * float(i), 0, 0);
        f.Frames(1);
        const double now = Time::timeAsDouble();
        while (!expected.empty() && now - expected.front() > trail.time) expected.pop_front();
        if (moving) expected.push_back(now);
        if (expected.size() > size_t(TrailRenderer::kMaxPoints)) expected.pop_front();
        ASSERT_EQ(trail.pointCount(), int(expected.size())) << "frame " << i;
        if (!expected.empty()) {
            ASSERT_EQ(trail.point(0).time, expected.front()) << "frame " << i;
        }
    }
}

// A font of fixed-width glyphs: every glyph 10 px wide, line 20 px.
FontAtlas MonoFont() {
    FontAtlas f;
    f.image.width = f.image.height = 64;
    f.pixelHeight = 20;
    f.ascent = 16;
    f.descent = -4;
    for (uint32_t c = 32; c < 127; ++c) {
        FontAtlas::Glyph g;
        g.codepoint = c;
        g.x0 = 0, g.x1 = c == ' ' ? 0 : 10, g.y0 = -14, g.y1 = 0;
        g.advance = 10;
        f.glyphs.push_back(g);
    }
    return f;
}

TEST(TextLayout, AlignsAroundTheAnchorAndWrapsAtSpaces) {
    FontAtlas font = MonoFont();
    std::vector<GlyphQuad> quads;
    TextLayoutOptions o;
    o.size = 20;  // one atlas pixel per unit
    auto r = LayoutText(font, "abcd", o, quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(r.width, 40);
    EXPECT_FLOAT_EQ(quads.front().x0, -20);  // centred
    EXPECT_FLOAT_EQ(quads.back().x1, 20);

    quads.clear();
    o.alignH = TextAlignH::Left;
    o.alignV = TextAlignV::Top;
    o.wrapWidth = 45;
    r = LayoutText(font, "ab cd ef", o, quads);
    EXPECT_EQ(r.lines, 3);  // "ab cd" is 50 wide: too wide
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[2].x0, 0);  // "cd" starts a new line at the left
    EXPECT_LT(quads[2].y1, quads[0].y1);
    EXPECT_LE(quads[0].y1, 0);  // top aligned: below the anchor

    quads.clear();
    r = LayoutText(font, "a\nb", o, quads);
    EXPECT_EQ(r.lines, 2);
    // A glyph the font lacks takes the place of '?' and draws nothing.
    quads.clear();
    o.wrapWidth = 0;
    r = LayoutText(font, "a\xE2\x98\x83" "b", o, quads);
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].x0, 20);
}
}  // namespace
