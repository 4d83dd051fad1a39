#include "shell/AppDelegate.h"

#include "play/Sounds.h"
#include "shell/GameFlow.h"
#include "shell/HomeScene.h"

namespace {

constexpr float kDesignWidth = 540.0f;
constexpr float kDesignHeight = 960.0f;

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

eng::Size designResolutionFor(const eng::Size& frameSize) {
    const float wr = frameSize.width / kDesignWidth;
    const float hr = frameSize.height / kDesignHeight;
    if (wr > hr)
        return {kDesignWidth, kDesignHeight * hr / wr};
    return {kDesignWidth * wr / hr, kDesignHeight};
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

    const eng::Size design = designResolutionFor(glview->getFrameSize());
    glview->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::NoBorder);

    gameflow::install();
    director->runWithScene(HomeScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
}
