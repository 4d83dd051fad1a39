// SpriteFrameCache: frames by name, loaded from property-list sprite sheets ("levelone.plist"
// with its texture named in the plist's metadata).
//
// The sheet format is an XML property list: a `frames` dictionary of frame name to a
// dictionary with `frame` ("{{x,y},{w,h}}"), optional `offset` ("{x,y}"), `sourceSize`
// ("{w,h}"), `rotated` (only false is supported: a rotated frame is reported and skipped),
// and a `metadata` dictionary whose `textureFileName` names the texture beside the plist (the
// other usual key sets are read too: see SpriteSheet.h). A sheet that is missing or not a
// sheet is reported once and adds nothing; a broken frame, or one outside its texture, is
// reported and skipped while the others load; when the texture cannot be loaded the frames go
// in showing the placeholder at their original size. A frame loaded again under the same
// name replaces the old one. A frame asked for but not present is reported once and answered
// with a placeholder frame.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"

#include <map>
#include <string>

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Returns false (after one stderr line) when the sheet or its texture cannot be used.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // Parses a sheet's bytes; the texture is loaded through the TextureCache.
    bool addSpriteFramesWithData(const std::string& plistName, const std::string& xml);
    // Null when absent (and reported once); see getSpriteFrameOrPlaceholder.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    SpriteFrame* getSpriteFrameOrPlaceholder(const std::string& name);
    // Drops every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getFrameCount() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace eng
