// GameSession: one launch of the game inside a host, from the application delegate's
// applicationDidFinishLaunching to a clean teardown.
//
// launch() points the asset folder, gives the view its frame size (the host's drawable size
// in pixels), hands the director its renderer and runs the launch steps. The destructor drops
// the scene, drains the pool and empties every cache before the delegate goes, so that the
// renderer (owned by the host, outliving the session) can be destroyed after it and a next
// session in the same process starts from nothing.
#pragma once

#include "engine/Application.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Renderer;
}

namespace platform {

class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // False when the delegate refused to launch; the session is then torn down already.
    bool launch(const eng::Size& frameSize, const std::string& assetFolder,
                eng::Renderer* renderer);
    eng::Application* application() const { return app_.get(); }

private:
    void tearDown();
    std::unique_ptr<eng::Application> app_;
};

// What a scripted background (true) or foreground (false) does in a host: the session's
// application delegate hears of it, as of a real one.
std::function<void(bool)> applicationHandler(GameSession& session);

} // namespace platform
