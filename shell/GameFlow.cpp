/*
 * Turns the screen requests made through ScreenFlow into scene replacements on the director, with
 * level numbers looked up in a table of scene factories. The requests arrive here only after
 * install has registered the one Flow object.
 */
#include "shell/GameFlow.h"

#include "level1/FirstPhase.h"
#include "level2/SecondLevel.h"
#include "level3/ThirdPhase.h"
#include "play/ReleaseCaches.h"
#include "shell/HomeScene.h"
#include "ui/ScreenFlow.h"

namespace gameflow {

namespace {

using SceneFactory = eng::Scene* (*)();

// Level N's scene is entry N - 1; the ring goes down the table and back to the top.
constexpr SceneFactory kLevelScenes[kLevelCount] = {
    &FirstPhase::createScene,
    &SecondLevel::createScene,
    &ThirdPhase::createScene,
};

class Flow final : public ScreenFlow {
public:
    void goHome() override {
        eng::Director::getInstance()->replaceScene(HomeScene::createScene());
        releaseCaches();
    }
    void openLevel(int number) override {
        // A number outside the table gives null, and the current screen then stays.
        if (eng::Scene* scene = createLevelScene(number))
            eng::Director::getInstance()->replaceScene(scene);
    }
    void goToNextLevel(int finishedLevel) override { openLevel(nextLevel(finishedLevel)); }
};

// Static storage, because install hands out its address.
Flow flow;

} // namespace

eng::Scene* createLevelScene(int number) {
    if (number < 1 || number > kLevelCount)
        return nullptr;
    return kLevelScenes[number - 1]();
}

int nextLevel(int number) {
    // With three levels, 1 gives 1 % 3 + 1 = 2 and 3 gives 3 % 3 + 1 = 1.
    return number % kLevelCount + 1;
}

void install() {
    ScreenFlow::install(&flow);
}

} // namespace gameflow
