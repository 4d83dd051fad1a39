/*
 * Checks that releaseCaches() empties the animation cache but keeps the sprite frames and textures
 * that live sprites still use.
 */
#include "play/ReleaseCaches.h"
#include "support/EngineFixture.h"

#include "engine/core/AutoreleasePool.h"

namespace {

using tamtest::EngineFixture;

class ReleaseCachesTest : public EngineFixture {};

TEST_F(ReleaseCachesTest, DropsOnlyWhatNothingUses) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("levelone.plist"));
    eng::Scene* s = eng::Scene::create();
    s->addChild(eng::Sprite::createWithSpriteFrameName("hero1.png"));
    s->addChild(eng::Sprite::create("logo.png"));
    runScene(s);
    eng::Sprite::create("background.png"); // used by nothing once the pool drains
    eng::AnimationCache::getInstance().addAnimation(eng::Animation::create(), "boom");
    // The pool still owns the loose background sprite; without this drain that sprite would keep
    // its texture in use and the last check would fail.
    eng::AutoreleasePool::current().drain();

    releaseCaches();

    EXPECT_EQ(eng::AnimationCache::getInstance().count(), 0u);
    // Of the whole sheet only the frame shown by the scene's sprite stays, and it keeps
    // levelone.png alive.
    EXPECT_EQ(frames.getFrameCount(), 1u);
    EXPECT_NE(frames.getSpriteFrameByName("hero1.png"), nullptr);
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    EXPECT_NE(textures.getTextureForKey("logo.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey("levelone.png"), nullptr);
    EXPECT_EQ(textures.getTextureForKey("background.png"), nullptr);
}

} // namespace
