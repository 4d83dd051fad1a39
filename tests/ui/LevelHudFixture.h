// LevelHudFixture: the first level running, one frame in (before its first timeline step),
// with its HUD and its logic layer at hand.
#pragma once

#include "level1/FirstPhase.h"
#include "level1/FirstPhaseController.h"
#include "support/EngineFixture.h"
#include "level1/MyUILayer.h"

#include <string>

namespace uitest {

class LevelHudFixture : public tamtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runScene(FirstPhase::createScene());
        hud = MyUILayer::getShare();
        logic = FirstPhaseController::getshare();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(logic, nullptr);
    }
    eng::Layer* heroLayer() const {
        return dynamic_cast<eng::Layer*>(logic->getChildByTag(FirstPhaseController::kHeroTag));
    }

    MyUILayer* hud = nullptr;
    FirstPhaseController* logic = nullptr;
};

// The text of the HUD's call count label (tag 10), "<none>" without one.
inline std::string callLabel(MyUILayer* hud) {
    auto* label = dynamic_cast<eng::Label*>(hud->getChildByTag(10));
    return label ? label->getString() : "<none>";
}

} // namespace uitest
