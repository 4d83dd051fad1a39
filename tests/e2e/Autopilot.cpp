/*
 * Runs the autopilot's frame and plays the first level; the dodging arithmetic here is shared with
 * the other levels. A frame first measures where the threats are and how far they moved, then
 * picks one answer, queues it as touches or keys, and steps the game once. The steering names a
 * wanted place, looks for the nearest spot no threat will cross, and turns the difference into a
 * drag. The choices rest on threats_ and velocity_, so these have to be refreshed before anything
 * is decided, once per step.
 */
#include "e2e/Autopilot.h"
#include "e2e/AutopilotThird.h"

#include "level1/Enemy.h"
#include "level1/FirstPhaseController.h"
#include "level1/Hero.h"
#include "level1/PEBoss.h"
#include "level1/Prop.h"
#include "story/PemNote.h"
#include "story/PlotPlayer.h"
#include "support/EngineFixture.h"
#include "level1/MyUILayer.h"

#include "engine/input/TouchDispatcher.h"

#include <cmath>
#include <limits>
#include <vector>

namespace e2e {

namespace {

// A point no button covers; dialogues take a touch anywhere.
constexpr eng::Vec2 kNeutralTap{270, 555};
// The hero's height while he shoots: well below everything the boss does.
constexpr float kShootingY = 130;
constexpr int kHorizon = 40; // frames looked ahead for threats
constexpr float kMargin = 6;

// A hidden or disabled ancestor switches off everything below it, so the whole chain up to the
// root is checked, not just the button.
bool menuLive(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        if (auto* menu = dynamic_cast<const eng::Menu*>(node); menu && !menu->isEnabled())
            return false;
    }
    return true;
}

// Phase 9 is the boss fight: the threats are then his shots and his sprite, or nothing while no
// boss is in the tree. In other phases they are the enemies in the level's array.
std::vector<eng::Node*> threatsOf(FirstPhaseController* level) {
    std::vector<eng::Node*> out;
    if (level->phase != 9) {
        for (Enemy* enemy : *level->enemyArray)
            out.push_back(enemy);
    } else if (auto* boss =
                   dynamic_cast<PEBoss*>(level->getChildByTag(FirstPhaseController::kBossTag))) {
        for (eng::Sprite* shot : *boss->getBulletArray())
            out.push_back(shot);
        out.push_back(boss->getChildByTag(PEBoss::kSpriteTag));
    }
    return out;
}

eng::Rect grow(eng::Rect r, float by) {
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

} // namespace

// Centred on x and rising from y: at (270, 130) it covers x 220 to 320 and y 130 to 200.
eng::Rect thirdHeroBox(eng::Vec2 at) {
    return {at.x - 50, at.y, 100, 70};
}

// Searches depth first and returns the first match in child order. A button that does not match
// still has its children searched.
eng::ImageButton* findButton(eng::Node* root, const std::string& picture) {
    if (!root)
        return nullptr;
    if (auto* button = dynamic_cast<eng::ImageButton*>(root))
        if (button->isEnabled() && button->describePicture() == picture && menuLive(button))
            return button;
    for (eng::Node* child : root->getChildren())
        if (eng::ImageButton* hit = findButton(child, picture))
            return hit;
    return nullptr;
}

bool Autopilot::tapButton(const std::string& picture) {
    eng::ImageButton* button = findButton(eng::Director::getInstance()->getRunningScene(), picture);
    if (!button)
        return false;
    // A button's position is relative to its parent, while the tap is given in world coordinates,
    // hence the conversion through the parent.
    const eng::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    run_.input().push(platform::HostEvent::tap(at));
    lastAction_ = "tap " + picture;
    return true;
}

void Autopilot::playFrame() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Runs during waits too, because a velocity is the difference between two successive frames; a
    // skipped frame would double it.
    rememberThreats();
    ++frames_;
    // An answer that sets wait_ to 3 is followed by three frames without input, and the fourth
    // decides again.
    if (wait_ > 0) {
        --wait_;
    } else if (controls_ == Controls::Keys && pressKeys()) {
        wait_ = 3;
    } else if (controls_ == Controls::Touch && (tapButton(homeButton_) || tapButton("X35.png"))) {
        wait_ = 3;
    } else if (tamtest::findNode<PlotPlayer>(scene)) {
        run_.input().push(platform::HostEvent::tap(kNeutralTap));
        lastAction_ = "next line";
        wait_ = 3;
    } else if (playThird()) {
    } else if (playSecondLevel()) {
    } else if (FirstPhaseController* level = FirstPhaseController::getshare();
               level && !level->isPaused() && !eng::Director::getInstance()->isPaused()) {
        // In phase 4 the careful style spends a call as long as one is left. The comma makes the
        // key branch true after pressing X; by touch, a button that cannot be tapped gives false
        // and he steers instead.
        MyUILayer* hud = MyUILayer::getShare();
        if (style_ == Style::Careful && level->phase == 4 && hud && hud->getCallRokCount() > 0 &&
            (controls_ == Controls::Keys ? (run_.key(eng::KeyCode::X), true)
                                         : tapButton("callrok2.png")))
            wait_ = 3;
        else
            steer();
    }
    run_.step(1);
}

