#include "platform/SoundLevelRenderer.h"

#include "engine/Director.h"
#include "engine/View.h"
#include "engine/audio/AudioEngine.h"

#include <utility>

namespace platform {
namespace {

// In design points, from the picture's top left corner (free on every screen; the HUDs' buttons
// are on the right): a panel holding the speaker and the
// bars, which grow from kBarLow to kBarLow + 9 * kBarStep.
constexpr float kMargin = 14, kPadding = 10, kPanelHeight = 48;
constexpr float kSpeaker = 28; // the speaker's width, its cone included
constexpr float kBarWidth = 8, kBarGap = 4, kBarLow = 6, kBarStep = 2.4f;
constexpr eng::Color3B kPanel{20, 24, 36}, kLit{255, 255, 255}, kDim{110, 116, 130},
    kCross{236, 64, 56};

} // namespace

SoundLevelRenderer::SoundLevelRenderer(std::unique_ptr<eng::Renderer> window)
    : window_(std::move(window)), white_(eng::Texture2D::createWhite("sound level")),
      keysSeen_(eng::AudioEngine::getInstance().getSoundKeyCount()) {}

void SoundLevelRenderer::beginFrame(const eng::View& view) {
    view_ = &view;
    window_->beginFrame(view);
}

void SoundLevelRenderer::endFrame() {
    const eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    const std::uint64_t frame = eng::Director::getInstance()->currentFrame();
    if (audio.getSoundKeyCount() != keysSeen_) {
        keysSeen_ = audio.getSoundKeyCount();
        shownUntil_ = frame + kShownFrames;
    }
    if (frame < shownUntil_ && view_ && needsGeometry())
        drawLevel(audio.isMuted(), audio.getVolume());
    window_->endFrame();
}

void SoundLevelRenderer::fill(const eng::Rect& rect, eng::Color3B colour, std::uint8_t alpha) {
    window_->drawQuad(white_.get(), eng::Rect(0, 0, 1, 1), rect, colour, alpha);
}

void SoundLevelRenderer::drawLevel(bool muted, int volume) {
    constexpr int kSteps = eng::AudioEngine::kMaxVolume;
    const eng::Size design = view_->getDesignResolutionSize();
    const float width = 2 * kPadding + kSpeaker + kSteps * (kBarWidth + kBarGap) - kBarGap;
    const float left = kMargin, bottom = design.height - kMargin - kPanelHeight;
    fill({left, bottom, width, kPanelHeight}, kPanel, 200);

    // The speaker: a box and a cone widening to the right, in three steps.
    const float x = left + kPadding, middle = bottom + kPanelHeight / 2;
    const eng::Color3B speaker = muted ? kDim : kLit;
    fill({x, middle - 5, 8, 10}, speaker, 255);
    for (int i = 0; i < 3; ++i)
        fill({x + 8 + 5.0f * float(i), middle - 7 - 4.0f * float(i), 5, 14 + 8.0f * float(i)},
             speaker, 255);

    // The bars, from the panel's foot: as many lit as the volume.
    const float barsLeft = x + kSpeaker, foot = bottom + kPadding;
    for (int i = 0; i < kSteps; ++i) {
        const bool lit = !muted && i < volume;
        fill({barsLeft + float(i) * (kBarWidth + kBarGap), foot, kBarWidth,
              kBarLow + kBarStep * float(i + 1)},
             lit ? kLit : kDim, 255);
    }

    // Muted: a red cross over the speaker, drawn in small squares along its diagonals.
    if (muted) {
        constexpr int kDots = 15;
        constexpr float kDot = 4, kSpan = 30;
        const float crossLeft = x - 2, crossBottom = middle - kSpan / 2;
        for (int i = 0; i < kDots; ++i) {
            const float along = kSpan * float(i) / float(kDots - 1) - kDot / 2;
            fill({crossLeft + along, crossBottom + along, kDot, kDot}, kCross, 255);
            fill({crossLeft + along, crossBottom + kSpan - kDot - along, kDot, kDot}, kCross, 255);
        }
    }
}

} // namespace platform
