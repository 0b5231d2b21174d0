// Sheets read from property lists into named frames; removal by sheet, by name, by use and all
// at once.
#include "engine/resources/SpriteFrameCache.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Variant.h"
#include "engine/platform/Files.h"
#include "engine/platform/PropertyList.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"

namespace eng {
namespace {

// Made on first use; after destroyInstance the next call to instance() starts an empty cache.
SpriteFrameCache* frameCacheInstance = nullptr;

// The sheet picture: the "texture" entry beside the plist, or the plist's name with ".png".
std::string picturePathFor(const std::string& sheetPath, const VariantMap& sheet) {
    // For "ui/menu.plist" the folder is "ui/", with its slash, and the default picture
    // "ui/menu.png". A path without a slash has an empty folder, and a name without a dot simply
    // gets ".png" added.
    const std::size_t slash = sheetPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : sheetPath.substr(0, slash + 1);
    auto entry = sheet.find("texture");
    if (entry != sheet.end() && !entry->second.asString().empty()) {
        return folder + entry->second.asString();
    }
    const std::string fileName = sheetPath.substr(folder.size());
    return folder + fileName.substr(0, fileName.rfind('.')) + ".png";
}

// A missing field becomes -1, which addFrame refuses for every one of the four fields.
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
    // Stopped here because addSheet takes null to mean the sheet's own picture.
    if (texture == nullptr) {
        log("SpriteFrameCache: no picture given for %s", plist.c_str());
        return;
    }
    addSheet(plist, texture);
}

// Both ways of adding a sheet end here. A complete sheet returns before `texture` is looked at, so
// its frames stay on the texture they already have.
void SpriteFrameCache::addSheet(const std::string& plist, Texture* texture) {
    const std::string path = Files::instance().fullPathForFilename(plist);
    if (path.empty() || isComplete(path)) {
        return;
    }
    // Points into parsed_; another call to parse may replace or erase the entry, so it must not be
    // held beyond this call.
    const ParsedSheet* sheet = parse(path, true);
    if (sheet == nullptr) {
        return;  // parse said why
    }
    if (texture == nullptr) {
        texture = TextureCache::instance().addImage(sheet->picturePath);
        if (texture == nullptr) {
            return;  // the texture cache said why
        }
    }
    std::vector<std::string>& names = sheets_[path];
    // The list is built anew on each reading. Frames still in the cache are kept by addFrame and
    // listed again, the missing ones are made, and refused ones stay off the list, so they do not
    // make the sheet look incomplete.
    names.clear();
    for (const FrameRect& rect : sheet->frames) {
        if (addFrame(path, rect, texture)) {
            names.push_back(rect.name);
        }
    }
    // isComplete would take an empty list for a complete sheet, and the sheet could then not be
    // added again.
    if (names.empty()) {
        sheets_.erase(path);
    }
}

void SpriteFrameCache::prefetchSheet(const std::string& plist) {
    const std::string path = Files::instance().findFullPath(plist);
    if (path.empty() || isComplete(path)) {
        return;
    }
    // Reading without a report leaves the result in parsed_, where addSheet finds it as long as
    // the file's stamp is the same.
    if (const ParsedSheet* sheet = parse(path, false)) {
        TextureCache::instance().prefetchImage(sheet->picturePath);
    }
}

const SpriteFrameCache::ParsedSheet* SpriteFrameCache::parse(const std::string& path, bool report) {
    auto known = parsed_.find(path);
    // The stamp is taken from the file on each call, so an edited sheet is read again while an
    // unchanged one costs no parsing.
    if (known != parsed_.end() && known->second.stamp == fileio::stampOf(path)) {
        known->second.lastUse = ++uses_;
        return &known->second;
    }
    ParsedSheet sheet;
    std::string failure;
    if (!readSheet(path, sheet, failure)) {
        if (report) {
            log("%s", failure.c_str());
        }
        // Whatever an earlier version of the file said is forgotten too.
        parsed_.erase(path);
        return nullptr;
    }
    keepParsed(path, std::move(sheet));
    // Still there after the trimming in keepParsed, because the entry just added has the highest
    // lastUse.
    return &parsed_.at(path);
}

// Failures come back as text instead of being logged, which lets parse stay silent for a prefetch.
// The stamp is filled by the same call that reads the text.
bool SpriteFrameCache::readSheet(const std::string& path, ParsedSheet& sheet,
                                 std::string& failure) {
    std::string text;
    if (int error = fileio::readWhole(path, text, &sheet.stamp); error != 0) {
        failure = "PropertyList: cannot read " + path + ": " + std::strerror(error);
        return false;
    }
    VariantMap map;
    std::string reason;
    if (!PropertyList::parse(text, map, &reason)) {
        failure = "PropertyList: " + path + " is not a property list: " + reason;
        return false;
    }
    auto frames = map.find("frames");
    if (frames == map.end() || frames->second.asMap().empty()) {
        failure = "SpriteFrameCache: " + path + " lists no frames";
        return false;
    }
    sheet.picturePath = picturePathFor(path, map);
    for (const auto& [name, description] : frames->second.asMap()) {
        const VariantMap& fields = description.asMap();
        // Rectangles are stored unchecked, since the picture's size is not known until its texture
        // is there; addFrame checks them.
        sheet.frames.push_back({name, integerEntry(fields, "x"), integerEntry(fields, "y"),
                                integerEntry(fields, "width"), integerEntry(fields, "height")});
    }
    return true;
}

void SpriteFrameCache::keepParsed(const std::string& path, ParsedSheet sheet) {
    sheet.lastUse = ++uses_;
    parsed_[path] = std::move(sheet);
    // One sheet is added at a time, so the map is at most one over the limit and dropping the
    // single oldest entry is enough.
    if (parsed_.size() <= kParsedSheetLimit) {
        return;
    }
    auto oldest = parsed_.begin();
    for (auto entry = parsed_.begin(); entry != parsed_.end(); ++entry) {
        if (entry->second.lastUse < oldest->second.lastUse) {
            oldest = entry;
        }
    }
    parsed_.erase(oldest);
}

bool SpriteFrameCache::addFrame(const std::string& sheetPath, const FrameRect& rect,
                                Texture* texture) {
    // Touching the edge is allowed: in a picture 256 pixels wide, x 200 with width 56 fits and
    // width 57 is refused.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > texture->getPixelsWide() ||
        rect.y + rect.height > texture->getPixelsHigh()) {
        log("SpriteFrameCache: frame \"%s\" of %s is not a rectangle inside its picture",
            rect.name.c_str(), sheetPath.c_str());
        return false;
    }
    auto existing = frames_.find(rect.name);
    // Keeping the existing object means sprites that show it and the cache go on sharing one
    // frame.
    if (existing != frames_.end() && existing->second.sheet == sheetPath) {
        return true;  // still here from the last time this sheet was read
    }
    SpriteFrame* frame = SpriteFrame::create(
        texture, Rect(static_cast<float>(rect.x), static_cast<float>(rect.y),
                      static_cast<float>(rect.width), static_cast<float>(rect.height)));
    if (frame == nullptr) {
        return false;
    }
    // The new frame is only autoreleased, so the cache takes its own reference to keep it.
    frame->retain();
    if (existing != frames_.end()) {
        existing->second.frame->release();
        // Ownership of the name moves to this sheet. If sheets A and B both have "hero" and B came
        // last, removing A leaves "hero" alone, and A no longer counts as complete.
        existing->second = Entry{frame, sheetPath};
    } else {
        frames_.emplace(rect.name, Entry{frame, sheetPath});
    }
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto entry = frames_.find(name);
    if (entry == frames_.end()) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // Returned without a reference for the caller, who must retain it to use it after the cache
    // drops it.
    return entry->second.frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(sheetKey(plist));
    if (sheet == sheets_.end()) {
        return;
    }
    for (const std::string& name : sheet->second) {
        auto entry = frames_.find(name);
        // The list may name frames that are gone or that another sheet has replaced since; only
        // those still owned by this sheet are dropped.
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
    // The sheet's name list is left as it is, so isComplete now fails for that sheet and adding it
    // again brings the frame back.
    entry->second.frame->release();
    frames_.erase(entry);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto entry = frames_.begin(); entry != frames_.end();) {
        // A count of 1 is the cache's own reference. As with removal by name, the sheet lists keep
        // the names that go.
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
    // Emptied before the first release, so code reached from a frame's destructor already sees a
    // cache without frames. parsed_ is kept, which saves parsing when a sheet returns.
    frames.swap(frames_);
    sheets_.clear();
    for (auto& entry : frames) {
        entry.second.frame->release();
    }
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return isComplete(sheetKey(plist));
}

// Each listed name must be present and still owned by this sheet; a frame of the same name from
// another sheet does not count.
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
    // A full path that is already a key is accepted without a file lookup, so the sheet can still
    // be removed when its file is gone. A name that cannot be resolved comes back unchanged and
    // then matches no sheet.
    if (sheets_.count(plist) != 0) {
        return plist;
    }
    const std::string path = Files::instance().findFullPath(plist);
    return path.empty() ? plist : path;
}

}  // namespace eng
