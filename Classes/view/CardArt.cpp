// Lookups of card art that remember their misses.
#include "view/CardArt.h"

#include <set>

#include "engine/base/Rect.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace card_art {

namespace {

// Names of pictures and frames found missing, files and frames kept apart since a frame may
// share its name with a file.
std::set<std::string> missingPictures;
std::set<std::string> missingFrames;

// `lookUp(name)` unless the name is known to be missing; a miss is remembered.
template <class Found, class LookUp>
Found* lookUpOnce(std::set<std::string>& missing, const std::string& name, LookUp lookUp) {
    if (missing.count(name) != 0) {
        return nullptr;
    }
    Found* found = lookUp(name);
    if (found == nullptr) {
        missing.insert(name);
    }
    return found;
}

}  // namespace

eng::Texture* picture(const std::string& file) {
    return lookUpOnce<eng::Texture>(missingPictures, file, [](const std::string& name) {
        return eng::TextureCache::instance().addImage(name);
    });
}

eng::SpriteFrame* frame(const std::string& name) {
    return lookUpOnce<eng::SpriteFrame>(missingFrames, name, [](const std::string& frameName) {
        return eng::SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    });
}

void forgetMissing() {
    missingPictures.clear();
    missingFrames.clear();
}

bool show(eng::Sprite& sprite, const std::string& file, const eng::Size& fallbackSize) {
    eng::Texture* texture = picture(file);
    sprite.setTexture(texture);
    eng::Size size = texture != nullptr ? texture->getContentSize() : fallbackSize;
    sprite.setTextureRect(eng::Rect(eng::Vec2(), size));
    return texture != nullptr;
}

}  // namespace card_art
