// The kind and item tables, the fire patterns and the course and flight-path geometry.
#include "Level2Fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using l2test::Level2Fixture;

// These tests pin the tables and the geometry as plain numbers. Kind and item numbers go through
// the factories, and the result is read back field by field, with null for a number that has no
// row. Fire patterns run in a level subclass that collects start and end points, so no bullet has
// to fly. Hits, blinks and flight paths run in the fixture's scene, where step counts frames at 60
// to the second and holdTimers comes before the first step. Angles are in degrees, with 90 up and
// 180 to the left.
class TablesTest : public Level2Fixture {};

// A freshly made sprite has full health, so the one hp column is compared with both the current
// and the maximum value. The fire kind maximum of 4 is the same for the whole table, even for
// kinds 12 and 17, whose own fire kinds 6 and 5 lie above it.
TEST_F(TablesTest, EveryKindComesFromItsRowAndTheGapsYieldNull) {
    struct Row {
        int kind;
        const char* frame;
        int hp, direction, bulletSpeed, flyingSpeed, fireKind;
    };
    const Row rows[] = {
        {0, "hero1.png", 5, 90, 3, 50, 1},    {1, "HUDIE.png", 5, 270, 6, 50, 1},
        {3, "enemy2.png", 3, 270, 6, 300, 0}, {4, "enemy1.png", 30, 90, 6, 300, 0},
        {5, "wr.png", 50, 270, 6, 25, 0},     {6, "lis.png", 50, 270, 6, 25, 1},
        {7, "SUI.png", 50, 270, 6, 25, 0},    {8, "read.png", 50, 270, 6, 25, 1},
        {9, "tra.png", 50, 270, 6, 25, 0},    {10, "ch.png", 50, 270, 6, 25, 1},
        {11, "C4.png", 8, 270, 6, 25, 0},     {12, "C6.png", 200, 270, 6, 25, 6},
        {13, "TV.png", 8, 270, 6, 25, 0},     {14, "TU.png", 3, 270, 6, 50, 0},
        {15, "GA.png", 3, 270, 6, 50, 0},     {16, "SS.png", 8, 270, 6, 50, 0},
        {17, "KU.png", 8, 270, 6, 300, 5},
    };
    for (const Row& row : rows) {
        Isprite* s = Isprite::createIspriteWithKind(row.kind);
        // This has to be an ASSERT: the lines below dereference s, and a null would crash the run
        // instead of naming the kind.
        ASSERT_NE(s, nullptr) << row.kind;
        EXPECT_EQ(s->describePicture(), row.frame) << row.kind;
        EXPECT_EQ(s->getKind(), row.kind);
        EXPECT_EQ(s->getHP(), row.hp) << row.kind;
        EXPECT_EQ(s->getMaxHP(), row.hp) << row.kind;
        EXPECT_EQ(s->getDirection(), row.direction) << row.kind;
        EXPECT_EQ(s->getBulletSpeed(), row.bulletSpeed) << row.kind;
        EXPECT_EQ(s->getFlyingSpeed(), row.flyingSpeed) << row.kind;
        EXPECT_EQ(s->getFireKind(), row.fireKind) << row.kind;
        EXPECT_EQ(s->getMaxFK(), 4);
        EXPECT_EQ(s->getSpetial(), 0);
        EXPECT_FALSE(s->isDead());
    }
    // The neighbours of the table, -1 and 18, and the hole at 2 yield null, so a caller that
    // computes a kind has to check the result.
    for (int kind : {-1, 2, 18, 100})
        EXPECT_EQ(Isprite::createIspriteWithKind(kind), nullptr) << kind;
}

TEST_F(TablesTest, ItemsByKindAndEffectAndThePairsThatAreNone) {
    struct Row {
        int kind, effect;
        const char* frame;
    };
    // A null frame marks a pair for which the factory has to return null. The effects of a kind
    // need not be contiguous: kind 1 has 0, 1, 2 and 4, but not 3.
    const Row rows[] = {{0, 1, "bullet.png"}, {0, 2, "b.png"},  {1, 0, "bulletprop.png"},
                        {1, 1, "b4.png"},     {1, 2, "X4.png"}, {1, 4, "pemnotepage.png"},
                        {1, 3, nullptr},      {0, 0, nullptr},  {2, 1, nullptr},
                        {1, 5, nullptr},      {0, 3, nullptr},  {-1, 0, nullptr}};
    for (const Row& row : rows) {
        Item* item = Item::createItemWithKindAndEffect(row.kind, row.effect);
        if (!row.frame) {
            EXPECT_EQ(item, nullptr) << row.kind << "," << row.effect;
            continue;
        }
        ASSERT_NE(item, nullptr) << row.kind << "," << row.effect;
        EXPECT_EQ(item->describePicture(), row.frame);
        EXPECT_EQ(item->getKind(), row.kind);
        EXPECT_EQ(item->getEffect(), row.effect);
    }
}

