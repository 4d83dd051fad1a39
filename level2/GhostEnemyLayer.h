// GhostEnemyLayer: the ghost of stage 4. Over and over it waits, vanishes and reappears just
// below the hero (unhurtable meanwhile), sinks, and charges at where the hero stood.
#pragma once

#include "level2/EnemyLayer.h"

class GhostEnemyLayer : public EnemyLayer {
public:
    static constexpr int kGhostKind = 4;
    static constexpr int kGhostTag = 10;
    static constexpr int kFirstState = 8;

    static GhostEnemyLayer* create(Isprite* hero);
    using EnemyLayer::init;
    bool init(Isprite* hero);

    // Called every tick while the ghost lives: the even states start the next step.
    void autoMove();
    void updateState();
    // Puts the ghost just below the hero.
    void follow();

    int getGhostState() const { return ghostState; }
    Isprite* getGhost() const { return ghost; }
    void describeFields(eng::Fields& out) const override;

private:
    eng::RefPtr<Isprite> hero;
    eng::RefPtr<Isprite> ghost; // held, as the ghost's own steps may outlive its listing
    int ghostState = kFirstState;
};
