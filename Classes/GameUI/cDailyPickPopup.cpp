/*
 * Holds the gift table and the way out that the daily pick's popups share. A derived popup calls
 * startExit(), its override of completedAnimationSequenceNamed() calls finishExit(), and leaving
 * the scene runs onExit(), which gives back the animation manager and the bound nodes.
 */
#include "Classes/GameUI/cDailyPickPopup.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

struct sGift {
    const char* frame;
    int text;     // UI text of the name
    int number;   // put into the name; display only, the server decides what is paid
    int colour;
};

// The row is the gift index less one: index 4 is "gotcha_drop1.png", text 496 with the number 1,
// colour class 1.
const sGift kGifts[cDailyPickPopup::kGiftCount] = {
    {"gotcha_coin1.png", 497, 50, 0},        {"gotcha_coin2.png", 497, 100, 0},
    {"gotcha_coin3.png", 497, 1000, 0},      {"gotcha_drop1.png", 496, 1, 1},
    {"gotcha_drop2.png", 496, 10, 1},        {"gotcha_drop3.png", 496, 20, 1},
    {"gotcha_footprint1.png", 498, 1, 2},    {"gotcha_footprint2.png", 498, 5, 2},
};

const sGift* gift(int index) {
    // The index may come from a server reply, so 0, negative values and anything above 8 give null
    // here.
    return index >= 1 && index <= cDailyPickPopup::kGiftCount ? &kGifts[index - 1] : nullptr;
}

} // namespace

std::string cDailyPickPopup::giftFrame(int index) {
    const sGift* g = gift(index);
    return g ? g->frame : "ERROR";
}

std::string cDailyPickPopup::giftName(int index) {
    const sGift* g = gift(index);
    return g ? formatNumber(g->text, g->number) : "ERROR";
}

int cDailyPickPopup::giftColour(int index) {
    const sGift* g = gift(index);
    return g ? g->colour : -1;
}

std::string cDailyPickPopup::formatNumber(int n, int number) {
    char text[kTextBuffer];
    cStringUtil::copyToBuffer(VUMPString::Format(n, number), text, sizeof text);
    return text;
}

// releaseBound() cannot be called here: it is pure virtual in this class and the derived part is
// already gone, so each derived destructor has to call it.
cDailyPickPopup::~cDailyPickPopup() { dropAnimationManager(m_animationManager, this); }

void cDailyPickPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

bool cDailyPickPopup::startExit(const char* sequence) {
    if (m_closing) return false;
    // Set before the timeline is tried, because without one completedAnimationSequenceNamed() runs
    // on the next line and the overrides may check isClosing().
    m_closing = true;
    if (!runSequence(m_animationManager, sequence)) completedAnimationSequenceNamed(sequence);
    return true;
}

void cDailyPickPopup::finishExit() {
    // Schedules are stopped first, as the popup may no longer exist after close().
    unscheduleAllSelectors();
    close(this);
}

void cDailyPickPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    releaseBound();
    setTouchDispatch(true);
}

unsigned cDailyPickPopup::playEffectOnce(const char* name) {
    if (!g_Setting.IsEffect()) return 0;
    return eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePathLocal(name).c_str(), false, 1);
}

void cDailyPickPopup::stopEffect(unsigned& id) {
    if (!g_Setting.IsEffect() || id == 0) return;
    eng::SimpleAudioEngine::getInstance()->stopEffect(id);
    id = 0;
}

void cDailyPickPopup::showGiftFrame(eng::Sprite* sprite, int gift) {
    if (!sprite) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(giftFrame(gift)))
        sprite->setDisplayFrame(frame);
}
