#include "level3/Bullet3.h"

#include <iterator>
#include <utility>

namespace {

constexpr float kMuzzleAbove = 20;

constexpr Shot kOne[] = {{nullptr, -1, 0, 0, 0, 2.0f}};
constexpr Shot kTwo[] = {{nullptr, -1, -10, 0, 0, 2.0f}, {nullptr, -1, 10, 0, 0, 2.0f}};
constexpr Shot kFour[] = {{nullptr, -1, -12, 0, 0, 2.0f},
                          {nullptr, -1, 12, 0, 0, 2.0f},
                          {nullptr, -1, -10, -200, 0, 3.0f},
                          {nullptr, -1, 10, 200, 0, 3.0f}};

} // namespace

const Volley kFourWayPatterns[4] = {
    {nullptr, 0}, {kOne, std::size(kOne)}, {kTwo, std::size(kTwo)}, {kFour, std::size(kFour)}};

Bullet3* Bullet3::creatBullet(const char* name) {
    return eng::createAndInit<Bullet3>(name);
}

bool Bullet3::init(const char* name) {
    bulletDamage = 1;
    bulletType = 1;
    return initWithSpriteFrameName(name);
}

void Bullet3::setRunAction(eng::FiniteTimeAction* action) {
    runAction(eng::Sequence::create(action, eng::CallFunc::create([this] { deleteBullet(); })));
}

void Bullet3::setRunAction(eng::FiniteTimeAction* action, std::function<void()> atEnd) {
    runAction(eng::Sequence::create(action, eng::CallFunc::create(std::move(atEnd)),
                                    eng::CallFunc::create([this] { deleteBullet(); })));
}

void Bullet3::deleteBullet() {
    removeFromParentAndCleanup(true);
}

void Bullet3::describeFields(eng::Fields& out) const {
    out.add("bulletType", bulletType);
    out.add("bulletDamage", bulletDamage);
}

void fireVolley(const Firer& firer, const Volley& volley) {
    const float w = eng::Director::getInstance()->getWinSize().width;
    for (std::size_t i = 0; i < volley.count; ++i) {
        const Shot& shot = volley.shots[i];
        Bullet3* bullet = Bullet3::creatBullet(shot.frame ? shot.frame : firer.frame);
        bullet->setPosition(firer.at.x + shot.dx, firer.at.y + kMuzzleAbove);
        bullet->setBulletType(shot.type >= 0 ? shot.type : firer.type);
        eng::MoveBy* move =
            eng::MoveBy::create(shot.seconds, {shot.drift + shot.driftOfW * w, firer.rise});
        if (firer.leaveListAtEnd) {
            // The list holds the bullet too, so it lives through its own removal here.
            eng::RefList<Bullet3>* list = firer.list;
            bullet->setRunAction(move, [list, bullet] { list->removeObject(bullet); });
        } else {
            bullet->setRunAction(move);
        }
        firer.owner->addChild(bullet);
        firer.list->addObject(bullet);
    }
}
