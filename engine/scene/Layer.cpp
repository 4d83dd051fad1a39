// Layer: a window-sized node that can listen to touches and keys (TouchDispatcher calls it).
#include "engine/scene/Layer.h"

#include "engine/Director.h"

namespace eng {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleaseIfInit(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init())
        return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace eng
