// A renderer's binding lives as long as the texture that owns it, one per renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources/Texture.h"
#include "support/EngineTest.h"

namespace {

struct CountedBinding : eng::TextureBinding {
    explicit CountedBinding(int& alive) : alive_(alive) { ++alive_; }
    ~CountedBinding() override { --alive_; }
    int& alive_;
};

class TextureBindingTest : public testing_support::EngineTest {};

TEST_F(TextureBindingTest, EachOwnerHasOneBindingThatGoesWithTheTexture) {
    int alive = 0;
    const int first = 0, second = 0;
    eng::Texture* texture = eng::Texture::create(2, 2);
    texture->retain();
    texture->setBinding(&first, std::make_unique<CountedBinding>(alive));
    texture->setBinding(&second, std::make_unique<CountedBinding>(alive));
    texture->setBinding(&first, std::make_unique<CountedBinding>(alive));  // replaces the first
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(texture->getBindingCount(), 2u);
    EXPECT_NE(texture->getBinding(&first), texture->getBinding(&second));

    texture->dropBinding(&second);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(texture->getBinding(&second), nullptr);
    texture->release();
    step();  // the autorelease pool lets go as well
    EXPECT_EQ(alive, 0);
}

}  // namespace
