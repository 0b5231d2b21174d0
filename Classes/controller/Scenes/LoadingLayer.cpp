// The loading screen: emptying the caches, the backdrop and its animation, and the counting of
// the pictures and sheets as their completions come back.
#include "controller/Scenes/LoadingLayer.h"

#include <utility>

#include "common/manager/core/SoundManager.h"
#include "common/utils/CommonUtils.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

const eng::Rgba kBackdropColour(132, 201, 236, 255);
const float kBackdropScale = 2.0f;
// Both values are negative, so the backdrop lies beneath the animation and both lie beneath
// children added at 0.
const int kBackdropZ = -5;
const int kAnimationZ = -4;
const float kAnimationScale = 0.5f;

const int kAnimationSheetCount = 5;
const char* const kAnimationSheetFormat = "loading/loading_%d.plist";
// The frame names count from 0, so these are loading_0.png to loading_42.png, spread over sheets 0
// to 4.
const int kAnimationFrameCount = 43;
const char* const kAnimationFrameFormat = "loading_%d.png";
const float kSecondsPerFrame = 0.032894738f;

const char* const kLoadingSound = "loading_sound.mp4";

}  // namespace

LoadingLayer::LoadingLayer(const std::vector<std::string>& pictures,
                           const std::vector<std::string>& sheetBases, Callback done)
    : textureFiles(pictures), plistBases(sheetBases), onLoaded(std::move(done)) {
    // The caches are emptied before startAnimation puts its own frames into them; the other way
    // round the animation's frames would be dropped from the cache at once.
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    addBackdrop();
    startAnimation();
    SoundManager::playEffect(kLoadingSound, true);

    // Every picture at once; the sheets one at a time, after the pictures.
    if (textureFiles.empty() && !plistBases.empty()) {
        // Without pictures didLoadTexture is never called back, so the chain of sheets has to be
        // started here. The count is 0 and so is the number of pictures, which selects sheet 0.
        requestSheetPicture();
    }
    for (const std::string& file : textureFiles) {
        eng::TextureCache::instance().addImageAsync(file,
                                                    completion(&LoadingLayer::didLoadTexture));
    }
}

LoadingLayer::~LoadingLayer() {
    // The animation's target outlives the layer while it has actions, and its last step would
    // call back into this layer.
    if (animationSprite != nullptr) {
        animationSprite->stopAllActions();
    }
}

void LoadingLayer::prefetchArt() {
    for (int sheet = 0; sheet < kAnimationSheetCount; ++sheet) {
        eng::SpriteFrameCache::instance().prefetchSheet(
            string_format(kAnimationSheetFormat, sheet));
    }
}

void LoadingLayer::addBackdrop() {
    eng::ColorLayer* backdrop = eng::ColorLayer::create(kBackdropColour);
    backdrop->setScale(kBackdropScale);
    addChild(backdrop, kBackdropZ);
}

void LoadingLayer::startAnimation() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (int sheet = 0; sheet < kAnimationSheetCount; ++sheet) {
        // The sheets have to be in the cache before the loop below asks for their frames by name.
        frames.addSpriteFramesWithFile(string_format(kAnimationSheetFormat, sheet));
    }
    std::vector<eng::SpriteFrame*> cycle;
    for (int frame = 0; frame < kAnimationFrameCount; ++frame) {
        cycle.push_back(frames.getSpriteFrameByName(string_format(kAnimationFrameFormat, frame)));
    }
    eng::Animation* animation = eng::Animation::create(cycle, kSecondsPerFrame);

    const eng::Size& window = eng::Director::instance().getWinSize();
    animationSprite = eng::Sprite::create();
    animationSprite->setScale(kAnimationScale);
    animationSprite->setPosition(window.width / 2, window.height / 2);
    addChild(animationSprite, kAnimationZ);
    // The check sits behind the animation in the sequence, so isLoaded is looked at once per cycle
    // and the picture never stops halfway through one.
    animationSprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::Animate::create(animation),
                               eng::CallFunc::create([this] { onLoadingCycleEnd(); })})));
}

std::function<void(eng::Texture*)> LoadingLayer::completion(
    void (LoadingLayer::*handler)(eng::Texture*)) {
    // A weak reference, because a shared one held by the callback would keep the flag alive after
    // the layer. The flag dies with the layer, and the raw pointer is used only while the flag
    // exists.
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, handler](eng::Texture* texture) {
        if (!alive.expired()) {
            (this->*handler)(texture);
        }
    };
}

// One counter serves both lists: pictures first, then sheets. With 6 pictures and 2 sheets, counts
// 6 and 7 give sheets 0 and 1, and 8 gives 2, meaning done. The subtraction is unsigned, so below
// 6 it would wrap to a huge number.
std::size_t LoadingLayer::currentSheet() const {
    return static_cast<std::size_t>(loadedCount) - textureFiles.size();
}

void LoadingLayer::requestSheetPicture() {
    eng::TextureCache::instance().addImageAsync(plistBases[currentSheet()] + "png",
                                                completion(&LoadingLayer::didLoadPlistTexture));
}

void LoadingLayer::didLoadTexture(eng::Texture*) {
    // Counted without looking at the texture, so a failed picture cannot hold up the screen.
    ++loadedCount;
    if (static_cast<std::size_t>(loadedCount) != textureFiles.size()) {
        return;
    }
    if (!plistBases.empty()) {
        requestSheetPicture();
    } else {
        isLoaded = true;
    }
}

void LoadingLayer::didLoadPlistTexture(eng::Texture* texture) {
    // The count is compared first because currentSheet is meaningless until the pictures are in;
    // the second test keeps the index inside the list.
    if (static_cast<std::size_t>(loadedCount) < textureFiles.size() ||
        currentSheet() >= plistBases.size()) {
        return;  // no sheet is loading
    }
    // Has to come before the increment, which makes currentSheet point at the next sheet.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plistBases[currentSheet()] + "plist",
                                                              texture);
    ++loadedCount;
    if (currentSheet() == plistBases.size()) {
        isLoaded = true;
    } else {
        requestSheetPicture();
    }
}

void LoadingLayer::onLoadingCycleEnd() {
    if (!isLoaded) {
        return;
    }
    // Ends the repetition before the callback runs, so no later cycle can call it a second time.
    animationSprite->stopAllActions();
    SoundManager::stopEffects();
    // A copy: the completion takes the loading scene away, which may end this layer.
    Callback done = onLoaded;
    // Calling an empty std::function would throw, so a layer built without a completion just stops
    // here.
    if (done) {
        done();
    }
}
