// TouchDispatcher: delivers a frame's input events to the layers of the running scene.
//
// For a touch that begins: the one-by-one listeners are asked topmost first (reverse draw
// order, walking the whole tree); the first swallowing one that claims the touch takes it from
// everyone below. Every layer that claimed it gets its moves and its end (a claimer paused or
// hidden since gets a cancel instead, so that it lets go). Then the all-at-once
// listeners get the touch if no one swallowed it. Fingers that move in one go (consecutive
// move events of different fingers) reach them as one set, in the order the events came.
// Keys go to the keyboard listeners of the running scene, topmost first, until one takes the
// press; before them, the top-most menu may take a press of the arrows, Enter or Space to move
// and press its keyboard focus (MenuFocus). Touches the host made from keys are dropped while
// it does, and a pointer press clears the focus. While a modal layer is on stage only it and
// the layers inside it hear anything.
#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/MenuFocus.h"
#include "engine/input/Touch.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

class Layer;
class Node;

class TouchDispatcher {
public:
    void dispatch(Node* scene, const std::vector<InputEvent>& events);
    // Forget every touch in flight (the scene was replaced).
    void reset();

    // Touches currently down, by id.
    std::size_t activeTouchCount() const { return touches_.size(); }
    const MenuFocus& menuFocus() const { return focus_; }

    TouchDispatcher();
    ~TouchDispatcher();

private:
    struct Active;
    struct Spares;
    void touchBegan(Node* scene, const InputEvent& event);
    // Dispatches the run of moves that starts at `first`; returns the index after it.
    std::size_t touchesMoved(Node* scene, const std::vector<InputEvent>& events, std::size_t first);
    void touchEnded(Node* scene, const InputEvent& event);
    void keyEvent(Node* scene, const InputEvent& event);

    std::map<int, std::unique_ptr<Active>> touches_;
    std::unique_ptr<Spares> spares_; // listener lists kept for reuse between walks
    MenuFocus focus_;
    std::vector<Touch*> moveSet_;         // the set of a run of moves, reused
    std::vector<Active*> movedSwallowed_; // swallowed touches moved in that run
};

} // namespace eng
