#include "shell/AppDelegate.h"

#include "play/Sounds.h"
#include "shell/GameFlow.h"
#include "shell/HomeScene.h"
#include "ui/HudLayer.h"
#include "ui/LevelControls.h"

namespace {

constexpr eng::Size kDesign{540.0f, 960.0f};
// Phones from 9:21 to 3:4 are filled edge to edge. A landscape screen (a desktop's fullscreen)
// would leave a strip too low for the HUD and the hero, so it gets the 9:16 picture the art was
// drawn for; a frame narrower than 9:21 gets 9:21. Both are letterboxed.
constexpr eng::FitBand kFitBand{9.0f / 21.0f, 3.0f / 4.0f, 9.0f / 16.0f};

} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::Application::setGLContextAttrs(attrs);
}

eng::LaunchFit designResolutionFor(const eng::Size& frameSize) {
    return eng::fitToFrame(frameSize, kDesign, kFitBand);
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::View* glview = director->getOpenGLView();
    if (!glview) {
        glview = eng::View::create("My Game");
        director->setOpenGLView(glview);
    }
    director->setAnimationInterval(1.0 / 60);
    eng::ImageButton::setDefaultPressSound(&sounds::button);
    eng::AudioEngine::getInstance().preload(sounds::kAllCues);

    const eng::LaunchFit fit = designResolutionFor(glview->getFrameSize());
    glview->setDesignResolutionSize(fit.design.width, fit.design.height, fit.policy);

    gameflow::install();
    director->runWithScene(HomeScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // A player coming back finds the level paused, as if they had pressed pause as they left;
    // the HUD knows when it could have been pressed (not over an overlay, dialogue or notebook).
    eng::Director* director = eng::Director::getInstance();
    const eng::Scene* scene = director->getRunningScene();
    if (scene && !scene->getChildren().empty())
        if (auto* level = dynamic_cast<LevelControls*>(scene->getChildren()[0]))
            if (HudLayer* hud = level->getHud())
                hud->pauseIfPlaying();
    director->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
}