void Autopilot::rememberThreats() {
    if (thirdRuns())
        threats_ = thirdThreats();
    else if (FirstPhaseController* level = FirstPhaseController::getshare())
        threats_ = threatsOf(level);
    else
        threats_ = secondLevelThreats();
    std::map<const eng::Node*, eng::Vec2> seen;
    // Cleared each time, so a threat seen for the first time has no entry and is taken as standing
    // still. One that went from y 500 to 494 gets -6 per frame.
    velocity_.clear();
    for (eng::Node* threat : threats_) {
        const eng::Vec2 at = threat->getPosition();
        seen[threat] = at;
        if (auto it = lastSeen_.find(threat); it != lastSeen_.end())
            velocity_[threat] = at - it->second;
    }
    lastSeen_ = std::move(seen);
    // Replaced last, so the old nodes stay alive until lastSeen_ no longer names them.
    heldThreats_.assign(threats_.begin(), threats_.end());
}

// In the first level a hero at (270, 130) is tested, margin included, as x 239 to 301 and y 74 to
// 111.
bool Autopilot::safeAt(eng::Vec2 heroAt, int horizon) const {
    // The third level's hero box stands on his centre; the first level's hangs at his feet.
    const eng::Rect box =
        thirdRuns() ? thirdHeroBox(heroAt) : eng::Rect{heroAt.x - 25, heroAt.y - 50, 50, 25};
    return clearOfThreats(grow(box, kMargin), horizon);
}

bool Autopilot::clearOfThreats(const eng::Rect& hit, int horizon) const {
    for (eng::Node* threat : threats_) {
        const eng::Rect box = threat->getBoundingBox();
        auto v = velocity_.find(threat);
        const eng::Vec2 step = v == velocity_.end() ? eng::Vec2{} : v->second;
        // Most threats are nowhere near: the box swept over the horizon misses.
        eng::Rect last = box;
        last.origin += step * static_cast<float>(horizon);
        // One box around the first and last position contains all those between, as the motion is
        // taken as straight, so this shortcut cannot hide a hit.
        const float x0 = std::min(box.getMinX(), last.getMinX());
        const float y0 = std::min(box.getMinY(), last.getMinY());
        const eng::Rect swept{x0, y0, std::max(box.getMaxX(), last.getMaxX()) - x0,
                              std::max(box.getMaxY(), last.getMaxY()) - y0};
        if (!swept.intersectsRect(hit))
            continue;
        // The swept box of a diagonal path also covers corners the threat never touches, so a hit
        // there is confirmed frame by frame, both ends included.
        for (int k = 0; k <= horizon; ++k) {
            eng::Rect ahead = box;
            ahead.origin += step * static_cast<float>(k);
            if (ahead.intersectsRect(hit))
                return false;
        }
    }
    return true;
}

