// Dump: the node tree as JSON, for tests and for people reading a run.
//
//   {"frame": F, "directorPaused": bool, "winSize": [w, h], "sounds": [cue...],
//    "music": loop or null, "scene": NODE}
//   NODE = {"class", "tag", "z", "pos", "anchor", "size", "scale", "visible", "opacity",
//           "paused", "picture"?, "text"?, "enabled"?, "fields"?, "children": [NODE...]}
//
// "sounds" are the cues started in that frame, "music" the loop playing (AudioEngine).
// "class" is the demangled C++ class ("eng::Sprite", "HomeScene"). "picture" appears for
// sprites and buttons, "text" for labels, "enabled" for menus and buttons, "fields" when the
// game object reports any. Numbers print in their shortest exact form, so whole numbers stay
// whole (270, not 270.000000). The output is always valid JSON: strings are escaped, bytes
// that are not UTF-8 become U+FFFD and non-finite numbers null.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Node;
}

namespace platform {

// The running scene of the director at this frame; "scene" is null without one.
std::string dumpDirector(long frame);
// One node and its subtree.
std::string dumpNode(const eng::Node& node);

// Helpers, public for the tests.
std::string jsonString(std::string_view text);
std::string jsonNumber(double value);
std::string demangledClassName(const eng::Node& node);

} // namespace platform
