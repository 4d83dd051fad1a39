// ListenerWalk: which layers of a scene hear input, in the order they hear it. Shared by the
// touch dispatcher and the keyboard's menu focus.
//
// The order is reverse draw order (topmost first): children at z >= 0 from the last, then the
// node itself, then its z < 0 children. Hidden subtrees are skipped. While a modal layer is on
// stage, only the top-most one and what lies inside it take part (inputRoot).
#pragma once

#include "engine/core/RefPtr.h"

#include <vector>

namespace eng {

class Layer;
class Node;

enum class Want { OneByOne, AllAtOnce, Keyboard };

bool visibleUpToRoot(const Node* node);
// Running, unpaused, visible up to the root and listening in that way.
bool hears(const Layer* layer, Want want);
// Appends the layers under `node` that hear `want`, topmost first.
void collect(Node* node, Want want, std::vector<RefPtr<Layer>>& out);
// The top-most visible modal layer of `scene`, or the scene itself when there is none; null
// for a null scene.
Node* inputRoot(Node* scene);
// collect(inputRoot(scene), want, out) in one walk of the tree instead of two.
void collectHeard(Node* scene, Want want, std::vector<RefPtr<Layer>>& out);

} // namespace eng