TEST_F(TablesTest, HitsBlinkOnlyTheHeroAndNothingHurtsTheUnreachableOrTheDead) {
    holdTimers();
    Isprite* h = hero();
    // With one point left the first hit is the fatal one. Death also sets the fire kind to 0, and
    // the second hit is refused, so health cannot fall below 0 here.
    h->setHP(1);
    EXPECT_TRUE(h->getDamaged(1));
    EXPECT_EQ(h->getHP(), 0);
    EXPECT_TRUE(h->isDead());
    EXPECT_EQ(h->getFireKind(), 0);
    EXPECT_EQ(h->getNumberOfRunningActions(), 1u); // the blink still runs
    EXPECT_FALSE(h->getDamaged(1));

    heroLayer()->restart();
    EXPECT_TRUE(heroLayer()->getHurt(1));
    // Thirty frames lie inside the blink, and the 31 below make 61, one more than a full second.
    // Just one of the two hits counted, so health is 5 - 1 = 4 in between.
    step(30);
    EXPECT_FALSE(heroLayer()->getHurt(1)) << "a second hit within the blink";
    EXPECT_EQ(heroLayer()->getHeroHP(), 4);
    step(31);
    EXPECT_TRUE(heroLayer()->getHurt(1)) << "the blink is over";

    Isprite* boss = addEnemy(13, {270, 800});
    boss->getUnReachable();
    EXPECT_FALSE(boss->getDamaged(1));
    EXPECT_EQ(boss->getHP(), 8);
    boss->getNormal();
    EXPECT_TRUE(boss->getDamaged(1));
    EXPECT_TRUE(boss->getDamaged(1)) << "enemies may be hit every frame";

    Isprite* fresh = Isprite::createIspriteWithKind(0);
    // Kind 0 starts with fire kind 1, so three calls reach the maximum of 4 and the other three
    // change nothing. HPUp stops at its maximum in the same way: 5 stays 5.
    for (int i = 0; i < 6; ++i)
        fresh->fireUp();
    EXPECT_EQ(fresh->getFireKind(), 4);
    fresh->HPUp();
    EXPECT_EQ(fresh->getHP(), 5);
}

TEST_F(TablesTest, AnOlderBlinkDoesNotEndAnUnreachabilityOrderedMeanwhile) {
    holdTimers();
    ASSERT_TRUE(heroLayer()->getHurt(1));
    // The order arrives 20 frames into the blink, and 60 more frames lead to frame 80, past the
    // blink's end. If that end reset the state without regard to the newer order, getSpetial would
    // read 0 and the next hit would land.
    step(20);
    hero()->getUnReachable();
    step(60); // the blink has ended
    EXPECT_EQ(hero()->getSpetial(), 1);
    EXPECT_FALSE(heroLayer()->getHurt(1));
    hero()->getNormal();
    EXPECT_TRUE(heroLayer()->getHurt(1));
}

TEST_F(TablesTest, CollisionBoxes) {
    Isprite* h = hero();
    h->setPosition(100, 200);
    // The hero's box is 40 by 40 around his position: 100 - 20 = 80 and 200 - 20 = 180. It ignores
    // the scale, so tripling the picture leaves it as it is.
    EXPECT_EQ(h->getRect(), eng::Rect(80, 180, 40, 40));
    h->setScale(3);
    EXPECT_EQ(h->getRect(), eng::Rect(80, 180, 40, 40)) << "whatever the picture";
    Isprite* e = addEnemy(17, {300, 500});
    // An enemy uses the bounding box of its node instead, so a change to its picture or scale
    // changes where it can be hit.
    EXPECT_EQ(e->getRect(), e->getBoundingBox());
}

