#include "ui/HudLayer.h"

#include "play/Sounds.h"
#include "story/PemNote.h"
#include "ui/LevelControls.h"

namespace {

constexpr int kIqIcons = 5;
constexpr int kIqZ = 1;

} // namespace

bool HudLayer::init() {
    if (!eng::Layer::init())
        return false;
    registerInstance();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    auto* pause = eng::ImageButton::create("pause2.png", "pause1.png",
                                           eng::bindButton(this, &HudLayer::pauseCallback));
    pause->setPosition(w - 60, h - 60);
    auto* note = eng::ImageButton::create("pemnote2.png", "pemnote1.png",
                                          eng::bindButton(this, &HudLayer::pemNoteCallback));
    note->setPosition(w - 60, h - 120);
    auto* whistle = eng::ImageButton::create("callrok2.png", "callrok1.png",
                                             eng::bindButton(this, &HudLayer::callRokCallback));
    whistle->setPosition(60, h / 6);
    // The notebook sounds as it opens, the whistle as Rok father is called.
    note->setPressSound(nullptr);
    whistle->setPressSound(nullptr);

    callRokCount = startingCallRokCount();
    setCallRokShow();

    eng::Menu* menu = eng::Menu::create({pause, note, whistle});
    menu->setPosition(0, 0);
    // Its buttons have keys of their own; the arrows drag the hero in a level.
    menu->setFocusable(false);
    addChild(menu, 0, kMenuTag);

    for (int k = 1; k <= kIqIcons; ++k) {
        eng::Sprite* iq = eng::Sprite::create("iq.png");
        iq->setPosition(w - 30 - 53 * (k - 1), 30);
        addChild(iq, kIqZ, k);
    }

    // The desktop's Escape is the phone's back key.
    setKeyboardEnabled(true);
    return true;
}

eng::Menu* HudLayer::getMenu() const {
    return dynamic_cast<eng::Menu*>(getChildByTag(kMenuTag));
}

void HudLayer::giveMenuBack() {
    if (eng::Menu* menu = getMenu()) {
        menu->setVisible(true);
        menu->setEnabled(true);
    }
}

void HudLayer::setHeroBlood(int blood) {
    for (int k = 1; k <= kIqIcons; ++k)
        if (eng::Node* icon = getChildByTag(k))
            icon->setVisible(k <= blood);
}

void HudLayer::addCallRokCount() {
    ++callRokCount;
    rebuildCallRokShow();
}

void HudLayer::setCallRokCount(int count) {
    callRokCount = count;
    rebuildCallRokShow();
}

void HudLayer::setCallRokShow() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Label* label =
        eng::Label::createWithTTF(eng::format("X%d", callRokCount), "HKYuanMini.ttf", 30,
                                  eng::Size(), eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    label->setColor(eng::Color3B::black());
    label->setPosition(60, win.height / 6 + 40);
    addChild(label, 0, kCallCountTag);
}

void HudLayer::rebuildCallRokShow() {
    // The label is replaced, never edited.
    removeChildByTag(kCallCountTag, true);
    setCallRokShow();
}

void HudLayer::showResult(eng::Node* overlay, int zOrder) {
    if (eng::Menu* menu = getMenu())
        menu->setEnabled(false);
    addChild(overlay, zOrder);
}

void HudLayer::pauseCallback(eng::Ref*) {
    if (eng::Menu* menu = getMenu())
        menu->setEnabled(false);
    if (level)
        level->pauseLevel();
    addChild(createPauseOverlay());
    eng::Director::getInstance()->pause();
}

void HudLayer::pemNoteCallback(eng::Ref*) {
    openNotebook();
}

void HudLayer::openNotebook() {
    if (level)
        level->openNotebook();
}

void HudLayer::showNotebook(PemNote* note, int zOrder) {
    note->update();
    addChild(note, zOrder);
    // The notebook's close button resumes the director. The HUD's menu stays enabled, but
    // the open notebook takes every touch and key, so nothing here reacts under it.
    eng::Director::getInstance()->pause();
}

void HudLayer::callRokCallback(eng::Ref*) {
    if (callRokCount <= 0) {
        playSound(sounds::button); // no call left: only the button's click
        return;
    }
    playSound(sounds::whistle);
    if (level)
        level->callRok();
    --callRokCount;
    rebuildCallRokShow();
}

bool HudLayer::coveredBySwallowingLayer() const {
    eng::Node* parent = getParent();
    if (!parent)
        return false;
    bool above = false;
    for (eng::Node* sibling : parent->getChildren()) {
        if (sibling == this) {
            above = true;
            continue;
        }
        auto* layer = above ? dynamic_cast<eng::Layer*>(sibling) : nullptr;
        if (layer && layer->isVisible() && !layer->isPaused() && layer->isTouchEnabled() &&
            layer->getTouchMode() == eng::TouchMode::OneByOne && layer->isSwallowsTouches())
            return true;
    }
    return false;
}

bool HudLayer::buttonsAnswer() const {
    eng::Menu* menu = getMenu();
    return menu && menu->isVisible() && menu->isEnabled() && !menu->isPaused() &&
           !coveredBySwallowingLayer();
}

bool HudLayer::pauseIfPlaying() {
    // A paused director means a notebook or an overlay is open already.
    if (eng::Director::getInstance()->isPaused() || !buttonsAnswer())
        return false;
    pauseCallback(nullptr);
    return true;
}

bool HudLayer::onKeyPressed(eng::KeyCode key) {
    // The back key presses pause, X the whistle and N the notebook, as a tap on the button
    // would: not while the menu is off, nor while a dialogue over the HUD takes every touch
    // (an open notebook takes the keys itself).
    struct KeyButton {
        eng::KeyCode key;
        void (HudLayer::*press)(eng::Ref*);
    };
    static constexpr KeyButton kKeyButtons[] = {
        {eng::KeyCode::Escape, &HudLayer::pauseCallback},
        {eng::KeyCode::X, &HudLayer::callRokCallback},
        {eng::KeyCode::N, &HudLayer::pemNoteCallback},
    };
    for (const KeyButton& entry : kKeyButtons) {
        if (entry.key != key)
            continue;
        if (!buttonsAnswer())
            return false;
        (this->*entry.press)(nullptr);
        return true;
    }
    return false;
}

void HudLayer::describeFields(eng::Fields& out) const {
    out.add("callRokCount", callRokCount);
}
