/*
 * Checks that a lazy texture runs its maker only when its size or pixels are first needed, and not
 * at all if an image is set before that.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace {
ImageData Square(int size) {
    ImageData image;
    image.width = image.height = size;
    image.rgba.assign(size_t(size) * size_t(size) * 4, 7);
    return image;
}
}  // namespace

TEST(Texture, ALazyTextureMakesItsPixelsOnceOnFirstUse) {
    int made = 0;
    auto texture = Texture::Lazy([&] { return ++made, Square(4); }, "matcap/test");
    // Reading the version must not run the maker.
    const uint32_t version = texture->version();
    EXPECT_EQ(made, 0) << "made before anything looked";
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 4);
    // 4 * 4 pixels of 4 bytes each.
    EXPECT_EQ(texture->image().rgba.size(), 64u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(texture->version(), version) << "the first pixels are no change a renderer must redo";
    EXPECT_EQ(texture->name, "matcap/test");
}

TEST(Texture, SetImageBeforeFirstUseReplacesTheMaker) {
    int made = 0;
    auto texture = Texture::Lazy([&] { return ++made, Square(4); });
    texture->SetImage(Square(2));
    // The maker would have given 4, so a width of 2 is the set image.
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(made, 0);
}
