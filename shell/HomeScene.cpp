/*
 * Builds the home screen and turns its button presses into requests. init lays out the pictures
 * and makes one button per table row, each bound to a callback of this layer. The level callbacks
 * pass a number to the installed ScreenFlow and leave the scene change to it, while quit goes
 * straight to the director.
 */
#include "shell/HomeScene.h"

#include "play/Sounds.h"
#include "ui/ScreenFlow.h"

namespace {

constexpr float kButtonHeight = 70;
constexpr float kButtonGap = 15;
constexpr float kLogoBelowTop = 260;

// Slot k counts up from the bottom edge: quit is slot 0.
constexpr float slotCentreY(int k) {
    // Below slot k lie k + 1 gaps and k whole buttons, and half a button more reaches its centre:
    // slot 0 is at 15 + 35 = 50, slot 3 at 60 + 245 = 305.
    return (k + 1) * kButtonGap + (k + 0.5f) * kButtonHeight;
}

} // namespace

eng::Scene* HomeScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(HomeScene::create());
    return scene;
}

HomeScene* HomeScene::create() {
    return eng::createAndInit<HomeScene>();
}

// The music belongs here and not in init, which runs while the scene is still being built and may
// not yet be on stage.
void HomeScene::onEnter() {
    eng::Layer::onEnter();
    playMusic(sounds::home);
}

bool HomeScene::init() {
    if (!eng::Layer::init())
        return false;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    eng::Sprite* background = eng::Sprite::create("background.png");
    background->setPosition(w / 2, h / 2);
    addChild(background, 1);

    eng::Sprite* logo = eng::Sprite::create("logo.png");
    logo->setPosition(w / 2, h - kLogoBelowTop);
    addChild(logo, 2);

    struct ButtonRow {
        const char* normal;
        const char* pressed;
        void (HomeScene::*action)(eng::Ref*);
        int slot;
    };
    // The rows run from the top of the column to the bottom, so the slots count down to 0.
    static constexpr ButtonRow kButtons[] = {
        {"level1_70.png", "level1_80.png", &HomeScene::levelOneCallback, 3},
        {"level2_70.png", "level2_80.png", &HomeScene::levelTwoCallback, 2},
        {"level3_70.png", "level3_80.png", &HomeScene::levelThreeCallback, 1},
        {"Quit_70.png", "Quit_80.png", &HomeScene::quitCallback, 0},
    };
    std::vector<eng::ImageButton*> buttons;
    for (const ButtonRow& row : kButtons) {
        eng::ImageButton* button =
            eng::ImageButton::create(row.normal, row.pressed, eng::bindButton(this, row.action));
        button->setPosition(w / 2, slotCentreY(row.slot));
        buttons.push_back(button);
    }
    eng::Menu* menu = eng::Menu::createWithArray(buttons);
    // With the menu at the origin, the button positions above serve as window coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

// Without an installed flow the press does nothing; the same holds for the other two level
// buttons.
void HomeScene::levelOneCallback(eng::Ref*) {
    if (ScreenFlow* flow = ScreenFlow::installed())
        flow->openLevel(1);
}

void HomeScene::levelTwoCallback(eng::Ref*) {
    if (ScreenFlow* flow = ScreenFlow::installed())
        flow->openLevel(2);
}

void HomeScene::levelThreeCallback(eng::Ref*) {
    if (ScreenFlow* flow = ScreenFlow::installed())
        flow->openLevel(3);
}

void HomeScene::quitCallback(eng::Ref*) {
    eng::Director::getInstance()->end();
}