TEST_F(TablesTest, CourseEndsByAngleAndTowardAPoint) {
    Level* l = level();
    const eng::Vec2 up = l->getBulletFinalPos(eng::Vec2{100, 100}, 1000, 90);
    EXPECT_NEAR(up.x, 100, 0.01);
    EXPECT_NEAR(up.y, 1100, 0.01);
    const eng::Vec2 left = l->getBulletFinalPos(eng::Vec2{0, 0}, 1000, 180);
    EXPECT_NEAR(left.x, -1000, 0.01);
    // Angles outside the circle are not wrapped: 360 is not read as 0, and the course ends where
    // it starts. Callers have to pass a reduced angle.
    for (int angle : {360, -10, 720})
        EXPECT_EQ(l->getBulletFinalPos(eng::Vec2{100, 100}, 1000, angle), eng::Vec2(100, 100));
    // The vector (3, 4) is 5 long, so a course of 1000 stretches it 200 times, to (600, 800). The
    // course runs on past the point aimed at.
    EXPECT_EQ(EnemyLayer::getEnemyFinalPos({0, 0}, 1000, {3, 4}), eng::Vec2(600, 800));
    // A point 0.9 away on both axes counts as the start itself, so there is no direction and no
    // course.
    EXPECT_EQ(EnemyLayer::getEnemyFinalPos({10, 10}, 1000, {10.9f, 10.9f}), eng::Vec2(10, 10));
    EXPECT_EQ(l->getBulletFinalPos(eng::Vec2{0, 0}, 1000, eng::Vec2{3, 4}), eng::Vec2(600, 800));
}

// A level that notes each bullet instead of making it.
class RecordingLevel : public Level {
public:
    static RecordingLevel* create() { return eng::createAndInit<RecordingLevel>(); }
    // createBullets reaches this through the virtual call, so the start and end of each shot can
    // be compared without a bullet in the scene.
    void createABullet(Isprite*, eng::Vec2 from, eng::Vec2 to) override {
        shots.push_back({from, to});
    }
    struct Shot {
        eng::Vec2 from, to;
    };
    // Kept in firing order, which the test needs when it compares by index and reads the front and
    // the back.
    std::vector<Shot> shots;
};

TEST_F(TablesTest, FirePatternsWithTheirStartsAndAngles) {
    auto* recorder = runInScene(RecordingLevel::create());
    // Stops what the level has scheduled on itself, so that the list holds the shots of the direct
    // calls below.
    recorder->unscheduleAllCallbacks();
    Isprite* shooter = Isprite::createIspriteWithKind(0); // facing 90
    shooter->setPosition(200, 100);
    Isprite* target = Isprite::createIspriteWithKind(1);
    // The offset (300, 400) is 500 long, so an aimed course of 1000 ends at twice the offset,
    // (600, 800) from the shooter.
    target->setPosition(200 + 300, 100 + 400);
    struct Bullet {
        float dx;
        int angle; // -1: toward the target
    };
    // The index is the fire kind, 0 to 5, and the order within a row is the firing order. For a
    // shooter facing 90, the angles 100 and 80 are ten degrees to either side.
    const std::vector<std::vector<Bullet>> patterns = {
        {},
        {{0, 90}},
        {{-20, 90}, {20, 90}},
        {{-20, 100}, {0, 90}, {20, 80}},
        {{-60, 100}, {-20, 90}, {20, 90}, {60, 80}},
        {{0, -1}},
    };
    for (int kind = 0; kind <= 7; ++kind) {
        recorder->shots.clear();
        shooter->setFireKind(kind);
        recorder->createBullets(shooter, target);
        // This stays empty for kind 7, which therefore has to fire nothing. Kind 6 is a ring of 18
        // bullets, from 0 to 340 in steps of 20.
        std::vector<Bullet> expected;
        if (kind < 6)
            expected = patterns[kind];
        else if (kind == 6)
            for (int a = 0; a < 360; a += 20)
                expected.push_back({0, a});
        ASSERT_EQ(recorder->shots.size(), expected.size()) << "pattern " << kind;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const eng::Vec2 from{200 + expected[i].dx, 100};
            EXPECT_EQ(recorder->shots[i].from, from) << kind << "/" << i;
            const eng::Vec2 to = expected[i].angle < 0
                                     ? eng::Vec2{200 + 600, 100 + 800}
                                     : recorder->getBulletFinalPos(from, 1000, expected[i].angle);
            EXPECT_NEAR(recorder->shots[i].to.x, to.x, 0.01) << kind << "/" << i;
            EXPECT_NEAR(recorder->shots[i].to.y, to.y, 0.01) << kind << "/" << i;
        }
    }
    // Pattern 5 without a target fires nothing; patterns 3 and 4 fan out upwards.
    recorder->shots.clear();
    shooter->setFireKind(5);
    recorder->createBullets(shooter, nullptr);
    EXPECT_TRUE(recorder->shots.empty());
    shooter->setFireKind(4);
    recorder->createBullets(shooter, nullptr);
    // The first bullet of pattern 4 starts at x = 140 and flies at 100 degrees, ending near 140 -
    // 174 = -34. The last goes from 260 to about 434.
    EXPECT_LT(recorder->shots.front().to.x, recorder->shots.front().from.x);
    EXPECT_GT(recorder->shots.back().to.x, recorder->shots.back().from.x);
}

