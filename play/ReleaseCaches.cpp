/*
 * Frees animations, then frames, then textures, since each cache can keep the next one's entries
 * in use.
 */
#include "play/ReleaseCaches.h"

#include "engine/Engine.h"

void releaseCaches() {
    eng::AnimationCache::getInstance().purge();
    eng::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    eng::TextureCache::getInstance().removeUnusedTextures();
}
