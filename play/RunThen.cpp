/*
 * A sequence holds `then` back until `action` ends; stopping the node's actions earlier drops the
 * call.
 */
#include "play/RunThen.h"

#include <utility>

void runThen(eng::Node* node, eng::FiniteTimeAction* action, std::function<void()> then) {
    node->runAction(eng::Sequence::create(action, eng::CallFunc::create(std::move(then))));
}
