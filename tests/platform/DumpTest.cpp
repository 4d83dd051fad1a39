/*
 * Builds small node trees and a director state in memory and compares the JSON text made from them
 * with the text expected. The tree test matches the whole string, so key order, spacing and number
 * form are all part of the contract. The director test looks for fragments once a scene runs. The
 * Json tests call the string and number writers directly and need no engine fixture.
 */
#include "replay/Dump.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// A game object that reports fields of every kind.
class Probe : public eng::Node {
public:
    static Probe* create() { return eng::createAndInit<Probe>(); }
    // The expected dump lists these in the order they are added. The inner quotes must come out
    // escaped, and the float must print as 0.1, not with the extra digits it gains as a double.
    void describeFields(eng::Fields& out) const override {
        out.add("tick", 43);
        out.add("phase", "wait \"hero\"");
        out.add("speed", 0.1f);
        out.add("dead", false);
    }
};

void place(eng::Node* n, eng::Vec2 pos, eng::Vec2 anchor, eng::Size size) {
    n->setPosition(pos);
    n->setAnchorPoint(anchor);
    n->setContentSize(size);
}

class DumpTest : public tamtest::EngineFixture {};

TEST_F(DumpTest, SmallTreeGivesExactJson) {
    eng::Node* root = eng::Node::create();
    place(root, {0, 0}, {0, 0}, {540, 960});
    Probe* probe = Probe::create();
    place(probe, {270, 50.5f}, {0.5f, 0.5f}, {70, 70});
    // Changing x alone makes the two scales differ, so the dump shows the pair [2, 1]; equal
    // scales print as the single number 1.
    probe->setScaleX(2);
    probe->setVisible(false);
    probe->setOpacity(128);
    root->addChild(probe, -1, 7);
    eng::Menu* menu = eng::Menu::create({});
    place(menu, {0, 0}, {0, 0}, {540, 960});
    menu->setEnabled(false);
    root->addChild(menu, 2);

    EXPECT_EQ(platform::dumpNode(*root), R"({
  "class": "eng::Node",
  "tag": -1,
  "z": 0,
  "pos": [0, 0],
  "anchor": [0, 0],
  "size": [540, 960],
  "scale": 1,
  "visible": true,
  "opacity": 255,
  "paused": false,
  "children": [
    {
      "class": "(anonymous namespace)::Probe",
      "tag": 7,
      "z": -1,
      "pos": [270, 50.5],
      "anchor": [0.5, 0.5],
      "size": [70, 70],
      "scale": [2, 1],
      "visible": false,
      "opacity": 128,
      "paused": false,
      "fields": {"tick": 43, "phase": "wait \"hero\"", "speed": 0.1, "dead": false},
      "children": []
    },
    {
      "class": "eng::Menu",
      "tag": -1,
      "z": 2,
      "pos": [0, 0],
      "anchor": [0, 0],
      "size": [540, 960],
      "scale": 1,
      "visible": true,
      "opacity": 255,
      "paused": false,
      "enabled": false,
      "children": []
    }
  ]
})");
}

TEST_F(DumpTest, DirectorDumpWrapsTheRunningScene) {
    // This must run before runScene: with no scene yet, the dump is still a complete object with
    // null in its place.
    EXPECT_EQ(platform::dumpDirector(0),
              "{\n  \"frame\": 0,\n  \"directorPaused\": false,\n  \"winSize\": [540, 960],\n"
              "  \"sounds\": [],\n  \"music\": null,\n  \"scene\": null\n}\n");
    runScene(eng::Scene::create());
    eng::Director::getInstance()->pause();
    const std::string json = platform::dumpDirector(5);
    EXPECT_NE(json.find("\"frame\": 5,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"directorPaused\": true,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"scene\": {\n    \"class\": \"eng::Scene\""), std::string::npos) << json;
}

TEST(Json, StringsAreEscapedAndAlwaysValid) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"line\nfeed\ttab\r", R"("line\nfeed\ttab\r")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"\xe6\x95\x99\xe5\xb8\x88", "\"\xe6\x95\x99\xe5\xb8\x88\""}, // whole UTF-8 stays
        {"cut \xe6\x95-", R"("cut \ufffd\ufffd-")"},                  // a character cut in two
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                            // overlong form
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::jsonString(c.in), c.out) << c.in;
}

TEST(Json, NumbersStayWholeAndNonFiniteBecomesNull) {
    EXPECT_EQ(platform::jsonNumber(270), "270");
    EXPECT_EQ(platform::jsonNumber(-1126), "-1126");
    EXPECT_EQ(platform::jsonNumber(0.25), "0.25");
    EXPECT_EQ(platform::jsonNumber(double(0.1f)), "0.1"); // a widened float
    EXPECT_EQ(platform::jsonNumber(0.1), "0.1");
    // No float widens to exactly this double, so it keeps its full digits where 0.1f was
    // shortened.
    EXPECT_EQ(platform::jsonNumber(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(platform::jsonNumber(1.0 / 0.0), "null");
}

} // namespace
