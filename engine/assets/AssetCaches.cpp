/*
 * Empties the shared caches with users ahead of what they use, since animations hold sprite frames
 * and those hold textures.
 */
#include "engine/assets/AssetCaches.h"

#include "engine/assets/AnimationCache.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"

namespace eng {

void clearAssetCaches() {
    AutoreleasePool::current().drain();
    AnimationCache::getInstance().purge();
    // Frames hold their textures, so they go first.
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    FontCache::getInstance().clear();
    AudioEngine::getInstance().releaseSounds();
    // Releases whatever was put in the pool during the clearing, instead of leaving it for a later
    // drain.
    AutoreleasePool::current().drain();
}

} // namespace eng
