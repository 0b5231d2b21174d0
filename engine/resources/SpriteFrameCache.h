// The process-wide cache of named sprite frames, filled from sprite sheets.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/FileIo.h"

namespace eng {

class SpriteFrame;
class Texture;

// A sheet is an XML property list whose root dictionary holds
//   "frames":  frame name -> {"x", "y", "width", "height"}, integers, in pixels of the sheet
//              picture from its top-left corner (no rotation, no trimming);
//   "texture": the sheet picture's file name relative to the plist's folder (optional; by
//              default the plist's own name with ".png" in place of its extension).
// Sheets are kept by the plist's full path (Files::fullPathForFilename), frames by name; the
// cache holds one reference to each frame, and each frame holds its texture. When two sheets
// name the same frame, the one added last wins. Main thread only.
//
// Out of sight, the cache also keeps what the last few sheets read said (as long as their files
// stay as they were), so that a sheet added again after its frames went is not parsed again.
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

    // Reads the sheet and starts decoding its picture on the loading thread, so that adding it
    // later finds both ready (see TextureCache::prefetchImage); adds no frame. Nothing for a
    // sheet whose frames are all here; logs nothing (adding the sheet reports what is wrong).
    void prefetchSheet(const std::string& plist);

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
    // Sheets whose reading is kept; for diagnostics.
    std::size_t getParsedSheetCount() const { return parsed_.size(); }
    static constexpr std::size_t kParsedSheetLimit = 64;

  private:
    struct Entry {
        SpriteFrame* frame;  // retained
        std::string sheet;   // full path of the plist that added it
    };
    // One frame entry as the sheet gives it; -1 for a field that is missing or not a number.
    struct FrameRect {
        std::string name;
        long long x, y, width, height;
    };
    // What a sheet's file said.
    struct ParsedSheet {
        fileio::FileStamp stamp;
        std::string picturePath;
        std::vector<FrameRect> frames;
        unsigned long lastUse = 0;
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    // `texture` null: the sheet's own picture.
    void addSheet(const std::string& plist, Texture* texture);
    bool isComplete(const std::string& sheetPath) const;
    // False (with one log line) when `rect` is not a rectangle inside the picture.
    bool addFrame(const std::string& sheetPath, const FrameRect& rect, Texture* texture);
    // The full path a plist name was loaded under, or "" for a sheet never added.
    std::string sheetKey(const std::string& plist) const;
    // The sheet at `path` as its file is now, read again when it changed; null when it cannot be
    // read or lists no frames (with one log line when `report`).
    const ParsedSheet* parse(const std::string& path, bool report);
    // Reads the file; false with the reason for the log.
    static bool readSheet(const std::string& path, ParsedSheet& sheet, std::string& failure);
    void keepParsed(const std::string& path, ParsedSheet sheet);

    std::map<std::string, Entry> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // full path -> its frame names
    std::map<std::string, ParsedSheet> parsed_;               // full path -> its reading
    unsigned long uses_ = 0;
};

}  // namespace eng
