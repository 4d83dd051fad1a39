// The sound's level over the game: up for about a second after each sound key, on top of the
// scene's own pictures, and never in the scene.
#include "engine/Recording.h"
#include "platform/SoundLevelRenderer.h"
#include "support/EngineFixture.h"

#include <memory>

namespace {

class SoundLevel : public tamtest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto log = std::make_unique<tamtest::QuadLog>();
        quads = log.get();
        level = std::make_unique<platform::SoundLevelRenderer>(std::move(log));
        eng::Director::getInstance()->setRenderer(level.get());
        scene()->addChild(eng::Sprite::create("BL.png"));
    }
    void TearDown() override {
        eng::Director::getInstance()->setRenderer(&renderer);
        eng::AudioEngine::getInstance().setMuted(false);
        eng::AudioEngine::getInstance().setVolume(eng::AudioEngine::kDefaultVolume);
        SceneFixture::TearDown();
    }
    // Quads drawn over the scene's one sprite in the last frame.
    std::size_t overlay() const { return quads->quads.size() - 1; }

    tamtest::QuadLog* quads = nullptr;
    std::unique_ptr<platform::SoundLevelRenderer> level;
};

TEST_F(SoundLevel, ShowsForAboutASecondAfterEachSoundKeyOverTheScene) {
    step(30);
    EXPECT_EQ(overlay(), 0u) << "up before any sound key";
    const std::size_t children = scene()->getChildrenCount();

    key(eng::KeyCode::Minus);
    step();
    const std::size_t shown = overlay();
    EXPECT_GT(shown, 10u) << "a panel, a speaker and ten bars";
    EXPECT_EQ(quads->quads.front().texture->getName(), "BL.png") << "drawn after the scene";
    EXPECT_EQ(scene()->getChildrenCount(), children);

    // Muted: crossed out, and up a second again from this key (whose press and release take
    // two frames).
    key(eng::KeyCode::M);
    step(int(platform::SoundLevelRenderer::kShownFrames) - 2);
    EXPECT_GT(overlay(), shown);
    step();
    EXPECT_EQ(overlay(), 0u);

    key(eng::KeyCode::X); // not a sound key
    step();
    EXPECT_EQ(overlay(), 0u);
}

} // namespace
