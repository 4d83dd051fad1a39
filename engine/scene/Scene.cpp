// Scene: the window-sized root of a tree the director runs.
#include "engine/scene/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleaseIfInit(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init())
        return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace eng
