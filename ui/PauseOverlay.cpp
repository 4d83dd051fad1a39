/*
 * Builds the pause panel and routes its buttons and the back key to three callbacks. Resume and
 * restart share one order: the HUD's menu first, then the level's own hook, then qiut, which takes
 * the overlay down and restarts the director.
 */
#include "ui/PauseOverlay.h"

#include "ui/HudLayer.h"
#include "ui/LevelControls.h"
#include "ui/ScreenFlow.h"

bool PauseOverlay::init() {
    if (!eng::Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    eng::Sprite* panel = eng::Sprite::create("uibackground.png");
    panel->setPosition(w / 2, h / 2);
    addChild(panel, 1);

    auto* resume = eng::ImageButton::create("resume290.png", "resume320.png",
                                            eng::bindButton(this, &PauseOverlay::resumeCallback));
    resume->setPosition(w / 2, h / 2 + 150);
    auto* restart = eng::ImageButton::create("restart290.png", "restart320.png",
                                             eng::bindButton(this, &PauseOverlay::restartCallback));
    restart->setPosition(w / 2, h / 2);
    auto* home = eng::ImageButton::create("home290.png", "home320.png",
                                          eng::bindButton(this, &PauseOverlay::returnHomeCallback));
    home->setPosition(w / 2, h / 2 - 150);

    eng::Menu* menu = eng::Menu::create({resume, restart, home});
    // With the menu at the origin, button positions count from the screen's corner: at a height of
    // 640, resume sits at 470, restart at 320 and home at 170.
    menu->setPosition(0, 0);
    addChild(menu, 2);
    // The back key resumes, as it would leave a menu on a phone.
    setKeyboardEnabled(true);
    return true;
}

bool PauseOverlay::onKeyPressed(eng::KeyCode key) {
    if (key != eng::KeyCode::Escape)
        return false;
    // The callback ignores its sender, so null will do.
    resumeCallback(nullptr);
    return true;
}

void PauseOverlay::resumeCallback(eng::Ref*) {
    // Without a level the overlay just closes and the director resumes.
    if (level) {
        level->getHud()->giveMenuBack();
        level->resumeLevel();
    }
    qiut();
}

void PauseOverlay::restartCallback(eng::Ref*) {
    if (level) {
        level->getHud()->giveMenuBack();
        level->restartLevel();
    }
    // This comes last because it may free the overlay, and `level` is one of its members.
    qiut();
}

void PauseOverlay::qiut() {
    // The children go first, while the overlay is certain to be still alive.
    removeAllChildrenWithCleanup(true);
    // Leaving the HUD may free the overlay; the director is reached statically.
    removeFromParentAndCleanup(true);
    eng::Director::getInstance()->resume();
}

void PauseOverlay::returnHomeCallback(eng::Ref*) {
    // Resume first so the home screen runs; the overlay goes with the old scene.
    eng::Director* director = eng::Director::getInstance();
    director->resume();
    if (ScreenFlow* flow = ScreenFlow::installed())
        flow->goHome();
}
