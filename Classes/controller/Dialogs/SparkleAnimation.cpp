// The sparkle frame animation over the "sparklingstars" sheet.
#include "controller/Dialogs/SparkleAnimation.h"

#include <vector>

#include "common/utils/CommonUtils.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace dialogs {

// Plays the numbered frames of one sprite sheet on a sprite that removes itself at the end, and
// frees the sheet on request. Loading happens each time sparkles are made, so a caller may unload
// the sheet and make new ones later.
const char* const kSparkleSheet = "sparklingstars.plist";

namespace {

const char* const kFrameFormat = "sparklingstars_%d.png";
const int kFrameCount = 91;
const float kFrameDelay = 3.0f / kFrameCount;  // one pass lasts 3 s

void runSparkleAnimation(eng::Sprite* sprite, unsigned passes) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // The sheet must be in the cache before the loop looks its frames up by name.
    cache.addSpriteFramesWithFile(kSparkleSheet);
    std::vector<eng::SpriteFrame*> frames;
    // File names count from 1, hence the inclusive upper bound of 91.
    for (int i = 1; i <= kFrameCount; ++i)
        frames.push_back(cache.getSpriteFrameByName(string_format(kFrameFormat, i)));
    // The animation leaves out the frames that are missing (null).
    eng::Animation* animation = eng::Animation::create(frames, kFrameDelay, 1);
    // The removal waits for the last pass: with 2 passes and no frame missing the sprite goes
    // after 6 s.
    sprite->runAction(eng::Sequence::create({
        eng::Repeat::create(eng::Animate::create(animation), passes),
        eng::CallFunc::create([sprite] { sprite->removeFromParentAndCleanup(true); }),
    }));
}

}  // namespace

eng::Sprite* makeSparkles(eng::Vec2 position, unsigned passes) {
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setPosition(position);
    runSparkleAnimation(sprite, passes);
    return sprite;
}

void unloadSparkleSheet() {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    cache.removeSpriteFramesFromFile(kSparkleSheet);
    cache.removeUnusedSpriteFrames();
}

}  // namespace dialogs
