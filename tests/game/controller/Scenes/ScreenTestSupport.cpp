// Helpers for the menu screen tests.
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace screen_test {

namespace {

// Puts a layer on screen in its own scene and compares nodes with the menu screens' layout
// conventions. The node checks downcast first, so a null or a node of another type fails with a
// message instead of being dereferenced. The close button check builds on the button check, and
// the dot rows on the picture check. A fatal assertion in these helpers ends the helper alone, and
// the calling test goes on.
bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction is unsigned: with 5 characters against
    // an ending of 7 it would wrap to a huge offset and compare() would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

eng::Scene* ScreenTest::pushScreen(eng::Layer* layer) {
    eng::Scene* screen = eng::Scene::create();
    screen->addChild(layer);
    eng::Director::instance().pushScene(screen);
    // The running scene is compared after a step, so the caller gets a screen that is already on
    // top. The returned pointer carries no extra reference.
    step();
    EXPECT_EQ(eng::Director::instance().getRunningScene(), screen);
    return screen;
}

void ScreenTest::expectPicture(const eng::Node* node, const std::string& file, eng::Vec2 anchor,
                               eng::Vec2 position, float scale) {
    auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    ASSERT_NE(sprite, nullptr) << file;
    ASSERT_NE(sprite->getTexture(), nullptr) << file;
    EXPECT_TRUE(endsWith(sprite->getTexture()->getPath(), "/" + file))
        << sprite->getTexture()->getPath();
    EXPECT_EQ(sprite->getScale(), scale) << file;
    EXPECT_EQ(sprite->getAnchorPoint(), anchor) << file;
    EXPECT_EQ(sprite->getPosition(), position) << file;
}

void ScreenTest::expectHeading(const eng::Node* node, const std::string& text, eng::Vec2 position) {
    auto* label = dynamic_cast<const eng::Label*>(node);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->getString(), text);
    EXPECT_EQ(label->getSystemFontName(), "Dosis-SemiBold.otf");
    EXPECT_EQ(label->getSystemFontSize(), 50);
    EXPECT_TRUE(label->hasRealFont());
    EXPECT_EQ(label->getTextColor(), eng::Rgba(255, 255, 255, 255));
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(label->getScale(), 1.0f);
    EXPECT_EQ(label->getPosition(), position) << text;
}

void ScreenTest::expectButton(const eng::Node* node, const std::string& normal,
                              const std::string& selected, eng::Vec2 anchor, eng::Vec2 position) {
    auto* button = dynamic_cast<const QNButton*>(node);
    ASSERT_NE(button, nullptr) << normal;
    EXPECT_EQ(button->getPictureFile(QNButton::Look::Normal), normal);
    EXPECT_EQ(button->getPictureFile(QNButton::Look::Pressed), selected);
    EXPECT_NE(button->getPictureSprite()->getTexture(), nullptr) << normal;  // packaged
    EXPECT_EQ(button->getScale(), 0.5f) << normal;
    EXPECT_EQ(button->getAnchorPoint(), anchor) << normal;
    EXPECT_EQ(button->getPosition(), position) << normal;
}

void ScreenTest::expectCloseButton(const eng::Node* node) {
    // With kW 960 and kH 640 the button's top right corner hangs at (945, 625), and it has no
    // pressed picture.
    expectButton(node, "menu_close_button@2x.png", "", eng::Vec2(1, 1),
                 eng::Vec2(kW - 15, kH - 15));
}

void ScreenTest::expectDotRows(const eng::Node* parent, float firstRowY) {
    const std::vector<eng::Node*>& children = parent->getChildren();
    // Guards the unsigned subtraction below, which would wrap with fewer than 76 children.
    ASSERT_GE(children.size(), 76u);
    const std::size_t first = children.size() - 76;
    for (std::size_t k = 0; k < 76; ++k) {
        const bool upperRow = k < 33;
        // The upper row runs from 240 to 240 + 15 * 32 = 720 and the lower from 165 to 165 + 15 *
        // 42 = 795, so both are centred on x 480, the middle of the window.
        const float x = upperRow ? 240 + 15.0f * k : 165 + 15.0f * (k - 33);
        const float y = upperRow ? firstRowY : firstRowY - 30;
        SCOPED_TRACE(k);
        const eng::Node* dot = children[first + k];
        expectPicture(dot, "dot@2x.png", eng::Vec2(0.5f, 0.5f), eng::Vec2(x, y));
        EXPECT_EQ(dot->getLocalZOrder(), 500);
    }
    EXPECT_NE(children[first - 1]->getLocalZOrder(), 500);
}

QNButton* ScreenTest::closeButtonOf(const eng::Node* node) {
    QNButton* found = nullptr;
    for (QNButton* button : childrenOf<QNButton>(node)) {
        if (button->getPictureFile(QNButton::Look::Normal) == "menu_close_button@2x.png") {
            EXPECT_EQ(found, nullptr) << "two close buttons";
            found = button;
        }
    }
    // Not an ASSERT, which cannot be used in a function that returns a value. The caller can
    // therefore get null, with the test already marked as failed.
    EXPECT_NE(found, nullptr);
    return found;
}

}  // namespace screen_test
