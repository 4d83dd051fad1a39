/*
 * Checks the scrolling of BackGround's two strips, the children tagged 1 and 2, by running frames
 * at 60 a second and reading their positions.
 */
#include "play/BackGround.h"
#include "support/EngineFixture.h"

namespace {

using tamtest::EngineFixture;

class BackGroundTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        background = runInScene(BackGround::create());
    }
    eng::Vec2 strip(int tag) const { return background->getChildByTag(tag)->getPosition(); }
    BackGround* background = nullptr;
};

TEST_F(BackGroundTest, StripsStayOneHeightApartAndSwapEveryEightSeconds) {
    const float H = BackGround::H;
    EXPECT_EQ(strip(1), eng::Vec2(0, 0));
    EXPECT_EQ(strip(2), eng::Vec2(0, H));
    EXPECT_EQ(background->getChildByTag(1)->getAnchorPoint(), eng::Vec2(0, 0));

    struct Moment {
        int seconds;
        float one, two;
    };
    // Each strip falls H / 8 a second and, on reaching -H, jumps to H. Strip one is at -H / 2
    // after 4 s and back on top at 8 s, just as strip two reaches 0; the cycle repeats every 16 s.
    const Moment moments[] = {{4, -H / 2, H / 2}, {8, H, 0},  {12, H / 2, -H / 2},
                              {16, 0, H},         {24, H, 0}, {32, 0, H}};
    int elapsed = 0;
    for (const Moment& m : moments) {
        step((m.seconds - elapsed) * 60);
        elapsed = m.seconds;
        EXPECT_NEAR(strip(1).y, m.one, 0.5f) << "after " << m.seconds << " s";
        EXPECT_NEAR(strip(2).y, m.two, 0.5f) << "after " << m.seconds << " s";
        EXPECT_EQ(strip(1).x, 0);
    }
}

TEST_F(BackGroundTest, StripsRunOnTheirOwnWhenTheLayerIsPaused) {
    // Neither pause reaches the strips, so one second still moves strip one by H / 8.
    background->getParent()->pause();
    background->pause();
    step(60);
    EXPECT_NEAR(strip(1).y, -BackGround::H / 8, 0.5f);
}

} // namespace
