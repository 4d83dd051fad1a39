/*
 * Runs one game at a time on the director, file system and asset caches that the whole process
 * shares. launch clears the previous session before it sets up the next, and tearDown undoes a
 * session both on a refused launch and in the destructor.
 */
#include "platform/GameSession.h"

#include "engine/Engine.h"
#include "engine/assets/AssetCaches.h"
#include "engine/assets/FileSystem.h"
#include "shell/AppDelegate.h"

namespace platform {

GameSession::~GameSession() {
    tearDown();
}

bool GameSession::launch(const eng::Size& frameSize, const std::string& assetFolder,
                         eng::Renderer* renderer) {
    tearDown();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setRenderer(renderer);
    eng::FileSystem::getInstance().setAssetRoot(assetFolder);
    eng::View::setDefaultFrameSize(frameSize);
    // The renderer, asset root and frame size are set by now, so the delegate's launch steps can
    // rely on them.
    app_ = std::make_unique<AppDelegate>();
    app_->initGLContextAttrs();
    if (!app_->applicationDidFinishLaunching()) {
        tearDown();
        return false;
    }
    return true;
}

void GameSession::tearDown() {
    if (!app_)
        return;
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::clearAssetCaches();
    director->setRenderer(nullptr);
    eng::WallClock::fix(std::nullopt);
    // The delegate goes last, and a null app_ makes a second tearDown return at once.
    app_.reset();
}

std::function<void(bool)> applicationHandler(GameSession& session) {
    // The session is held by reference and must outlive the handler. Its delegate is looked up on
    // each call, so a relaunch is followed and a session without one is skipped.
    return [&session](bool background) {
        if (eng::Application* app = session.application())
            background ? app->applicationDidEnterBackground()
                       : app->applicationWillEnterForeground();
    };
}

} // namespace platform
