/*
 * Marks the three gifts from m_step and turns touches into either the closing timeline or the hint
 * bubble. show() stores the step after loading and before the board is attached, because the marks
 * are drawn when onEnter() calls showMarks(). ccTouchEnded() finds the gift under the finger,
 * touchAct() decides from step and gift alone, and startExit() leads through
 * completedAnimationSequenceNamed() to finishExit().
 */
#include "Classes/GameUI/cDailyGiftPopupLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/GameUI/cDailyGiftPopupLayer";

// What a touch on gift g (0 to 2) does at a step: close the board, or a hint text and its
// number (-1: the text takes none). Steps 0 and 1 are alike; 4 and others do nothing.
enum class Act { None, Close, Taken, Later };
struct sTouchAct {
    Act act;
    int rounds;
};
// Gifts count from 0 and steps from 1, so the gift on offer is step - 1. At step 2, gift 1 closes,
// gift 0 is taken and gift 2 is Later with 4 * (2 - 1) = 4 rounds.
sTouchAct touchAct(int step, int gift) {
    if (step == 0) step = 1;
    if (step < 1 || step > 3) return {Act::None, 0};
    const int offered = step - 1;
    if (gift == offered) return {Act::Close, 0};
    if (gift < offered) return {Act::Taken, 0};
    return {Act::Later, 4 * (gift - offered)};
}
} // namespace

cDailyGiftPopupLayerLoader* cDailyGiftPopupLayerLoader::loader() {
    auto* l = new cDailyGiftPopupLayerLoader();
    l->autorelease();
    return l;
}

cDailyGiftPopupLayer* cDailyGiftPopupLayer::create() {
    auto* p = new cDailyGiftPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cDailyGiftPopupLayer* cDailyGiftPopupLayer::show(eng::Node* owner, int step) {
    auto* board = loadPopup<cDailyGiftPopupLayer>(kLayout, "cDailyGiftPopupLayer", cDailyGiftPopupLayerLoader::loader(), owner);
    if (board) board->SetStep(step);
    return board;
}

cDailyGiftPopupLayer::~cDailyGiftPopupLayer() {
    // onExit() has already done this for a board that was shown, but one destroyed without
    // entering a scene gets here first. So releaseBound() has to be harmless when repeated.
    releaseBound();
    m_hint.Unload();
}

void cDailyGiftPopupLayer::releaseBound() {
    for (int i = 0; i < 3; ++i) {
        eng::safeRelease(mGift[i]);
        eng::safeRelease(mGiftTouch[i]);
        eng::safeRelease(mGiftClear[i]);
    }
    eng::safeRelease(mGiftTime2);
    eng::safeRelease(mGiftTime3);
    eng::safeRelease(mGiftTimeBg2);
    eng::safeRelease(mGiftTimeBg3);
}

// --- on the scene ---

void cDailyGiftPopupLayer::onEnter() {
    cDailyPickPopup::onEnter();
    eng::Director* director = eng::Director::getInstance();
    // The last argument asks for swallowing: a touch claimed in ccTouchBegan() does not go on to
    // delegates behind the board.
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    director->setMultiTouch(false);
    // The hint is loaded once, so a board that enters again keeps its node and label. If loading
    // fails, m_hintLabel stays null and showHint() skips the text.
    if (!m_hint.node && m_hint.Load(kHintLayout, this, this)) {
        m_hintLabel = findDescendantLabel(kHintLabelTag);
        m_hint.SetVisible(false);
    }
    showMarks();
}

void cDailyGiftPopupLayer::onExit() {
    eng::Director* director = eng::Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(this);
    director->setMultiTouch(true);
    m_hint.ReleaseManager();
    // The base comes last: it releases the bound nodes and turns touch dispatch back on.
    cDailyPickPopup::onExit();
}

void cDailyGiftPopupLayer::showMarks() {
    // A step outside 0 to 4 leaves the marks as the scene file set them and tells the HUD nothing.
    if (m_step < 0 || m_step > 4) return;
    const int offered = m_step == 0 ? 0 : m_step - 1;   // 3 at step 4: none on offer
    for (int i = 0; i < 3; ++i) {
        setVisible(mGiftTouch[i], i == offered);
        setVisible(mGiftClear[i], i < offered);
    }
    // How many rounds away each later gift is; nothing to say about a gift on offer or taken.
    eng::LabelTTF* labels[3] = {nullptr, mGiftTime2, mGiftTime3};
    // Entry 0 is null in both arrays because the first gift cannot lie ahead. At step 1 offered is
    // 0, so the labels say 4 and 8 rounds; at step 3 offered is 2 and both are hidden.
    eng::Scale9Sprite* backs[3] = {nullptr, mGiftTimeBg2, mGiftTimeBg3};
    for (int i = 1; i < 3; ++i) {
        const bool later = i > offered;
        if (labels[i]) {
            if (later) labels[i]->setString(formatNumber(kTextWait, 4 * (i - offered)));
            labels[i]->setVisible(later);
        }
        // At step 4 the backgrounds keep their present visibility, while the labels are still
        // hidden.
        if (m_step != 4) setVisible(backs[i], later);
    }
    // The result popup later takes its step from the HUD through GetGiftState().
    if (g_GameUILayer) g_GameUILayer->SetGiftState(m_step);
}

// --- touches ---

bool cDailyGiftPopupLayer::IsTouchIn(const eng::Point& point, int gift) const {
    const eng::Sprite* sprite = gift >= 0 && gift < 3 ? mGift[gift] : nullptr;
    if (!sprite) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Point at = sprite->getPosition();
    const eng::Size size = sprite->getContentSize();
    // In a window of 960 by 640, a sprite at (-200, 10) sized 100 by 80 has its centre at (280,
    // 330), so x from 230 to 330 and y from 290 to 370 are inside.
    const float cx = win.width / 2 + at.x, cy = win.height / 2 + at.y;
    return point.x >= cx - size.width / 2 && point.x <= cx + size.width / 2 && point.y >= cy - size.height / 2 &&
           point.y <= cy + size.height / 2;
}

// Claims touches that miss the gifts too, since the hit test waits until the finger lifts.
bool cDailyGiftPopupLayer::ccTouchBegan(eng::Touch*, eng::Event*) { return true; }

void cDailyGiftPopupLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!touch) return;
    const eng::Point point = touch->getLocation();
    int hit = -1;
    for (int i = 0; i < 3 && hit < 0; ++i)
        if (IsTouchIn(point, i)) hit = i;
    // A miss, or a touch while the exit runs, must neither change m_touchedGift nor play the
    // button sound.
    if (hit < 0 || isClosing()) return;
    m_touchedGift = hit;
    g_SoundLobby.playBtn();
    const sTouchAct act = touchAct(m_step, hit);
    switch (act.act) {
    case Act::None: break;
    // Without an "exit" timeline the popup is closed, and perhaps destroyed, before startExit()
    // returns, so no member may be used after this.
    case Act::Close: startExit("exit"); break;
    case Act::Taken: showHint(VUMPString::Get(kTextTaken)); break;
    case Act::Later: showHint(formatNumber(kTextLater, act.rounds)); break;
    }
}

