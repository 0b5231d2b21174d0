// The process-wide cache of named sprite frames, filled from sprite sheets.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

class SpriteFrame;
class Texture;
class Variant;

// A sheet is an XML property list whose root dictionary holds
//   "frames":  frame name -> {"x", "y", "width", "height"}, integers, in pixels of the sheet
//              picture from its top-left corner (no rotation, no trimming);
//   "texture": the sheet picture's file name relative to the plist's folder (optional; by
//              default the plist's own name with ".png" in place of its extension).
// Sheets are kept by the plist's full path (Files::fullPathForFilename), frames by name; the
// cache holds one reference to each frame, and each frame holds its texture. When two sheets
// name the same frame, the one added last wins. Main thread only.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();
    // Drops the cache and its references (frames still used elsewhere live on).
    static void destroyInstance();

    // Adds the sheet's frames, loading its picture through the texture cache. A sheet whose
    // frames are all still here is not read again; one that lost some is read again and gets
    // the missing ones back. A missing or malformed sheet, or a picture that cannot be had, adds
    // nothing and logs one line; a frame entry that is not a rectangle inside the picture is
    // skipped with one line.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same with the sheet's frames on `texture` (the plist's "texture" entry is ignored);
    // a null texture adds nothing and logs one line.
    void addSpriteFramesWithFile(const std::string& plist, Texture* texture);

    // The frame called `name`, or null with one log line.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Drops the frames this sheet added and that no later sheet replaced; an unknown sheet is
    // ignored.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frame called `name`; an unknown name is ignored.
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame that only the cache holds (a frame made this frame is also held by the
    // autorelease pool until the frame ends).
    void removeUnusedSpriteFrames();
    // Drops every frame.
    void removeSpriteFrames();

    // Whether every frame of the sheet is in the cache, as it added them.
    bool isSheetLoaded(const std::string& plist) const;
    // Frames in the cache; for diagnostics.
    std::size_t getFrameCount() const { return frames_.size(); }

  private:
    struct Entry {
        SpriteFrame* frame;  // retained
        std::string sheet;   // full path of the plist that added it
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    // `texture` null: the sheet's own picture.
    void addSheet(const std::string& plist, Texture* texture);
    bool isComplete(const std::string& sheetPath) const;
    // False (with one log line) when `description` is not a rectangle inside the picture.
    bool addFrame(const std::string& sheetPath, const std::string& name, Texture* texture,
                  const Variant& description);
    // The full path a plist name was loaded under, or "" for a sheet never added.
    std::string sheetKey(const std::string& plist) const;

    std::map<std::string, Entry> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // full path -> its frame names
};

}  // namespace eng
