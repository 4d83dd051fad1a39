// PemNote: the "Pem Study notebook", an open book over the frozen game with one boss tip per
// page, for the tips of its level that are unlocked. Every opening builds a new one:
// create(), setLevel(n), the setters of the unlocked tips, update(), add it, pause the
// director. Its close button, or the back key, resumes the director. While it is open it takes
// every touch and key: nothing beneath it reacts.
//
// Holds its page list retained until the close button or, if it goes with its scene first,
// its destructor releases it.
#pragma once

#include "engine/Engine.h"

class PemNote : public eng::Layer {
public:
    static PemNote* create();
    bool init() override;

    void setLevel(int level) { this->level = level; }
    void setPeBossTrue() { peBoss = true; }
    void setXuanxiuBossTrue() { xuanxiuBoss = true; }
    void setSijiBossTrue() { sijiBoss = true; }
    void setLiujiBossTrue() { liujiBoss = true; }
    void setZhengzhiBossTrue() { zhengzhiBoss = true; }
    void setZhuanyeBossTrue() { zhuanyeBoss = true; }

    // Builds the pages of the unlocked tips once, after the setters; not a frame update.
    using eng::Node::update;
    void update();

    void lastPageCallback(eng::Ref* sender);
    void nextPageCallback(eng::Ref* sender);
    void quitCallback(eng::Ref* sender);
    bool onKeyPressed(eng::KeyCode key) override;
    // Opening sounds once the book is on stage, however it was opened.
    void onEnter() override;

    int getLevel() const { return level; }
    int getCurrentPage() const { return currentPage; }
    std::size_t getPageCount() const { return pageArray ? pageArray->count() : 0; }
    // Page `page` counted from 1, or null.
    eng::Label* getPage(int page) const;

    void describeFields(eng::Fields& out) const override;

private:
    struct Tip;
    static const Tip kTips[];

    void showOnlyPage(int page);
    // Shows `page` alone, with each arrow only where there is a page to turn to.
    void turnTo(int page);
    eng::Node* menuWithTag(int tag) const { return getChildByTag(tag); }

    int level = 0; // 1, 2 or 3; 0 shows no tip
    bool peBoss = false;
    bool xuanxiuBoss = false;
    bool sijiBoss = false;
    bool liujiBoss = false;
    bool zhengzhiBoss = false;
    bool zhuanyeBoss = false;
    eng::RefPtr<eng::RefList<eng::Label>> pageArray; // null once closed
    int currentPage = 1;                             // counted from 1
};

// Makes one invisible page label from `text` at the book's centre (a page too long for that
// goes into the writing room below the title plate), adds it to `note` and appends it to
// `pages`.
void createPage(eng::Node* note, eng::RefList<eng::Label>* pages, const std::string& text);
// Cuts the text after every 19 bytes, each cut ending in "-\n".
std::string pemGetShowWord(const std::string& text);