void Autopilot::steer() {
    FirstPhaseController* level = FirstPhaseController::getshare();
    auto* hero = dynamic_cast<Hero*>(level->getChildByTag(FirstPhaseController::kHeroTag));
    if (!hero || hero->checkIsDead())
        return;
    const eng::Vec2 now = hero->getHeroPosition();
    const float w = eng::Director::getInstance()->getWinSize().width;

    if (style_ == Style::Kamikaze) {
        // Onto the lowest enemy: its box meets the hero's hit box at his feet.
        for (Enemy* enemy : *level->enemyArray)
            if (enemy->getPositionY() < 900 && enemy->getParent()) {
                // Takes the first enemy in array order that is below 900 and still has a parent.
                // Standing 40 above its position puts his hit box from 10 below that point to 15
                // above it.
                dragHeroBy(enemy->getPosition() + eng::Vec2{0, 40} - now);
                lastAction_ = "ram";
                return;
            }
        dragHeroBy(eng::Vec2{now.x, kShootingY} - now);
        return;
    }

    // Where he would like to be.
    eng::Vec2 wanted{now.x, kShootingY};
    // Set when the place itself has to be reached, height included. Otherwise only wanted.x
    // counts, and he stays at the shooting height.
    bool exact = false;
    if (level->phase == 5) {
        if (eng::Node* picture = level->getChildByTag(FirstPhaseController::kNotebookPictureTag))
            wanted = picture->getPosition(), exact = true;
    } else if (level->phase == 7 && !level->propArray->empty()) {
        wanted = level->propArray->objectAtIndex(0)->getPosition(), exact = true;
    } else if (level->phase == 9) {
        if (auto* boss = level->getChildByTag(FirstPhaseController::kBossTag))
            wanted.x = boss->getChildByTag(PEBoss::kSpriteTag)->getPositionX();
        // An item within reach overrides the boss's x, and the last one in the array wins.
        for (Prop* prop : *level->propArray)
            if (prop->getPositionY() > 60 && prop->getPositionY() < 300 && prop->getPositionX() < w)
                wanted.x = prop->getPositionX();
    } else {
        float lowest = std::numeric_limits<float>::max();
        for (Enemy* enemy : *level->enemyArray)
            if (enemy->getPositionY() > now.y + 150 && enemy->getPositionY() < lowest)
                lowest = enemy->getPositionY(), wanted.x = enemy->getPositionX();
    }
    wanted.x = std::clamp(wanted.x, 5.0f, w - 5);

    // A fetch looks just 4 frames ahead. If that is not clear, the search below still draws him
    // towards the item's x.
    if (exact && safeAt(wanted, 4)) {
        dragHeroBy(wanted - now);
        lastAction_ = "fetch";
        return;
    }
    dragHeroBy(safestNear(now, wanted, kShootingY) - now);
    lastAction_ = "steer";
}

// Tries 121 places 8 points apart and scores each by its distance to the wish plus 0.3 of its
// distance to him. Wanting 300 from 200, x 300 scores 30 and x 292 scores 35.6. The cheap score is
// compared before the costly threat test.
eng::Vec2 Autopilot::safestNear(eng::Vec2 now, eng::Vec2 wanted, float y) const {
    const float w = eng::Director::getInstance()->getWinSize().width;
    eng::Vec2 best = now;
    float bestScore = std::numeric_limits<float>::max();
    for (int k = -60; k <= 60; ++k) {
        const eng::Vec2 at{std::clamp(wanted.x + 8.0f * k, 5.0f, w - 5), y};
        const float score = std::fabs(at.x - wanted.x) + 0.3f * std::fabs(at.x - now.x);
        if (score < bestScore && safeAt(at, kHorizon))
            best = at, bestScore = score;
    }
    return best;
}

// Presses at most one key. False means no screen here wants one, and playFrame goes on to the
// level itself.
bool Autopilot::pressKeys() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    const eng::ImageButton* focused =
        eng::Director::getInstance()->getTouchDispatcher().menuFocus().focused();
    if (findButton(scene, "level1_70.png") ||
        (focused && focused->describePicture() == "level1_80.png")) {
        // The first Enter shows the focus on level one, the next presses it.
        run_.key(eng::KeyCode::Enter);
        lastAction_ = "enter";
        return true;
    }
    if (tamtest::findNode<PemNote>(scene)) {
        run_.key(eng::KeyCode::Escape);
        lastAction_ = "back key";
        return true;
    }
    if (tamtest::findNode<PlotPlayer>(scene)) {
        run_.key(eng::KeyCode::Space);
        lastAction_ = "next line";
        return true;
    }
    return false;
}

void Autopilot::dragHeroBy(eng::Vec2 delta) {
    if (std::fabs(delta.x) < 0.01f && std::fabs(delta.y) < 0.01f)
        return;
    if (controls_ == Controls::Keys) {
        // Each held arrow moves the hero a step of the keyboard's finger this frame.
        const float half = platform::kVirtualFingerSpeed / 2;
        // Within half a step of the goal no arrow is pressed, since a full step would carry him
        // further past it than he is short of it.
        if (delta.x > half)
            run_.key(eng::KeyCode::Right);
        else if (delta.x < -half)
            run_.key(eng::KeyCode::Left);
        if (delta.y > half)
            run_.key(eng::KeyCode::Up);
        else if (delta.y < -half)
            run_.key(eng::KeyCode::Down);
        return;
    }
    // Start away from every button, so that only the hero hears the finger.
    const eng::Vec2 from{270 - delta.x / 2, 480 - delta.y / 2};
    // All three events are queued before the frame runs, so no finger stays down between frames.
    // The drag is centred on (270, 480): a delta of (100, -200) goes from (220, 580) to (320,
    // 380).
    run_.input().push(platform::HostEvent::down(0, from));
    run_.input().push(platform::HostEvent::move(0, from + delta));
    run_.input().push(platform::HostEvent::up(0, from + delta));
}

} // namespace e2e
