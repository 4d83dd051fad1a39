// The notebook: which pages each level builds, the arrows, closing, and its page list's
// ownership.
#include "story/PemNote.h"
#include "play/Sounds.h"
#include "support/EngineFixture.h"

#include <functional>

namespace {

using namespace eng;
using tamtest::cuesOfTheFrame;
using tamtest::EngineFixture;
using Cues = std::vector<std::string>;

// Design points of the notebook's three buttons. They serve both as the expected positions in the
// layout test and as the places the other tests tap, so a moved button has to be changed here
// once. The two arrows share one height.
constexpr Vec2 kClose{390, 760};
constexpr Vec2 kLast{140, 151};
constexpr Vec2 kNext{400, 151};

// The tips' titles, the start of each page once wrapped.
constexpr const char* kPE = "PE Boss:";
// Only the start of each tip is kept, because the wrapped text has breaks further on that would
// make a longer match fragile.
constexpr const char* kCet6 = "CET-6 Boss:";
constexpr const char* kCet4 = "CET-4 Boss:";
constexpr const char* kElective = "Elective Boss:";
constexpr const char* kProfessional = "Professional Boss:";
constexpr const char* kPolitical = "Political Boss:";

class PemNoteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // As the game has it: buttons click unless they sound otherwise.
        ImageButton::setDefaultPressSound(&sounds::button);
        // The layer is already on stage when a test begins, so a notebook added to it enters the
        // running scene at once.
        root = runInScene(Layer::create());
    }
    // The default press sound is set on the class, not on one button, so it would carry over into
    // later tests if it were not cleared here.
    void TearDown() override {
        ImageButton::setDefaultPressSound(nullptr);
        EngineFixture::TearDown();
    }

    // Opens a notebook the way the levels do.
    PemNote* open(int level, const std::function<void(PemNote*)>& unlock) {
        PemNote* note = PemNote::create();
        note->setLevel(level);
        unlock(note);
        // The level and the unlock flags go in before update(), and the tests read the pages right
        // after open() without running a frame. The pages must therefore exist by the time open()
        // returns.
        note->update();
        root->addChild(note, 1);
        // The pause is taken here in the caller's role. The closing tests then check that the
        // notebook lifts it again.
        Director::getInstance()->pause();
        return note;
    }

    // Tag 2 is the menu of the previous arrow and tag 3 that of the next one; tag 1 is the close
    // button's. The child is used unchecked, so the tag must exist even while the arrow is hidden.
    static bool arrowShown(PemNote* note, int tag) { return note->getChildByTag(tag)->isVisible(); }

    // Page numbers start at 1, so page p ends up at index p - 1 of the result.
    static std::vector<std::string> titles(PemNote* note) {
        std::vector<std::string> out;
        for (std::size_t p = 1; p <= note->getPageCount(); ++p)
            out.push_back(note->getPage((int)p)->getString());
        return out;
    }

    // Returns the number of the one visible page, 0 when none is visible and -1 when several are.
    // With pages 1 and 3 visible, shown goes 0, 1, -1; a further visible page keeps it at -1,
    // since that is non-zero too.
    static int visiblePage(PemNote* note) {
        int shown = 0;
        for (std::size_t p = 1; p <= note->getPageCount(); ++p)
            if (note->getPage((int)p)->isVisible())
                shown = shown ? -1 : (int)p;
        return shown;
    }

    Layer* root = nullptr;
};

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned. An empty string gives false for the prefixes used here.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

