/*
 * Creates pickups that carry a tag telling their kind, and places the notebook page on the field.
 */
#include "level1/Prop.h"

Prop* Prop::creatProp(const char* name, int tag) {
    Prop* prop = eng::createAndInit<Prop>(name);
    if (prop)
        prop->initProp(tag);
    return prop;
}

bool Prop::init(const char* name) {
    return initWithSpriteFrameName(name);
}

void Prop::initProp(int tag) {
    propTag = tag;
}

void Prop::describeFields(eng::Fields& out) const {
    out.add("propTag", propTag);
}

void addPemNoteIntoGame(eng::Node* controller, eng::RefList<Prop>* list) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    Prop* page = Prop::creatProp("pemnotepage.png", Prop::kNotebookPage);
    page->setPosition(win.width / 2, win.height / 2);
    controller->addChild(page);
    // pageHuntRule takes an empty list as the sign that the page is gone, so the page must be
    // listed here.
    list->addObject(page);
}
