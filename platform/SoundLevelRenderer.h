// SoundLevelRenderer: the window's renderer with the sound's level drawn over the game for a
// second after each sound key (M, Minus, Equals, or a pad's Back and shoulder buttons): a
// speaker and ten bars, the lit ones the volume, crossed out when muted. The host draws it
// after the scene, so the node tree, the dumps and the headless pictures know nothing of it.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>

namespace platform {

class SoundLevelRenderer final : public eng::Renderer {
public:
    // Steps the level stays up after the last sound key: about a second.
    static constexpr std::uint64_t kShownFrames = 66;

    explicit SoundLevelRenderer(std::unique_ptr<eng::Renderer> window);

    void beginFrame(const eng::View& view) override;
    void drawQuad(eng::Texture2D* texture, const eng::Rect& source, const eng::Rect& destination,
                  eng::Color3B tint, std::uint8_t alpha) override {
        window_->drawQuad(texture, source, destination, tint, alpha);
    }
    // Draws the level over the scene while it is up, then ends the window's frame.
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override { return window_->saveScreenshot(path); }
    std::size_t lastFrameQuads() const override { return window_->lastFrameQuads(); }
    bool needsGeometry() const override { return window_->needsGeometry(); }

private:
    void fill(const eng::Rect& rect, eng::Color3B colour, std::uint8_t alpha);
    void drawLevel(bool muted, int volume);

    std::unique_ptr<eng::Renderer> window_;
    eng::RefPtr<eng::Texture2D> white_; // let go before the renderer holding its copy
    const eng::View* view_ = nullptr;
    std::uint64_t keysSeen_ = 0;   // AudioEngine's sound key count when last looked at
    std::uint64_t shownUntil_ = 0; // the director's frame the level goes away at
};

} // namespace platform
