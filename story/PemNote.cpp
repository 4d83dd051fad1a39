#include "story/PemNote.h"

#include "play/Sounds.h"
#include "story/TextWrap.h"

namespace {

constexpr int kCloseTag = 1;
constexpr int kLastPageTag = 2;
constexpr int kNextPageTag = 3;
// The writing room of the book's page, from under its title plate down to the foot of the
// page, measured from the book's centre.
constexpr float kRoomTop = 220;
constexpr float kRoomFoot = -270;

// A page stands at the book's centre. A long tip would run from there over the title plate,
// the longest one off the page and under the buttons: such a page is centred in the room
// instead, and scaled down when it is taller than the room.
void fitIntoRoom(eng::Label* page, float bookCentreY) {
    const float height = page->getContentSize().height;
    if (height / 2 <= kRoomTop && -height / 2 >= kRoomFoot)
        return;
    const float room = kRoomTop - kRoomFoot;
    if (height > room)
        page->setScale(room / height);
    page->setPositionY(bookCentreY + (kRoomTop + kRoomFoot) / 2);
}

} // namespace

// One tip: the level it belongs to, the flag that unlocks it and its text. In page order.
struct PemNote::Tip {
    int level;
    bool PemNote::*unlocked;
    const char* text;
};

constexpr PemNote::Tip PemNote::kTips[] = {
    {1, &PemNote::peBoss,
     "PE Boss:                PE examinations are generally welfare, but pay attention to avoid "
     "basketball, football and tennis attacks"},
    {2, &PemNote::liujiBoss, "CET-6 Boss:        CET-6 is not as easy as you think!Good luck!"},
    {2, &PemNote::sijiBoss,
     "CET-4 Boss:        CET-4 is too simple.But it requires special skills. First, according to "
     "the order to do problems. Second, although according to the order to do, but the choice of "
     "words fill in the blank title to be the last to do. CET-4 is simple, but if you do not "
     "follow my tips will be very easy hanging branches."},
    {2, &PemNote::xuanxiuBoss,
     "Elective Boss:     Choosing a course is an art, the best course gets twice the result with "
     "half the effort. Golf course is very good, must choose it! Image processing course is "
     "especially bad, do not choose it. Ancient military classic class does not matter."},
    {3, &PemNote::zhuanyeBoss,
     "Professional Boss: The professional class is very difficult to deal with, no special "
     "skills, you only rely on the strength to win."},
    {3, &PemNote::zhengzhiBoss,
     "Political Boss:    Against political type of class, of course, to endorse! Back at least "
     "10 times a textbook to be effective. However, the endorsement is a skill, not the right "
     "book will be hanging branches, back too many books would be counterproductive."},
};

PemNote* PemNote::create() {
    return eng::createAndInit<PemNote>();
}

bool PemNote::init() {
    if (!eng::Layer::init())
        return false;
    level = 0;
    peBoss = xuanxiuBoss = sijiBoss = liujiBoss = zhengzhiBoss = zhuanyeBoss = false;
    pageArray = eng::RefList<eng::Label>::create();
    currentPage = 1;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width, h = win.height;

    eng::Sprite* book = eng::Sprite::create("book.png");
    book->setPosition(w / 2, h / 2);
    addChild(book, 0);

    auto* close = eng::ImageButton::create("X35.png", "X45.png",
                                           eng::bindButton(this, &PemNote::quitCallback));
    close->setPosition(w / 2 + 120, h / 2 + 280);
    auto* last = eng::ImageButton::create("SL.png", "BL.png",
                                          eng::bindButton(this, &PemNote::lastPageCallback));
    last->setPosition(w / 2 - 130, h / 2 - 329);
    auto* next = eng::ImageButton::create("SN.png", "BN.png",
                                          eng::bindButton(this, &PemNote::nextPageCallback));
    next->setPosition(w / 2 + 130, h / 2 - 329);

    // One menu per button, so each arrow can be hidden on its own. The book's own sounds
    // (turnTo, quitCallback) stand for the buttons' click, also when a key turns or closes.
    auto addMenu = [this](eng::ImageButton* button, int zOrder, int tag) {
        button->setPressSound(nullptr);
        eng::Menu* menu = eng::Menu::create({button});
        menu->setPosition(0, 0);
        addChild(menu, zOrder, tag);
    };
    addMenu(close, 1, kCloseTag);
    addMenu(last, 2, kLastPageTag);
    addMenu(next, 2, kNextPageTag);

    // The game stands still under the book: nothing beneath it may take a touch or a key
    // (a pause, a second notebook or a whistle under it would act on a frozen level).
    setModal(true);
    setKeyboardEnabled(true);
    return true;
}

