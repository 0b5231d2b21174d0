// Sheets read from property lists into named frames; removal by sheet, by name, by use and all
// at once.
#include "engine/platform/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/Variant.h"
#include "engine/platform/Files.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

namespace eng {
namespace {

// Reads sprite-sheet property lists, makes a named frame from each valid rectangle of the sheet's
// texture and owns one reference to it. Two maps carry the state: frames_ tells which sheet a name
// belongs to now, sheets_ which names a sheet supplied when last read. Dropping frames by name or
// by use leaves sheets_ as it is, so isComplete finds the gap and a later add reads the sheet
// again. The instance is made on first use, and again after destroyInstance.
SpriteFrameCache* frameCacheInstance = nullptr;

// The sheet picture: the "texture" entry beside the plist, or the plist's name with ".png".
std::string picturePathFor(const std::string& sheetPath, const VariantMap& sheet) {
    const std::size_t slash = sheetPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : sheetPath.substr(0, slash + 1);
    auto entry = sheet.find("texture");
    if (entry != sheet.end() && !entry->second.asString().empty()) {
        return folder + entry->second.asString();
    }
    // With the folder cut off first, a dot in a folder name is not taken for the extension:
    // "v1.2/menu" gives "v1.2/menu.png", and "ui/menu.plist" gives "ui/menu.png".
    const std::string fileName = sheetPath.substr(folder.size());
    return folder + fileName.substr(0, fileName.rfind('.')) + ".png";
}

// A missing entry gives -1, which addFrame's range test refuses for position and size alike. The
// wide type keeps x + width from overflowing an int.
long long integerEntry(const VariantMap& description, const char* key) {
    auto entry = description.find(key);
    return entry != description.end() ? entry->second.asInt() : -1;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    if (frameCacheInstance == nullptr) {
        frameCacheInstance = new SpriteFrameCache();
    }
    return *frameCacheInstance;
}

void SpriteFrameCache::destroyInstance() {
    delete frameCacheInstance;
    frameCacheInstance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSheet(plist, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    // addSheet takes null as a request to load the sheet's own picture, so a null from the caller
    // has to stop here.
    if (texture == nullptr) {
        log("SpriteFrameCache: no picture given for %s", plist.c_str());
        return;
    }
    addSheet(plist, texture);
}

void SpriteFrameCache::addSheet(const std::string& plist, Texture* texture) {
    const std::string path = Files::instance().fullPathForFilename(plist);
    if (path.empty() || isComplete(path)) {
        return;
    }
    const VariantMap sheet = PropertyList::read(path);
    if (sheet.empty()) {
        return;  // PropertyList said why
    }
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.asMap().empty()) {
        log("SpriteFrameCache: %s lists no frames", path.c_str());
        return;
    }
    if (texture == nullptr) {
        texture = TextureCache::instance().addImage(picturePathFor(path, sheet));
        if (texture == nullptr) {
            return;  // the texture cache said why
        }
    }
    std::vector<std::string>& names = sheets_[path];
    names.clear();
    for (const auto& [name, description] : frames->second.asMap()) {
        if (addFrame(path, name, texture, description)) {
            names.push_back(name);
        }
    }
    // An empty list would count as complete in isComplete, and the sheet would not be read again.
    if (names.empty()) {
        sheets_.erase(path);
    }
}

bool SpriteFrameCache::addFrame(const std::string& sheetPath, const std::string& name,
                                Texture* texture, const Variant& description) {
    const VariantMap& fields = description.asMap();
    const long long x = integerEntry(fields, "x");
    const long long y = integerEntry(fields, "y");
    const long long width = integerEntry(fields, "width");
    const long long height = integerEntry(fields, "height");
    // A rectangle may touch the edge: in a picture 64 pixels wide, x 32 with width 32 passes,
    // while width 33 ends at 65 and is refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > texture->getPixelsWide() ||
        y + height > texture->getPixelsHigh()) {
        log("SpriteFrameCache: frame \"%s\" of %s is not a rectangle inside its picture",
            name.c_str(), sheetPath.c_str());
        return false;
    }
    auto existing = frames_.find(name);
    if (existing != frames_.end() && existing->second.sheet == sheetPath) {
        return true;  // still here from the last time this sheet was read
    }
    SpriteFrame* frame =
        SpriteFrame::create(texture, Rect(static_cast<float>(x), static_cast<float>(y),
                                          static_cast<float>(width), static_cast<float>(height)));
    if (frame == nullptr) {
        return false;
    }
    // This is the cache's own reference, which the removal methods release. If another sheet held
    // the name, its frame is released and the entry changes owner, while the old sheet's list in
    // sheets_ still has the name.
    frame->retain();
    if (existing != frames_.end()) {
        existing->second.frame->release();
        existing->second = Entry{frame, sheetPath};
    } else {
        frames_.emplace(name, Entry{frame, sheetPath});
    }
    return true;
}

// The pointer is borrowed: a caller that keeps it past a removal must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto entry = frames_.find(name);
    if (entry == frames_.end()) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return entry->second.frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(sheetKey(plist));
    if (sheet == sheets_.end()) {
        return;
    }
    for (const std::string& name : sheet->second) {
        auto entry = frames_.find(name);
        // A listed name may since have been removed or taken over by another sheet; such an entry
        // is not this sheet's to release.
        if (entry != frames_.end() && entry->second.sheet == sheet->first) {
            entry->second.frame->release();
            frames_.erase(entry);
        }
    }
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto entry = frames_.find(name);
    if (entry == frames_.end()) {
        return;
    }
    entry->second.frame->release();
    frames_.erase(entry);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto entry = frames_.begin(); entry != frames_.end();) {
        if (entry->second.frame->referenceCount() == 1) {
            entry->second.frame->release();
            entry = frames_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, Entry> frames;
    // The member map is emptied before the first release, so code reached from a release finds an
    // empty cache and no entries with released frames.
    frames.swap(frames_);
    sheets_.clear();
    for (auto& entry : frames) {
        entry.second.frame->release();
    }
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return isComplete(sheetKey(plist));
}

bool SpriteFrameCache::isComplete(const std::string& sheetPath) const {
    auto sheet = sheets_.find(sheetPath);
    if (sheet == sheets_.end()) {
        return false;
    }
    for (const std::string& name : sheet->second) {
        auto entry = frames_.find(name);
        if (entry == frames_.end() || entry->second.sheet != sheetPath) {
            return false;
        }
    }
    return true;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    // A name that is already a key is used as it stands, so a sheet stays reachable by its full
    // path even when its file is gone. Any other name without a file comes back unchanged and
    // matches no sheet.
    if (sheets_.count(plist) != 0 || !Files::instance().isFileExist(plist)) {
        return plist;
    }
    return Files::instance().fullPathForFilename(plist);
}

}  // namespace eng
