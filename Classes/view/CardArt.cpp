// Lookups of card art that remember their misses.
#include "view/CardArt.h"

#include <set>

#include "engine/base/Rect.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace card_art {

namespace {

// Names of pictures and frames found missing, files and frames kept apart since a frame may
// share its name with a file.
std::set<std::string>& missingPictures() {
    static std::set<std::string> names;
    return names;
}

std::set<std::string>& missingFrames() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

eng::Texture* picture(const std::string& file) {
    if (missingPictures().count(file) != 0) {
        return nullptr;
    }
    eng::Texture* texture = eng::TextureCache::instance().addImage(file);
    if (texture == nullptr) {
        missingPictures().insert(file);
    }
    return texture;
}

eng::SpriteFrame* frame(const std::string& name) {
    if (missingFrames().count(name) != 0) {
        return nullptr;
    }
    eng::SpriteFrame* found = eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (found == nullptr) {
        missingFrames().insert(name);
    }
    return found;
}

void forgetMissing() {
    missingPictures().clear();
    missingFrames().clear();
}

bool show(eng::Sprite& sprite, const std::string& file, const eng::Size& fallbackSize) {
    eng::Texture* texture = picture(file);
    sprite.setTexture(texture);
    eng::Size size = texture != nullptr ? texture->getContentSize() : fallbackSize;
    sprite.setTextureRect(eng::Rect(eng::Vec2(), size));
    return texture != nullptr;
}

}  // namespace card_art