TEST_F(PemNoteTest, BuildsOnePagePerUnlockedTipOfItsLevel) {
    struct Case {
        const char* name;
        int level;
        std::function<void(PemNote*)> unlock;
        std::vector<const char*> pages;
    };
    const Case cases[] = {
        {"first level, nothing", 1, [](PemNote*) {}, {}},
        {"first level, PE", 1, [](PemNote* n) { n->setPeBossTrue(); }, {kPE}},
        {"second level, all three in page order",
         2,
         [](PemNote* n) {
             // The flags are set in the reverse of the expected page order, which shows that the
             // order comes from the notebook and not from the order of the calls.
             n->setXuanxiuBossTrue();
             n->setSijiBossTrue();
             n->setLiujiBossTrue();
         },
         {kCet6, kCet4, kElective}},
        {"second level, elective only",
         2,
         [](PemNote* n) { n->setXuanxiuBossTrue(); },
         {kElective}},
        {"third level, both",
         3,
         [](PemNote* n) {
             // Political is unlocked first here but is still expected as the second page.
             n->setZhengzhiBossTrue();
             n->setZhuanyeBossTrue();
         },
         {kProfessional, kPolitical}},
        {"third level, a picked-up political page",
         3,
         [](PemNote* n) { n->setZhengzhiBossTrue(); },
         {kPolitical}},
        {"other levels' tips are not shown",
         1,
         [](PemNote* n) {
             // These two flags belong to levels 2 and 3, so a level 1 notebook must stay empty
             // although tips are unlocked.
             n->setLiujiBossTrue();
             n->setZhuanyeBossTrue();
         },
         {}},
        {"level never set", 0, [](PemNote* n) { n->setPeBossTrue(); }, {}},
        {"unknown level", 4, [](PemNote* n) { n->setPeBossTrue(); }, {}},
    };
    for (const Case& c : cases) {
        PemNote* note = open(c.level, c.unlock);
        const std::vector<std::string> got = titles(note);
        // This one is an ASSERT because the loop below indexes c.pages with positions taken from
        // got.
        ASSERT_EQ(got.size(), c.pages.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(startsWith(got[i], c.pages[i])) << c.name << ": page " << i + 1;
        // A new notebook stands on page 1, so the previous arrow is hidden, and the next arrow
        // shows only from two pages up. With no pages both arrows are hidden and only the close
        // button is left.
        EXPECT_EQ(visiblePage(note), c.pages.empty() ? 0 : 1) << c.name;
        EXPECT_FALSE(arrowShown(note, 2)) << c.name;
        EXPECT_EQ(arrowShown(note, 3), c.pages.size() > 1) << c.name;
        EXPECT_TRUE(note->getChildByTag(1)->isVisible()) << c.name;
        // The notebook is taken out without closing it, so the director stays paused for the next
        // case. No frame is run in this test, and open() pauses again anyway.
        root->removeChild(note);
    }
}

TEST_F(PemNoteTest, LaysOutTheBookAndOneMenuPerButton) {
    // Level 0 yields no pages, which leaves only the book and the buttons to check.
    PemNote* note = open(0, [](PemNote*) {});
    Sprite* book = nullptr;
    // The book is recognised by its picture. The cast gives null if the matching node is not a
    // Sprite, and the ASSERT after the loop catches both that and a missing book.
    for (Node* child : note->getChildren())
        if (child->describePicture().find("book.png") != std::string::npos)
            book = dynamic_cast<Sprite*>(child);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getPosition(), Vec2(270, 480));
    EXPECT_EQ(book->getLocalZOrder(), 0);

    struct Button {
        int tag;
        int z;
        Vec2 at;
        const char* normal;
        const char* pressed;
    };
    const Button buttons[] = {{1, 1, kClose, "X35.png", "X45.png"},
                              {2, 2, kLast, "SL.png", "BL.png"},
                              {3, 2, kNext, "SN.png", "BN.png"}};
    for (const Button& b : buttons) {
        auto* menu = dynamic_cast<Menu*>(note->getChildByTag(b.tag));
        ASSERT_NE(menu, nullptr) << b.normal;
        // With the menu at the origin, the button's own position is also the point to tap.
        EXPECT_EQ(menu->getPosition(), Vec2(0, 0)) << b.normal;
        EXPECT_EQ(menu->getLocalZOrder(), b.z) << b.normal;
        // Each button sits alone in its own menu. That is why hiding the menu with tag 2 or 3
        // hides exactly one arrow.
        ASSERT_EQ(menu->getChildrenCount(), 1u) << b.normal;
        auto* button = dynamic_cast<ImageButton*>(menu->getChildren()[0]);
        ASSERT_NE(button, nullptr) << b.normal;
        EXPECT_EQ(button->getPosition(), b.at) << b.normal;
        EXPECT_NE(button->describePicture().find(b.normal), std::string::npos) << b.normal;
        // The picture follows the pressed state, so the button is switched over to see the second
        // picture and then put back.
        button->setPressed(true);
        EXPECT_NE(button->describePicture().find(b.pressed), std::string::npos) << b.normal;
        button->setPressed(false);
    }
}

