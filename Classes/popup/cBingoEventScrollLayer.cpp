/*
 * Shows a nine-cell bingo board and turns a tap on a cell into a choice of game mode. Loading
 * collects the tagged nodes of the layout once; entering the scene turns the account's bingo
 * record into marks and shows or hides those nodes to match. Taps on a cell do nothing until the
 * scroll-in sequence has ended or been found missing. A tap then leads through a confirmation
 * popup to the bingo popup, with the chosen game type held in a member in between.
 */
#include "Classes/popup/cBingoEventScrollLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cBingoEventLayer.h"
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <string>

namespace {
void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}
} // namespace

// --- the rules ---

cBingoEventScrollLayer::sMarks cBingoEventScrollLayer::marksOf(const cAccount::sBingoEvent& record) {
    sMarks marks;
    bool anyPlayed = false;
    for (int i = 0; i < 9; ++i) {
        marks.played[i] = record.cells[i].played;
        anyPlayed = anyPlayed || marks.played[i];
    }
    for (int l = 0; l < 8; ++l) marks.lines[l] = record.lines[l].done;
    // Marks fill up from index 0: with 2 completions the tests are 2 >= 1, 2 >= 2 and 2 >= 3,
    // giving true, true, false.
    for (int k = 0; k < 3; ++k) marks.rewards[k] = record.completions >= k + 1;
    marks.guide = !anyPlayed;
    return marks;
}

int cBingoEventScrollLayer::cellOfTag(int tag) {
    // Without this check tag 500 would pass as cell 0, since 500 % 100 is 0. Tag 104 gives 4 and
    // tag 109 gives -1.
    if (tag < kTagCell || tag > kTagCell + 8) return -1;
    return tag % 100;
}

std::string cBingoEventScrollLayer::periodText(const cAccount::sBingoEvent& record) {
    // The same period line as the attendance board: month, day, weekday, hour and minute.
    return cAttendenceEventScrollLayer::periodText(record.lockinEnd, record.lockinEndWeekday);
}

// --- the node ---

