// The second level's life: initialisation, the tick and its stage machine, the dialogues, the
// notebook, restart and victory. The stages themselves are in SecondLevelStages.cpp.
#include "level2/SecondLevel.h"

#include "level2/EnemyLayer.h"
#include "level2/HeroLayer.h"
#include "level2/SecondLevelScripts.h"
#include "level2/WinUI2.h"
#include "play/ReleaseCaches.h"
#include "play/Sounds.h"
#include "story/PemNote.h"
#include "story/Plot2.h"
#include "ui/HudLayer.h"
#include "ui/ResultOverlay.h"

namespace {

constexpr int kDefaultLayerZ = 1;
constexpr int kPlotZ = 12;
constexpr int kNotebookZ = 13;
constexpr int kResultZ = 14;
constexpr int kNotebookLevel = 2;
// The victory comes once tick - stage passes this (always so by then).
constexpr int kVictoryAfter = 20;

// What the end of each stage sets going.
struct StageEnd {
    int pageIndex; // the tip the next page unlocks; -1 leaves it
    bool dialogue; // a dialogue plays next
};
constexpr StageEnd kStageEnds[] = {
    {0, true}, {-1, true}, {-1, false}, {1, true}, {2, true}, {-1, true},
};

} // namespace

eng::Scene* SecondLevel::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(SecondLevel::create());
    return scene;
}

SecondLevel* SecondLevel::create() {
    return eng::createAndInit<SecondLevel>();
}

bool SecondLevel::init() {
    releaseCaches();
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("secondPlist.plist");
    if (!Level::init())
        return false;
    addDefaultEnemyLayer();
    resetStory();
    return true;
}

void SecondLevel::resetStory() {
    plotPending = true;
    plot2IsOver = true;
    plotNumber = kFirstScript;
    stageRunning = 0;
    pageIndex = 0;
    xuanxiuBossTipUnlocked = sijiBossTipUnlocked = liujiBossTipUnlocked = false;
    winShown = false;
}

void SecondLevel::addEnemyLayer(EnemyLayer* layer, int zOrder, int tag) {
    enemyLayers->addObject(layer);
    addChild(layer, zOrder, tag);
}

void SecondLevel::addDefaultEnemyLayer() {
    addEnemyLayer(EnemyLayer::create(), kDefaultLayerZ, kDefaultEnemyLayerTag);
}

void SecondLevel::timer(float) {
    tick += 1;
    if (plotPending)
        openDialogue();
    if (plot2IsOver)
        stageMoveOn();
}

void SecondLevel::openDialogue() {
    plot2IsOver = false;
    plotPending = false;
    const Script* script = secondLevelScript(plotNumber);
    plotNumber += 1;
    if (!script)
        return;
    addChild(Plot2::creatPlot2(buildPlotScript(*script)), kPlotZ, kPlotTag);
    // Only the level's own timers stop; its children go on moving.
    pause();
}

void SecondLevel::stageEnded(int ended) {
    const StageEnd& end = kStageEnds[ended - 1];
    if (end.pageIndex >= 0)
        pageIndex = end.pageIndex;
    if (end.dialogue)
        plotPending = true;
}

bool SecondLevel::afterTheLastStage() {
    // NOTE: tick - stage, not the stage's own ticks: always past 20 by the end.
    if (stage >= kWon && tick - stage > kVictoryAfter && !winShown)
        showVictory();
    return true;
}

void SecondLevel::showVictory() {
    winShown = true;
    // Unlike the first level's, the HUD's menu stays on under this victory, as under the
    // third level's.
    addChild(WinUI2::create(), kResultZ);
}

void SecondLevel::catchMiJi() {
    // NOTE: the tip is the one the stage reached names, not the page's own: a page of
    // stage 1 picked up after the ghost unlocks the CET-4 tip.
    switch (pageIndex) {
    case 0:
        xuanxiuBossTipUnlocked = true;
        break;
    case 1:
        sijiBossTipUnlocked = true;
        break;
    case 2:
        liujiBossTipUnlocked = true;
        break;
    default:
        break;
    }
    createMiJi();
}

void SecondLevel::createMiJi() {
    PemNote* note = PemNote::create();
    addChild(note, kNotebookZ, kNotebookTag);
    note->setLevel(kNotebookLevel);
    if (xuanxiuBossTipUnlocked)
        note->setXuanxiuBossTrue();
    if (sijiBossTipUnlocked)
        note->setSijiBossTrue();
    if (liujiBossTipUnlocked)
        note->setLiujiBossTrue();
    note->update();
    eng::Director::getInstance()->pause();
}

void SecondLevel::clearOverlays() {
    if (eng::Node* dialogue = getChildByTag(kPlotTag))
        removeChild(dialogue, true);
    if (eng::Node* note = getChildByTag(kNotebookTag)) {
        removeChild(note, true);
        // The notebook froze the game; closing it by restart must unfreeze it.
        eng::Director::getInstance()->resume();
    }
    for (eng::Node* child : std::vector<eng::Node*>(getChildren()))
        if (dynamic_cast<ResultOverlay*>(child))
            removeChild(child, true);
}

void SecondLevel::onEnter() {
    Level::onEnter();
    playMusic(sounds::level2);
}

bool SecondLevel::restart() {
    if (!Level::restart())
        return false;
    playMusic(sounds::level2); // a restart in a boss stage leaves the boss loop
    for (EnemyLayer* layer : *enemyLayers)
        if (layer->getParent() == this)
            removeChild(layer, true);
    enemyLayers->removeAllObjects();
    removeChildByTag(kDefaultEnemyLayerTag, true);
    addDefaultEnemyLayer();
    resetStory();
    // Nothing that lay over the old run stays over the new one, which runs at once.
    clearOverlays();
    resume();
    return true;
}

void SecondLevel::describeFields(eng::Fields& out) const {
    Level::describeFields(out);
    out.add("pageIndex", pageIndex);
    out.add("xuanxiuBossTipUnlocked", xuanxiuBossTipUnlocked);
    out.add("sijiBossTipUnlocked", sijiBossTipUnlocked);
    out.add("liujiBossTipUnlocked", liujiBossTipUnlocked);
    out.add("plotPending", plotPending);
    out.add("plotNumber", plotNumber);
    out.add("stageRunning", stageRunning);
    out.add("victoryShown", winShown);
}