TEST_F(PemNoteTest, PagesAreWrappedLabelsAtTheCentre) {
    PemNote* note = open(2, [](PemNote* n) { n->setLiujiBossTrue(); });
    Label* page = note->getPage(1);
    ASSERT_NE(page, nullptr);
    // A break, a hyphen and a newline, falls after every 19 characters of the tip, even inside a
    // word. "CET-6 Boss:" has 11 characters and the 8 spaces after it fill the first line; "CET-6
    // is not as eas" is the next 19. The last piece, " luck!", is shorter and gets no hyphen.
    EXPECT_EQ(page->getString(),
              "CET-6 Boss:        -\nCET-6 is not as eas-\ny as you think!Good-\n luck!");
    EXPECT_EQ(page->getPosition(), Vec2(270, 480));
    EXPECT_EQ(page->getColor(), Color3B::black());
    EXPECT_EQ(page->getLocalZOrder(), 1);
}

TEST_F(PemNoteTest, EveryPageStaysBetweenTheTitlePlateAndTheFootOfThePage) {
    // The book's title plate ends 220 points above its centre (480) and its page 270 below.
    // A page that fits there stays at the centre as it is; a longer one is moved (and, the
    // CET-4 tip, scaled) into that room instead of running over the plate and off the page.
    struct Case {
        int level;
        int page;
        const char* title;
        bool atTheCentre;
    };
    const Case cases[] = {
        {1, 1, kPE, true},        {2, 1, kCet6, true},         {2, 2, kCet4, false},
        {2, 3, kElective, false}, {3, 1, kProfessional, true}, {3, 2, kPolitical, false},
    };
    // Unlocks every tip whatever the level, so the page numbers in the table are those of a full
    // notebook: one page on level 1, three on level 2 and two on level 3.
    auto all = [](PemNote* n) {
        n->setPeBossTrue();
        n->setLiujiBossTrue();
        n->setSijiBossTrue();
        n->setXuanxiuBossTrue();
        n->setZhuanyeBossTrue();
        n->setZhengzhiBossTrue();
    };
    for (const Case& c : cases) {
        PemNote* note = open(c.level, all);
        Label* page = note->getPage(c.page);
        ASSERT_NE(page, nullptr) << c.title;
        EXPECT_TRUE(startsWith(page->getString(), c.title)) << c.title;
        const Rect box = page->getBoundingBox();
        // In numbers the page must lie between y = 210 and y = 700, a room 490 points high.
        EXPECT_LE(box.getMaxY(), 480 + 220.0f) << c.title;
        EXPECT_GE(box.getMinY(), 480 - 270.0f) << c.title;
        EXPECT_EQ(page->getPositionX(), 270) << c.title;
        // Pages that are moved are held only to the bounds and to x = 270; their exact height and
        // scale are left open.
        if (c.atTheCentre) {
            EXPECT_EQ(page->getPosition(), Vec2(270, 480)) << c.title;
            EXPECT_EQ(page->getScale(), 1.0f) << c.title;
        }
        // The handler is called directly and without a sender, so closing must not depend on which
        // button was pressed. It also clears root for the next case.
        note->quitCallback(nullptr);
    }
}