TEST_F(TablesTest, FlightPathsByKind) {
    holdTimers();
    const eng::Vec2 start{270, 600};
    struct Case {
        int kind;
        float seconds;
        eng::Vec2 at; // where it stands then, relative to the start unless absolute
        bool absolute;
        bool gone;
    };
    // Kind 1 sinks 50 units a second, so it is 500 down after 10 seconds and gone soon after 20.
    // Kind 3 is 500 down after 1.5 seconds and gone after 3. Kind 17 is back at its start after 4
    // seconds, having been 100 to the right at 2.
    const Case cases[] = {
        {1, 10, {0, -500}, false, false},   {1, 20.1f, {}, false, true},
        {3, 1.5f, {0, -500}, false, false}, {3, 3.1f, {}, false, true},
        {5, 1, {80, 0}, false, false},      {7, 3, {0, 0}, false, false},
        {6, 1, {-80, 0}, false, false},     {10, 2, {-80, 0}, false, false},
        {12, 2, {540, 810}, true, false},   {13, 6, {0, 810}, true, false},
        {17, 2, {100, 0}, false, false},    {17, 4, {0, 0}, false, false},
        {4, 5, {0, 0}, false, false},       {11, 5, {0, 0}, false, false},
        {14, 5, {0, 0}, false, false},      {16, 5, {0, 0}, false, false},
    };
    for (const Case& c : cases) {
        // Kind 3 aims straight down from its start.
        eng::RefPtr<Isprite> enemy = enemies()->createEnemy(c.kind, start, {270, 0});
        // Rounding keeps a product that falls just under a whole number from losing a frame. The
        // RefPtr above keeps the enemy readable after the layer has let it go.
        step(static_cast<int>(std::lround(c.seconds * 60)));
        if (c.gone) {
            EXPECT_EQ(enemy->getParent(), nullptr) << c.kind;
            EXPECT_FALSE(enemies()->getEnemyArray()->containsObject(enemy)) << c.kind;
        } else {
            const eng::Vec2 want = c.absolute ? c.at : start + c.at;
            EXPECT_NEAR(enemy->getPositionX(), want.x, 0.5) << c.kind << " at " << c.seconds;
            EXPECT_NEAR(enemy->getPositionY(), want.y, 0.5) << c.kind << " at " << c.seconds;
            // An enemy still in the layer is removed by hand, so that it does not fly on through
            // the next case.
            enemies()->destroyEnemy(enemy);
        }
    }
}

TEST_F(TablesTest, AKindThreeDiverMadeOnTheHeroStaysThreeSeconds) {
    holdTimers();
    // Start and aim are the same point, so the dive has no direction. It still takes its full
    // time: the diver is in place at frame 120 and gone by frame 190, past the 180 of three
    // seconds.
    eng::RefPtr<Isprite> diver = enemies()->createEnemy(3, {100, 100}, {100, 100});
    step(120);
    EXPECT_EQ(diver->getPosition(), eng::Vec2(100, 100));
    step(70);
    EXPECT_EQ(diver->getParent(), nullptr);
    // A null enemy is accepted. The dead position reads (0, 0) afterwards, although the diver left
    // from (100, 100), so a flight that runs out is not noted as a death.
    enemies()->destroyEnemy(nullptr);
    EXPECT_EQ(enemies()->getDeadPos(), eng::Vec2(0, 0));
}

} // namespace
