#include "level1/Enemy.h"

#include "play/HitPoints.h"

namespace {

constexpr int kWallColumns = 7;
constexpr int kWallRows = 5;
constexpr int kWallHP = 1000;
constexpr float kWallRowGap = 100;
constexpr float kWallSeconds = 20.0f;
constexpr int kEnemyZ = 2;

} // namespace

Enemy* Enemy::creatEnemy(const char* name, int hp) {
    Enemy* enemy = eng::createAndInit<Enemy>(name);
    if (enemy)
        enemy->initEnemy(hp);
    return enemy;
}

void Enemy::moveEnemy(eng::FiniteTimeAction* action) {
    moveThenDelete(action);
}

void Enemy::cutHP() {
    // NOTE: only the hit to exactly 0 explodes; later hits just count on below it.
    if (cutHitPoints(curHP, isDead, 1, DeathLine::ExactlyZero))
        runEnemyDeadAction();
}

void Enemy::describeFields(eng::Fields& out) const {
    out.add("curHP", curHP);
    out.add("isDead", isDead);
}

void creatFullScreenEnemy(eng::Node* controller, eng::RefList<Enemy>* list) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    for (int i = 0; i < kWallColumns; ++i) {
        for (int j = 0; j < kWallRows; ++j) {
            Enemy* enemy = Enemy::creatEnemy("enemy2.png", kWallHP);
            enemy->setPosition(i * w / 6, h + kWallRowGap * j);
            // NOTE: rows 3 and 4 end above the bottom and stay listed, invisible, until killed.
            enemy->moveEnemy(eng::MoveBy::create(kWallSeconds, {0, -300 - h}));
            controller->addChild(enemy, kEnemyZ);
            list->addObject(enemy);
        }
    }
}