TEST_F(PemNoteTest, ElectiveTipKeepsItsTitleAndLength) {
    PemNote* note = open(2, [](PemNote* n) { n->setXuanxiuBossTrue(); });
    std::string text = note->getPage(1)->getString();
    // Undo the wrapping to see the tip itself.
    for (std::size_t at; (at = text.find("-\n")) != std::string::npos;)
        text.erase(at, 2);
    EXPECT_EQ(text.size(), 258u);
    EXPECT_TRUE(startsWith(text, "Elective Boss:     C"));
}

TEST_F(PemNoteTest, ArrowsTurnPagesWithinRange) {
    PemNote* note = open(2, [](PemNote* n) {
        n->setXuanxiuBossTrue();
        n->setSijiBossTrue();
        n->setLiujiBossTrue();
    });
    // No frame has run since open(), so the cue must have started inside it, not at a later
    // update.
    EXPECT_EQ(cuesOfTheFrame(), Cues{"notebookOpen"}) << "as it came on stage";
    // tap, then: current page, previous arrow shown, next arrow shown, the page turns (heard)
    struct Turn {
        const char* name;
        Vec2 tap;
        int page;
        bool last, next, turned;
    };
    // The rows are one continuous walk, 1, 1, 2, 3, 3, 2, 1, and each tap starts from the page the
    // row before left. Reordering them changes what is expected.
    const Turn turns[] = {
        {"hidden previous arrow takes no tap", kLast, 1, false, true, false},
        {"to page 2", kNext, 2, true, true, true},
        {"to page 3", kNext, 3, true, false, true},
        {"hidden next arrow takes no tap", kNext, 3, true, false, false},
        {"back to page 2", kLast, 2, true, true, true},
        {"back to page 1", kLast, 1, false, true, true},
    };
    for (const Turn& t : turns) {
        tap(t.tap);
        // tap() runs one frame for the press and one for the release, and only the release frame's
        // cues are read. The exact comparison also proves that the default button click is not
        // heard along with the page turn.
        EXPECT_EQ(cuesOfTheFrame(), t.turned ? Cues{"pageTurn"} : Cues{}) << t.name;
        EXPECT_EQ(note->getCurrentPage(), t.page) << t.name;
        EXPECT_EQ(visiblePage(note), t.page) << t.name;
        EXPECT_EQ(arrowShown(note, 2), t.last) << t.name;
        EXPECT_EQ(arrowShown(note, 3), t.next) << t.name;
    }
    // The handlers themselves ignore a turn out of range.
    note->lastPageCallback(nullptr);
    // The arrow is hidden on page 1, so a tap could not reach this case; calling the handler
    // directly does.
    EXPECT_EQ(note->getCurrentPage(), 1);
}

TEST_F(PemNoteTest, CloseRemovesTheNotebookAndResumesTheDirector) {
    PemNote* note = open(1, [](PemNote* n) { n->setPeBossTrue(); });
    // Closing takes the notebook off its parent. These handles keep it and its page alive so that
    // their state can still be read afterwards.
    RefPtr<PemNote> keep(note);
    RefPtr<Label> page(note->getPage(1));
    ASSERT_TRUE(Director::getInstance()->isPaused());
    tap(kClose);
    EXPECT_EQ(cuesOfTheFrame(), Cues{"notebookClose"}) << "the book's sound, not a click";
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_EQ(note->getParent(), nullptr);
    // The page list is emptied by closing itself, while the notebook still exists through keep,
    // and does not wait for its destruction.
    EXPECT_EQ(note->getPageCount(), 0u);
    keep.reset();
    // Only our handle is left on the page: neither the list nor the book holds it.
    EXPECT_EQ(page->getReferenceCount(), 1u);
}

