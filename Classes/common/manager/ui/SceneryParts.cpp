// Building blocks of the city backgrounds.
#include "common/manager/ui/SceneryParts.h"

#include "common/utils/CommonUtils.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "view/ScreenElements.h"

namespace scenery {

// Makes the sprites and actions that a city background is put together from. The add functions
// attach a sprite to the layer and return it for further setup, while the animation and action
// builders return objects that do nothing until a node runs them. Frames are looked up by name in
// one shared cache, so addSheets has to load a sheet before frameAnimation asks for its frames.
eng::Size windowSize() {
    return eng::Director::instance().getWinSize();
}

eng::Sprite* picture(const std::string& file, const eng::Vec2& position, float scale) {
    eng::Sprite* sprite = elements::spriteOrStandIn(file);
    sprite->setScale(scale);
    sprite->setPosition(position);
    return sprite;
}

eng::Sprite* addPicture(eng::Node* layer, const std::string& file, const eng::Vec2& position, int z,
                        float scale) {
    eng::Sprite* sprite = picture(file, position, scale);
    layer->addChild(sprite, z);
    return sprite;
}

eng::Sprite* addLandscape(eng::Node* layer, const std::string& file, const eng::Vec2& anchor,
                          const eng::Vec2& position, int z) {
    eng::Sprite* landscape = addPicture(layer, file, position, z);
    // The anchor picks which point of the picture lies on `position`: (0.5, 0) puts the middle of
    // its bottom edge there.
    landscape->setAnchorPoint(anchor);
    return landscape;
}

eng::Sprite* addAnimationSprite(eng::Node* layer, const eng::Vec2& anchor,
                                const eng::Vec2& position, int z) {
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setScale(elements::kRetinaScale);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    layer->addChild(sprite, z);
    return sprite;
}

eng::Animation* frameAnimation(const std::string& format, int count, float delay, int first) {
    const eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    std::vector<eng::SpriteFrame*> frames;
    // `count` must not be negative: the cast would turn it into a huge size and reserve would
    // throw.
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = first; i < first + count; ++i) {
        // With first 1 and count 3 this asks for numbers 1, 2 and 3. The std::string overload has
        // no compile-time check, so `format` must take exactly one int.
        frames.push_back(cache.getSpriteFrameByName(string_format(format, i)));
    }
    return eng::Animation::create(frames, delay);
}

eng::RepeatForever* bob(float distance) {
    // Both moves are relative and cancel out, so the node ends each two-second cycle where it
    // began and does not drift.
    return forever(eng::Sequence::create({eng::MoveBy::create(1.0f, eng::Vec2(0, distance)),
                                          eng::MoveBy::create(1.0f, eng::Vec2(0, -distance))}));
}

eng::FiniteTimeAction* show() {
    // Zero duration lets the change sit as a step inside a sequence without adding time to it.
    return eng::FadeIn::create(0.0f);
}

eng::FiniteTimeAction* hide() {
    return eng::FadeOut::create(0.0f);
}

eng::RepeatForever* forever(eng::IntervalAction* action) {
    return eng::RepeatForever::create(action);
}

void addSheets(const std::vector<std::string>& plists) {
    for (const std::string& plist : plists) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist);
    }
}

void removeSheets(const std::vector<std::string>& plists) {
    for (const std::string& plist : plists) {
        // Expects the names that were given to addSheets.
        eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(plist);
    }
}

void removeUnusedFrames() {
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
}

}  // namespace scenery
