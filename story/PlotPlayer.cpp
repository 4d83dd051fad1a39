/*
 * Plays a script line by line and then hands control back to the level. initWithScript shows the
 * first line, each accepted touch calls showNextLine, and a call with no line left goes to
 * endDialogue. The subclass supplies the text wrapping and the way the level is woken. index and
 * lastSpeaker carry the progress from one line to the next.
 */
#include "story/PlotPlayer.h"

#include "play/Sounds.h"

namespace {

constexpr int kTextZ = 10;
constexpr int kHeroSpeaker = 1;
constexpr float kSlideTime = 0.3f;
constexpr float kSlide = 50;

} // namespace

PlotPlayer::~PlotPlayer() {
    freeScript();
}

bool PlotPlayer::initWithScript(PlotScript* script) {
    if (!eng::Layer::init())
        return false;
    this->script = script;
    index = 0;
    lastSpeaker = -1;
    // Null here tells the first showNextLine that there is no earlier line to remove.
    portrait = nullptr;
    text = nullptr;

    // A dialogue takes every touch, so a tap on it never also drags the hero.
    setTouchMode(eng::TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    frame = eng::Sprite::create("wordFrame.png");
    frame->setPosition(win.width / 2, win.height / 4);
    addChild(frame, kTextZ);

    // An empty script has nothing to show; it ends once the player is on stage (onEnter).
    if (script && !script->empty())
        showNextLine();
    return true;
}

void PlotPlayer::onEnter() {
    eng::Layer::onEnter();
    // The level pauses its logic right after adding the player, so wake it a frame later.
    if (!script || script->empty())
        scheduleOnce(&PlotPlayer::endOnFirstFrame, 0);
}

void PlotPlayer::endOnFirstFrame(float) {
    endDialogue();
}

bool PlotPlayer::onTouchBegan(eng::Touch*) {
    const std::uint64_t now = eng::Director::getInstance()->getTotalFrames();
    if (now != lastTouchFrame) {
        // Stored before showNextLine, which may end the dialogue and free this player; after that
        // call no member may be used.
        lastTouchFrame = now;
        playSound(sounds::advance);
        showNextLine();
    }
    return true;
}

void PlotPlayer::showNextLine() {
    // index already counts the shown lines: with three lines, the first shows in initWithScript,
    // two touches show the others, and the third touch finds index 3 and ends the dialogue.
    if (!script || index >= (int)script->size()) {
        endDialogue();
        return;
    }
    if (portrait && text) {
        // A quick touch can arrive while the portrait is still sliding in.
        portrait->stopAllActions();
        removeChild(portrait, true);
        removeChild(text, true);
        portrait = nullptr;
        text = nullptr;
    }

    const PlotItem& line = *(*script)[index];
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Only a change of speaker slides. The hero then goes from x = 0 to 50 in 0.3 s; on his next
    // line in a row the new portrait is placed at 50 at once. The other side mirrors this from the
    // right edge.
    const bool slides = line.speaker != lastSpeaker;
    if (line.speaker == kHeroSpeaker) {
        portrait = eng::Sprite::create(eng::format("tamzong%d.png", line.portrait));
        portrait->setAnchorPoint(eng::Vec2(0, 0));
        portrait->setPosition(slides ? 0 : kSlide, win.height / 4 + 142);
        if (slides)
            portrait->runAction(eng::MoveBy::create(kSlideTime, eng::Vec2(kSlide, 0)));
    } else {
        portrait = eng::Sprite::create(eng::format("speakaside%d.png", line.portrait));
        portrait->setAnchorPoint(eng::Vec2(1, 0));
        portrait->setPosition(slides ? win.width : win.width - kSlide, win.height / 4 + 139);
        if (slides)
            portrait->runAction(eng::MoveBy::create(kSlideTime, eng::Vec2(-kSlide, 0)));
    }
    addChild(portrait);

    text = eng::Label::createWithTTF(wrapText(line.text), "HKYuanMini.ttf", 30, eng::Size(),
                                     eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    // Anchored at its top left corner, so the first line of text keeps its place and longer texts
    // grow downwards.
    text->setAnchorPoint(eng::Vec2(0, 1));
    text->setColor(eng::Color3B::black());
    text->setPosition(win.width / 2 - 210, win.height / 4 + 110);
    addChild(text, kTextZ);

    ++index;
    lastSpeaker = line.speaker;
}

// The order matters. The children go first and their pointers are cleared with them, then the
// script is freed. The parent is read and woken while this player is still attached, since leaving
// it comes last.
void PlotPlayer::endDialogue() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    portrait = nullptr;
    frame = nullptr;
    text = nullptr;
    freeScript();

    eng::Node* parent = getParent();
    wakeLevel(parent);
    // Leaving the parent may free this player: nothing of it is touched afterwards.
    if (parent)
        removeFromParentAndCleanup(true);
}

void PlotPlayer::freeScript() {
    if (!script)
        return;
    for (PlotItem* line : *script)
        delete line;
    delete script;
    // Cleared so that the destructor, which also calls this after a finished dialogue, does not
    // free the script twice.
    script = nullptr;
}

void PlotPlayer::describeFields(eng::Fields& out) const {
    out.add("index", index);
    out.add("lines", script ? (int)script->size() : 0);
    out.add("lastSpeaker", lastSpeaker);
}