TEST_F(PemNoteTest, TakesEveryTouchAndKeyWhereverItIsAddedAndTheBackKeyClosesIt) {
    // As the later levels add it: under a HUD-like menu drawn above it, and beside a layer
    // that follows every finger.
    int presses = 0;
    auto* button = ImageButton::create("pause2.png", "pause1.png", [&](Ref*) { ++presses; });
    // Both buttons share one point, so a single tap shows which of the two gets the touch.
    button->setPosition(kClose); // right over the close button, drawn above the book
    Menu* menu = Menu::create({button});
    menu->setPosition(0, 0);
    root->addChild(menu, 50);
    auto* above = tamtest::CountingLayer::create();
    // A layer that takes keys would stop them on their way to the notebook if it were asked first,
    // so this is the harder case.
    above->takesKeys = true;
    root->addChild(above, 60);
    // These are references to the live counters, so the checks further down read the current
    // values.
    const int& drags = above->touches;
    const int& keys = above->keys;

    PemNote* note = open(1, [](PemNote* n) { n->setPeBossTrue(); });
    RefPtr<PemNote> keep(note);
    tap(Vec2(270, 480)); // on the book
    tap(Vec2(20, 20));   // beside it
    // Space does not close the notebook, yet it must not pass through to the layer either.
    key(KeyCode::Space);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(keys, 0);
    tap(kClose); // the book's own button, under the other menu's
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(note->getParent(), nullptr) << "its close button still works";
    EXPECT_FALSE(Director::getInstance()->isPaused());

    note = open(1, [](PemNote*) {});
    // Assigning the new notebook lets go of the first one, which was closed above.
    keep = note;
    // The key is queued by hand because key() runs the release frame as well, and by then the cues
    // of the press frame would be gone.
    InputEvent back{InputEvent::Kind::KeyDown};
    back.key = KeyCode::Escape;
    Director::getInstance()->queueInput(back);
    step(1);
    EXPECT_EQ(cuesOfTheFrame(), Cues{"notebookClose"});
    back.kind = InputEvent::Kind::KeyUp;
    Director::getInstance()->queueInput(back);
    step(1);
    EXPECT_EQ(note->getParent(), nullptr) << "the back key closes it";
    EXPECT_FALSE(Director::getInstance()->isPaused());
    // Neither the press nor the release of the closing key reached the layer, so one press cannot
    // act twice.
    EXPECT_EQ(keys, 0);
    // Closed, it holds nothing back any more.
    tap(kClose);
    // Two taps follow the closing but drags is expected to be 1: the tap on the button is taken by
    // its menu, and only the tap beside it reaches the layer.
    tap(Vec2(20, 20));
    key(KeyCode::Escape);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(PemNoteTest, ANotebookThatGoesWithItsSceneReleasesItsPages) {
    PemNote* note = open(2, [](PemNote* n) {
        n->setSijiBossTrue();
        n->setLiujiBossTrue();
    });
    // Page 2 is the hidden one of the two, so the check covers a page that was never shown.
    RefPtr<Label> page(note->getPage(2));
    // The parent drops the notebook here and the close handler never runs, so the pages have to be
    // released by the notebook's own destruction.
    root->removeChild(note);
    step(1);
    EXPECT_EQ(page->getReferenceCount(), 1u);
}

TEST_F(PemNoteTest, DescribesItsState) {
    PemNote* note = open(3, [](PemNote* n) { n->setZhuanyeBossTrue(); });
    Fields fields;
    note->describeFields(fields);
    std::vector<std::string> names;
    for (const auto& [name, value] : fields.items())
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"level", "currentPage", "pages", "peBoss", "xuanxiuBoss",
                                        "sijiBoss", "liujiBoss", "zhengzhiBoss", "zhuanyeBoss"}));
    // The indexes follow the list of names just checked: 2 is "pages" and 8 is "zhuanyeBoss".
    // std::get throws on another alternative, so the value types are pinned too.
    EXPECT_EQ(std::get<long long>(fields.items()[2].second), 1);
    EXPECT_TRUE(std::get<bool>(fields.items()[8].second));
}

} // namespace
