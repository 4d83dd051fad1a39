// SecondLevel: the second level, a term of college life in six stages: the first waves, the
// elective-course boss, more waves, the ghost, the CET-4 and the CET-6 exam (which the hero
// fails). Story dialogues play before the first stage and after stages 1, 2, 4, 5 and 6;
// stages 1, 4 and 5 drop a notebook page that unlocks the next boss's tip.
#pragma once

#include "level2/Level.h"

class SecondLevel : public Level {
public:
    static constexpr int kOpCourseTag = 6;
    static constexpr int kGhostTag = 3;
    static constexpr int kCET4Tag = 4;
    static constexpr int kCET6Tag = 5;
    static constexpr int kPlotTag = 12;
    static constexpr int kNotebookTag = 13;
    static constexpr int kFirstScript = 21;
    static constexpr int kWon = 7;

    static eng::Scene* createScene();
    static SecondLevel* create();
    bool init() override;
    // The level's loop starts as it comes on stage.
    void onEnter() override;

    void timer(float dt) override;
    void createMiJi() override;
    void catchMiJi() override;
    bool restart() override;
    void initFirstStage() override;
    bool firstStageIsOver() override;
    void initSecondStage() override;
    bool secondStageIsOver() override;
    void initThirdStage() override;
    bool thirdStageIsOver() override;
    void initForthStage() override;
    bool forthStageIsOver() override;
    void initFifthStage() override;
    bool fifthStageIsOver() override;
    void initSixthStage() override;
    bool sixthStageIsOver() override;

    bool victoryShown() const { return winShown; }
    void describeFields(eng::Fields& out) const override;

    int pageIndex = 0; // the tip the next page unlocks: 0 elective, 1 CET-4, 2 CET-6
    bool xuanxiuBossTipUnlocked = false;
    bool sijiBossTipUnlocked = false;
    bool liujiBossTipUnlocked = false;
    bool plotPending = false;
    int plotNumber = 0;

protected:
    // A stage starts once no dialogue is due.
    bool stageMayStart() const override { return !plotPending; }
    // What the end of each stage sets going: the next page's tip, the next dialogue.
    void stageEnded(int ended) override;
    // The victory, once its delay has passed.
    bool afterTheLastStage() override;

private:
    void resetStory();
    void addDefaultEnemyLayer();
    // Adds a stage's layer to the level and to the collision pass.
    void addEnemyLayer(EnemyLayer* layer, int zOrder, int tag);
    // Takes what lies over the level off it: dialogue, notebook, result overlays.
    void clearOverlays();
    void openDialogue();
    void showVictory();
    // The stage's ticks so far.
    int stageTicks() const { return tick - stageStartTick; }

    bool winShown = false;
};
