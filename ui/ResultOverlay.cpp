#include "ui/ResultOverlay.h"

#include "play/Sounds.h"
#include "ui/HudLayer.h"
#include "ui/LevelControls.h"
#include "ui/ScreenFlow.h"

bool ResultOverlay::initWithLook(const Look& look, eng::ButtonCallback firstAction) {
    if (!eng::Layer::init())
        return false;
    jingle = look.jingle;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    eng::Label* title =
        eng::Label::createWithTTF(look.title, "fangzheng.ttf", 90, eng::Size(),
                                  eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    title->setColor(eng::Color3B::black());
    title->setPosition(w / 2, h / 2 + 170);
    addChild(title, 2);

    eng::Sprite* panel = eng::Sprite::create("uibackground.png");
    panel->setPosition(w / 2, h / 2);
    addChild(panel, 1);

    auto* first =
        eng::ImageButton::create(look.firstNormal, look.firstPressed, std::move(firstAction));
    first->setPosition(w / 2, h / 2);
    auto* home = eng::ImageButton::create(
        "home290.png", look.homePressed, eng::bindButton(this, &ResultOverlay::returnHomeCallback));
    home->setPosition(w / 2, h / 2 - 150);

    eng::Menu* menu = eng::Menu::create({first, home});
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

void ResultOverlay::onEnter() {
    eng::Layer::onEnter();
    if (jingle)
        playSound(*jingle);
}

void ResultOverlay::close() {
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void ResultOverlay::returnHomeCallback(eng::Ref*) {
    close(); // nothing of the overlay is touched after this
    if (ScreenFlow* flow = ScreenFlow::installed())
        flow->goHome();
}

bool DefeatOverlay::init() {
    // The pressed home picture of the defeat overlay is its own, "home302.png".
    return initWithLook(
        {"YOU FAIL!", "restart290.png", "restart320.png", "home302.png", &sounds::defeat},
        eng::bindButton(this, &DefeatOverlay::restartCallback));
}

void DefeatOverlay::restartCallback(eng::Ref*) {
    // A restart may take the overlay with it; hold it until the call is over.
    eng::RefPtr<DefeatOverlay> keep(this);
    if (level) {
        level->getHud()->giveMenuBack();
        level->restartAfterDefeat();
    }
    // The restart may have taken the overlay off the stage with the old run; else it closes.
    if (isRunning())
        close();
}

bool VictoryOverlay::init() {
    // The next button shows the same picture pressed or not.
    return initWithLook({"YOU WIN!", "next290.png", "next290.png", "home320.png", &sounds::victory},
                        eng::bindButton(this, &VictoryOverlay::nextCallback));
}

void VictoryOverlay::nextCallback(eng::Ref*) {
    // Held so the next level can still be asked for once the overlay has left its parent.
    eng::RefPtr<VictoryOverlay> keep(this);
    close();
    if (ScreenFlow* flow = ScreenFlow::installed())
        flow->goToNextLevel(levelNumber());
}
