#include "level2/MyUILayer2.h"

#include "level2/Level.h"
#include "level2/PauseUI2.h"

MyUILayer2* shareMyUILayer2 = nullptr;

MyUILayer2* MyUILayer2::create() {
    return eng::createAndInit<MyUILayer2>();
}

MyUILayer2* MyUILayer2::getShare() {
    return shareMyUILayer2;
}

MyUILayer2::~MyUILayer2() {
    if (shareMyUILayer2 == this)
        shareMyUILayer2 = nullptr;
}

void MyUILayer2::registerInstance() {
    shareMyUILayer2 = this;
}

Level* MyUILayer2::level() const {
    return dynamic_cast<Level*>(getParent());
}

eng::Node* MyUILayer2::createPauseOverlay() {
    return PauseUI2::create();
}

void MyUILayer2::openNotebook() {
    if (Level* parent = level())
        parent->createMiJi();
}

void MyUILayer2::callRok() {
    if (Level* parent = level())
        parent->heroSkill();
}