void PemNote::update() {
    if (!pageArray)
        return;
    for (const Tip& tip : kTips)
        if (tip.level == level && this->*tip.unlocked)
            createPage(this, pageArray, pemGetShowWord(tip.text));

    if (pageArray->count() > 0) {
        pageArray->objectAtIndex(0)->setVisible(true);
        menuWithTag(kLastPageTag)->setVisible(false);
        if (currentPage == (int)pageArray->count())
            menuWithTag(kNextPageTag)->setVisible(false);
    } else {
        menuWithTag(kNextPageTag)->setVisible(false);
        menuWithTag(kLastPageTag)->setVisible(false);
    }
}

void PemNote::showOnlyPage(int page) {
    for (eng::Label* label : *pageArray)
        label->setVisible(false);
    pageArray->objectAtIndex(page - 1)->setVisible(true);
}

void PemNote::onEnter() {
    eng::Layer::onEnter();
    playSound(sounds::notebookOpen);
}

void PemNote::turnTo(int page) {
    playSound(sounds::pageTurn);
    currentPage = page;
    showOnlyPage(page);
    menuWithTag(kNextPageTag)->setVisible(page < (int)pageArray->count());
    menuWithTag(kLastPageTag)->setVisible(page > 1);
}

void PemNote::nextPageCallback(eng::Ref*) {
    if (pageArray && currentPage < (int)pageArray->count())
        turnTo(currentPage + 1);
}

void PemNote::lastPageCallback(eng::Ref*) {
    if (pageArray && currentPage > 1)
        turnTo(currentPage - 1);
}

void PemNote::quitCallback(eng::Ref*) {
    playSound(sounds::notebookClose);
    pageArray.reset();
    removeFromParentAndCleanup(true);
    // Closing unfreezes the game, whoever froze it.
    eng::Director::getInstance()->resume();
}

bool PemNote::onKeyPressed(eng::KeyCode key) {
    // The back key closes the book, as its close button does.
    if (key != eng::KeyCode::Escape)
        return false;
    quitCallback(nullptr);
    return true;
}

eng::Label* PemNote::getPage(int page) const {
    if (!pageArray || page < 1 || page > (int)pageArray->count())
        return nullptr;
    return pageArray->objectAtIndex(page - 1);
}

void PemNote::describeFields(eng::Fields& out) const {
    out.add("level", level);
    out.add("currentPage", currentPage);
    out.add("pages", (int)getPageCount());
    out.add("peBoss", peBoss);
    out.add("xuanxiuBoss", xuanxiuBoss);
    out.add("sijiBoss", sijiBoss);
    out.add("liujiBoss", liujiBoss);
    out.add("zhengzhiBoss", zhengzhiBoss);
    out.add("zhuanyeBoss", zhuanyeBoss);
}

void createPage(eng::Node* note, eng::RefList<eng::Label>* pages, const std::string& text) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Label* page =
        eng::Label::createWithTTF(text, "HKYuanMini.ttf", 30, eng::Size(),
                                  eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    page->setColor(eng::Color3B::black());
    page->setPosition(win.width / 2, win.height / 2);
    fitIntoRoom(page, win.height / 2);
    page->setVisible(false);
    note->addChild(page, 1);
    pages->addObject(page);
}

std::string pemGetShowWord(const std::string& text) {
    return wrapEveryBytes(text, 19);
}