void cDailyGiftPopupLayer::showHint(const std::string& text) {
    if (m_hintLabel) {
        char cut[kTextBuffer];
        cTextFormat::formatTo(cut, sizeof cut, "%s", nullptr, text);
        m_hintLabel->setString(cut);
    }
    m_hint.SetVisible(true);
    m_hint.SetAni("Default Timeline", false);
}

void cDailyGiftPopupLayer::completedAnimationSequenceNamed(const char* name) {
    // Both the name and the closing mark are needed: the end of a timeline that was not started as
    // the exit leaves the board open.
    if (name && std::strcmp(name, "exit") == 0 && isClosing()) finishExit();
}

// --- binding ---

bool cDailyGiftPopupLayer::onAssignCCBMemberVariable(eng::Ref*, const char* name, eng::Node* node) {
    // The names count from 1 and the arrays from 0, so "mGift2" goes to mGift[1]. The position in
    // each list is the gift number used by showMarks() and IsTouchIn().
    static const char* const gifts[3] = {"mGift1", "mGift2", "mGift3"};
    static const char* const touches[3] = {"mGiftTouch1", "mGiftTouch2", "mGiftTouch3"};
    static const char* const clears[3] = {"mGiftClear1", "mGiftClear2", "mGiftClear3"};
    for (int i = 0; i < 3; ++i) {
        if (std::strcmp(name, gifts[i]) == 0) return bindMember(mGift[i], node, kSource, __FUNCTION__, __LINE__);
        if (std::strcmp(name, touches[i]) == 0) return bindMember(mGiftTouch[i], node, kSource, __FUNCTION__, __LINE__);
        if (std::strcmp(name, clears[i]) == 0) return bindMember(mGiftClear[i], node, kSource, __FUNCTION__, __LINE__);
    }
    if (std::strcmp(name, "mGiftTime2") == 0) return bindMember(mGiftTime2, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mGiftTime3") == 0) return bindMember(mGiftTime3, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mGiftTimeBg2") == 0) return bindMember(mGiftTimeBg2, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mGiftTimeBg3") == 0) return bindMember(mGiftTimeBg3, node, kSource, __FUNCTION__, __LINE__);
    return false;
}
