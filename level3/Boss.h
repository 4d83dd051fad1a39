// Boss: the third level's configurable boss, the stock enemy of its two waves and the software
// boss's two escorts. Its creator picks the body picture and sets, as the instance needs, the
// body's hit points, the fire pattern, the bullet picture, the notebook page it drops, where the
// body starts and how it moves. Fires every 2.0 s, watches its body every frame, drops its page
// when the body dies and clears its bullets from then on.
#pragma once

#include "level3/BossLayer.h"

class Boss : public BossLayer {
public:
    // `leader`: the boss an escort follows (leftMove, rightMove); null for a wave's boss.
    static Boss* creatBoss(const char* name, BossArena& arena,
                           const EscortLeader* leader = nullptr);
    using eng::Layer::init;
    bool init(const char* name, BossArena& arena, const EscortLeader* leader);

    void setShootModle(int modle) { shootModle = modle; }
    int getShootModle() const { return shootModle; }
    void setBulletName(const char* name) { bulletName = name; }
    bool isDefeated() const { return defeated; }

    void shootWithShootModle(float dt);
    void checkEnemy(float dt);
    // Clears the bullets; removes the boss only when its body is beyond +-2000 hit points.
    void deleteBoss();
    // Drops the page the boss was made for where its body is, if it carries one.
    void addNotebook();
    // The escorts' orbit steps below the software boss, to its left and to its right.
    void leftMove();
    void rightMove();

    void describeFields(eng::Fields& out) const override;

    int shootModle = 3;
    std::string bulletName = "mbullet2.png";
    bool defeated = false;
    bool dropsNotebook = false;
    // The page dropped: newItem's 5 (political course) or 6 (professional course). Chosen when
    // the boss is made, so that the phase in which it dies does not matter.
    int notebookPage = 0;

private:
    void orbit(float side);
    const EscortLeader* leader = nullptr; // the boss whose child this escort is
};