cBingoEventScrollLayer* cBingoEventScrollLayer::create() {
    auto* layer = new cBingoEventScrollLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool cBingoEventScrollLayer::init() {
    if (!eng::Layer::init()) return false;
    setName("board");
    m_boardNode = g_CCBIDataManager.loadbyCache(kLayout, this, &m_boardAnimationManager);
    // A missing layout still counts as success: the layer lives on empty, the tagged pointers stay
    // null, and the later methods test for that.
    if (!m_boardNode) {
        eng::log("[W] cBingoEventScrollLayer - %s could not be read", kLayout);
        return true;
    }
    addChild(m_boardNode);
    if (m_boardAnimationManager) m_boardAnimationManager->setDelegate(this);
    tagging();
    return true;
}

cBingoEventScrollLayer::~cBingoEventScrollLayer() { dropManager(); }

// Runs from both onExit() and the destructor; the null set at the end makes the second call do
// nothing, so the reference is released once. A delegate that is no longer this layer is left in
// place.
void cBingoEventScrollLayer::dropManager() {
    if (!m_boardAnimationManager) return;
    if (m_boardAnimationManager->getDelegate() == this) m_boardAnimationManager->setDelegate(nullptr);
    m_boardAnimationManager->release();
    m_boardAnimationManager = nullptr;
}

// Needs m_boardNode, so init() calls it after the load check. A tag that is absent, or sits on a
// node of another type, leaves a null entry that the painting code skips.
void cBingoEventScrollLayer::tagging() {
    auto find = [this](int tag) { return m_boardNode->findDescendantByTag(tag); };
    const bool withGames = find(kTagGameHolder) != nullptr;
    for (int i = 0; i < 9; ++i) {
        m_cellButtons[i] = dynamic_cast<eng::ControlButton*>(find(kTagCell + i));
        if (m_cellButtons[i])
            m_cellButtons[i]->addTargetWithActionForControlEvents(this, cccontrol_selector(cBingoEventScrollLayer::onClick),
                                                                  eng::kControlEventTouchUpInside);
        if (withGames) m_gameSprites[i] = dynamic_cast<eng::Sprite*>(find(kTagGame + i));
        m_playedSprites[i] = dynamic_cast<eng::Sprite*>(find(kTagPlayed + i));
    }
    for (int l = 0; l < 8; ++l) m_lineNodes[l] = find(kTagLine + l);
    for (int k = 0; k < 3; ++k) m_rewardSprites[k] = dynamic_cast<eng::Sprite*>(find(kTagReward + k));
    m_guideNode = find(kTagGuide);
    m_noticeButton = dynamic_cast<eng::ControlButton*>(find(kTagNotice));
    if (m_noticeButton)
        m_noticeButton->addTargetWithActionForControlEvents(this, cccontrol_selector(cBingoEventScrollLayer::onNotice),
                                                            eng::kControlEventTouchUpInside);
}

void cBingoEventScrollLayer::onEnter() {
    eng::Layer::onEnter();
    setPeriod();
    showNode(m_guideNode, false);
    // The marks come from the record as it is now, so entering again repaints changed cells. It
    // also brings back a guide that onNotice() hid, as long as no cell is played.
    const sMarks marks = marksOf(g_Account.getBingoEvent());
    for (int i = 0; i < 9; ++i) showNode(m_playedSprites[i], marks.played[i]);
    for (int l = 0; l < 8; ++l) showNode(m_lineNodes[l], marks.lines[l]);
    for (int k = 0; k < 3; ++k) showNode(m_rewardSprites[k], marks.rewards[k]);
    showNode(m_guideNode, marks.guide);
}

void cBingoEventScrollLayer::onExit() {
    eng::Layer::onExit();
    dropManager();
}

void cBingoEventScrollLayer::setContentPosition(const eng::Point& point) {
    if (m_boardNode) m_boardNode->setPosition(point);
}

void cBingoEventScrollLayer::setScrollAnimation() {
    const char* kScroll = "Default Timeline_scroll";
    if (m_boardAnimationManager && m_boardAnimationManager->getSequenceId(kScroll) >= 0)
        m_boardAnimationManager->runAnimationsForSequenceNamed(kScroll);
    else
        completedAnimationSequenceNamed(kScroll);   // a board without its scroll-in is ready at once
}

void cBingoEventScrollLayer::setPeriod() {
    if (!m_boardNode) return;
    const std::string text = periodText(g_Account.getBingoEvent());
    for (int tag : {kTagPeriod1, kTagPeriod2})
        if (auto* label = dynamic_cast<eng::LabelTTF*>(m_boardNode->findDescendantByTag(tag))) label->setString(text);
}

void cBingoEventScrollLayer::playTouchAnimation(float) {
    if (m_boardAnimationManager) m_boardAnimationManager->runAnimationsForSequenceNamed("Default Timeline_touch");
}

void cBingoEventScrollLayer::completedAnimationSequenceNamed(const char* name) {
    // Only the scroll-in matters here, so the end of the touch sequence changes nothing. The touch
    // sequence is started through the scheduler, not from inside this completion call.
    if (!name || std::string(name) != "Default Timeline_scroll") return;
    m_isTouchReady = true;
    if (m_popupLayer) m_popupLayer->onScrollAnimationEnd();
    scheduleOnce(schedule_selector(cBingoEventScrollLayer::playTouchAnimation), 0.0f);
}

void cBingoEventScrollLayer::onClick(eng::Ref* sender, unsigned int) {
    if (!m_isTouchReady) return;
    auto* node = dynamic_cast<eng::Node*>(sender);
    // The button carries its cell in its tag, so one handler serves all nine. A sender that is no
    // node, or has a foreign tag, ends here.
    const int cell = node ? cellOfTag(node->getTag()) : -1;
    if (cell < 0) return;
    const int gameType = g_Account.getBingoEvent().cells[cell].gameType;
    // A cell without a game of the list would lead item selection nowhere.
    if (cMainmenuLayer::getGameNameString(gameType) < 0) {
        eng::log("[W] cBingoEventScrollLayer - cell %d holds no game (%d)", cell, gameType);
        return;
    }
    // Stored before the popup opens, because onClickOk() gets no arguments and reads the choice
    // from here.
    m_gameType = gameType;
    if (eng::Node* main = getCurrentMainLayer())
        cPopupOkCancel::show(main, this, callfunc_selector(cBingoEventScrollLayer::onClickOk), nullptr, nullptr,
                             VUMPString::Format(kTextConfirm, cMainmenuLayer::getGameName(m_gameType)));
}

void cBingoEventScrollLayer::onClickOk() {
    if (m_popupLayer) m_popupLayer->setGameMode(m_gameType);
}

void cBingoEventScrollLayer::onNotice(eng::Ref*, unsigned int) {
    if (m_isTouchReady) showNode(m_guideNode, false);
}
