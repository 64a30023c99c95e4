/*
 * Runs the main menu's ranking panel: friend and all-player tables behind two tabs, a daily-points
 * bar, and the buttons and badges around them. load() reads the layout, which fills the node
 * members and hooks up the buttons through the resolver methods at the end; insertChild() then
 * sets the opening state, and buildRows() adds rows that were put off. A server reply is stored in
 * a shared global such as g_everyrank, g_rcdata or g_gacha before the panel redraws from it.
 * Timers started in onEnter and stopped in onExit refresh badges, step the bar and prepare later
 * screens.
 */
#include "Classes/layer/cWeekRankLayer.h"

#include "Classes/champion/cChampionLayer.h"
#include "Classes/gacha-shop/cGachaListLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cERAgreeLayer.h"
#include "Classes/every-ranking/cERRewardInfoLayer.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/layer/cWeekRankTable.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cBuffBonusLayer.h"
#include "Classes/popup/cMileageLayer.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/regional_competition/cRCRankLayer.h"
#include "Classes/regional_competition/cRCRegionSelectLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/pet/cPetRareEventLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace acctjson;

// Zero means "not read yet". setNoplayData fills it from the profile sprite on first use, and
// being static it is shared by later panels.
float cWeekRankLayer::s_cardScale = 0.0f;

namespace {

// An account not yet linked to the platform is asked to link before the daily points open.
const int kTextLinkFirst = 378;

// Accepts null because a layout may leave a member unassigned, and because the tables are passed
// in before they have been built. Callers can therefore toggle nodes without checking each one.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}

// Goes through cMileageLayer so that this bar and the points popup work out the percentage with
// the same formula.
float percentOf(uint32_t points, uint32_t max) { return cMileageLayer::percentOf(points, max); }

// Gives the normal, highlighted and selected states the same frame, so a press does not change the
// button's look.
void setButtonStates(eng::ControlButton* button, const char* frame) {
    if (!button) return;
    // A new sprite is made for each state rather than one being shared between them. If the frame
    // is missing, that state keeps the background it had.
    for (unsigned int state : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateSelected})
        if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame))
            button->setBackgroundSpriteForState(sprite, state);
}

// Moves visibility and the enabled flag together, so a button hidden through here is also
// disabled.
void showButton(eng::ControlButton* button, bool on) {
    if (!button) return;
    button->setVisible(on);
    button->setEnabled(on);
}

} // namespace

// Two-step creation: a layer whose init() fails has not been autoreleased yet, so it is deleted
// directly. On success the caller gets an autoreleased object and must retain it or add it to a
// parent to keep it.
cWeekRankLayer* cWeekRankLayer::create() {
    auto* layer = new cWeekRankLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cWeekRankLayerLoader* cWeekRankLayerLoader::loader() {
    auto* l = new cWeekRankLayerLoader();
    l->autorelease();
    return l;
}

// Returns null, after a log line, when the layout's root is not this class, so callers must check
// the result. The panel is not added to the parent here, and its opening state is still unset:
// insertChild does that.
cWeekRankLayer* cWeekRankLayer::load(cMainmenuLayer* parent) {
    // The frames go into the cache before the layout is read, so sprites that name them can be
    // resolved during the load.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.load(kLayout, parent, &manager, "cWeekRankLayer", cWeekRankLayerLoader::loader());
    auto* panel = dynamic_cast<cWeekRankLayer*>(node);
    if (panel) {
        panel->setMainmenuLayer(parent);
        panel->setAnimationManager(manager);
    } else {
        eng::log("[W] cWeekRankLayer - %s does not give the panel", kLayout);
    }
    eng::safeRelease(manager);   // the load handed over a reference of its own
    return panel;
}

// Gives back the references this panel holds: the tables retained in makeTable, the bar retained
// in setMileage, and the nodes retained by onAssignCCBMemberVariable. m_footStamp is absent
// because it is held only as a child of mFootStampNode.
cWeekRankLayer::~cWeekRankLayer() {
    eng::safeRelease(m_animationManager);
    eng::safeRelease(m_friendTable);
    eng::safeRelease(m_everyTable);
    eng::safeRelease(m_mileageBar);
    // This list has to match the assignments in onAssignCCBMemberVariable. A node bound there but
    // left out here would keep its reference and leak; one listed here without being retained
    // would be released once too often.
    eng::Node* members[] = {mRemainTime, mSend, mGift, mBegging, mTapText[0], mTapText[1], mTapText[2],
                            mTapTextUnder[0], mTapTextUnder[1], mTapTextUnder[2], mTableParent, mMileageNode,
                            mMileageText, mMileageTextUnder, mMileageBtn, mMileageBtn2, mChampion, mMessageNew,
                            mMissionComplete, mMissionNew, mFriendEvent, mFootStampNode, mBuffBonusNode,
                            mGachaEventImage, mGachaNewImage, mGetCoin, mGetCoinNode, mRarePetNode, mPetNode,
                            mHighlight, mRankTab[0], mRankTab[1], mRankActive[0], mRankActive[1], mRankNode[0],
                            mRankNode[1], mViewBtn[0], mViewBtn[1], mViewBtn[2], mViewTextOn[0], mViewTextOn[1],
                            mViewTextOn[2], mViewTextOff[0], mViewTextOff[1], mViewTextOff[2], mNoplayNode, mProfile,
                            mNick, mCurrentScore, mIcon, mIconpet, mNoRankNode, mCalcNode, mLastScore, mLastRank,
                            mLastPercent, mEffect, mRCRank, mRegionImage, mTownNode};
    for (eng::Node* node : members) eng::safeRelease(node);
}

// Swaps the held reference, so the panel keeps the manager alive after load() has released the one
// it was handed.
void cWeekRankLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

// --- building ---

cWeekRankTable* cWeekRankLayer::makeTable(int rankType) {
    // The rank type uses the same numbers as the tabs: 0 makes the friend table here while
    // setRankType shows friends for 1, so the two numberings run opposite ways. Check which one
    // applies before passing a value on.
    cWeekRankTable* table = cWeekRankTable::create(rankType);
    if (!table) return nullptr;
    if (mTableParent) mTableParent->addChild(table);
    // This reference belongs to the panel, apart from the one the parent node holds, and is
    // released in the destructor. The table pointer therefore stays valid even if the table is
    // taken off its parent.
    table->retain();
    table->reloadData();
    table->setMainmenuLayer(m_menu);
    return table;
}

// Builds the all-player table on first need and hands the same one back afterwards. A failed
// creation leaves the member null, so the caller must check the result, and the next call tries
// again.
cWeekRankTable* cWeekRankLayer::ensureEveryTable() {
    if (!m_everyTable) m_everyTable = makeTable(1);
    return m_everyTable;
}

// Sets the opening state once the layout's nodes are bound. With rowsLater true, the friend table
// and the foot stamp widget wait for buildRows(); the rest is set at once, and the null checks in
// setRankType cover the table that does not exist yet.
void cWeekRankLayer::insertChild(bool rowsLater) {
    // Called directly so the reset text and the pet badges are right at once instead of after the
    // timer's first second.
    updateTime(0);
    // The all-player table is hidden behind its tab: it is built when the tab is first chosen,
    // not in the frame that enters (or returns to) the main menu. With the rows later, the foot
    // stamp widget (its own scene file, a fifth of the lobby's entry frame) is built with them.
    m_rowsPending = rowsLater;
    if (!rowsLater && !m_friendTable) m_friendTable = makeTable(0);
    // When the configuration turns this choice off, the three menu items and both layers of their
    // captions are hidden together, so no caption is left without its button.
    if (!g_Config.IsAbleWeekRankBtn()) {
        eng::Node* choice[] = {mSend, mGift, mBegging, mTapText[0], mTapText[1], mTapText[2],
                               mTapTextUnder[0], mTapTextUnder[1], mTapTextUnder[2]};
        for (eng::Node* node : choice) show(node, false);
    }
    setMode(0);
    show(mChampion, g_Account.isChampion());
    setMileage();
    if (!rowsLater) addFootStamp();
    // Set before setRankType(1), which returns early for the friends tab without touching this
    // node. The mark therefore stays until the all-player tab is opened, where setRankType hides
    // it.
    show(mEffect, g_everyrank.getAgreePopup());
    setRankType(1);
}

// Can be called repeatedly: once the widget exists the guard returns, so insertChild and buildRows
// never add two. A failed creation leaves m_footStamp null, and a later call may try again.
void cWeekRankLayer::addFootStamp() {
    if (!mFootStampNode || m_footStamp) return;
    m_footStamp = cFootStampLayer::createWithCCB(this);
    if (m_footStamp) {
        mFootStampNode->addChild(m_footStamp);
        m_footStamp->setPositionY(17);
    }
}

// Second half of insertChild(true). The pending flag is cleared first, so further calls do
// nothing, and a call after insertChild(false) does nothing either.
void cWeekRankLayer::buildRows() {
    if (!m_rowsPending) return;
    m_rowsPending = false;
    addFootStamp();
    if (!m_friendTable && (m_friendTable = makeTable(0))) {
        // The tab chosen meanwhile decides whether it shows.
        m_friendTable->setVisible(m_rankType == 1);
        // onEnter and setRankType may have run while there was no table and skipped their
        // refreshMy, so it is made up for here.
        m_friendTable->refreshMy();
    }
}

// Starts what onExit stops. An observer, timer or cached reading added here needs its counterpart
// there, because the panel can be entered again after leaving the scene.
void cWeekRankLayer::onEnter() {
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cWeekRankLayer::refreshPet), "changepet",
                                                         nullptr);
    // The notification reports only later changes, so the pet that is current now has to be drawn
    // by hand.
    refreshPet(nullptr);
    schedule(schedule_selector(cWeekRankLayer::updateTime), 1.0f);
    // About 60 ticks a second. updateMileage moves the bar one point a tick, so a gain of 30
    // points takes roughly half a second to run in.
    schedule(schedule_selector(cWeekRankLayer::updateMileage), 0.016f);
    // The grid a tap on "game select" opens is built on a quiet frame of the ranking, so that
    // tap only shows it.
    m_idleChecks = 0;
    schedule(schedule_selector(cWeekRankLayer::prepareGameGrid), kGridCheckInterval);
    eng::Layer::onEnter();
    if (m_friendTable) m_friendTable->refreshMy();
    refreshMyRCRank();
    refreshBuffBonus();
}

void cWeekRankLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // This switch belongs to the director's dispatcher, so it turns touches on for the whole game
    // and not just for this panel. It waits for the transition to end.
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
}

void cWeekRankLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "changepet");
    unschedule(schedule_selector(cWeekRankLayer::updateTime));
    unschedule(schedule_selector(cWeekRankLayer::updateMileage));
    unschedule(schedule_selector(cWeekRankLayer::prepareGameGrid));
    // Spare cells made ahead by prepareGameGrid are dropped when the panel leaves, so they are not
    // kept while no ranking is on screen.
    cWeekRankTable::dropSpareCells();
    eng::Layer::onExit();
    eng::safeRelease(m_animationManager);
}

// Builds later screens in small pieces while the player is idle on the ranking. It first checks at
// the slow interval; after two quiet checks in a row it switches to every frame and does one piece
// per call, until nothing is left and it unschedules itself.
void cWeekRankLayer::prepareGameGrid(float) {
    cMainmenuLayer* menu = g_MainmenuLayer;
    // Any other menu mode or an open popup counts as busy. The count goes back to zero and the
    // slow interval returns, so building pauses and needs two new quiet checks before it goes on.
    if (!menu || menu->getMode() != 0 || menu->isPopupExist()) {
        m_idleChecks = 0;
        schedule(schedule_selector(cWeekRankLayer::prepareGameGrid), kGridCheckInterval);
        return;
    }
    // The first quiet check raises the count to 1 and returns; the second raises it to 2 and
    // passes. After that the count stays at 2 or more until something busy resets it.
    if (++m_idleChecks < 2) return;
    // One part a quiet frame, from frame to frame: the grid's layout, then the grid's other
    // parts and the item screen it leads to.
    schedule(schedule_selector(cWeekRankLayer::prepareGameGrid), 0);
    // The grid must exist before buildAheadStep can be called on it. Creating it takes up this
    // whole call, and the return leaves the remaining parts to later frames.
    if (!menu->getGameSelectLayer()) {
        menu->prepareGameSelect();
        return;
    }
    // A true result means a step was done and more may follow, so the spare cells wait until the
    // grid reports that it has nothing left.
    if (menu->getGameSelectLayer()->buildAheadStep()) return;
    // Then the all-player tab's first rows, for the frame its page arrives in.
    if (m_everyTable || !cWeekRankTable::prepareSpareCell())
        unschedule(schedule_selector(cWeekRankLayer::prepareGameGrid));
}

// --- what the main menu calls ---

void cWeekRankLayer::refreshMy() {
    if (m_friendTable) m_friendTable->refreshMy();
}

// Without the "new" mark in the layout the method leaves everything alone, the "complete" mark
// included. Otherwise the "complete" mark is hidden and the stored setting decides on "new".
void cWeekRankLayer::refreshMissionNewState() {
    if (!mMissionNew) return;
    show(mMissionComplete, false);
    mMissionNew->setVisible(g_Setting.isMissionNewInfo());
}

// The value is kept in m_messageNew as well as shown, so the state is known even when the layout
// has no mark for it.
void cWeekRankLayer::setMessageNewVisible(bool visible) {
    m_messageNew = visible;
    show(mMessageNew, visible);
}

void cWeekRankLayer::updateFriendEvent(bool active) { show(mFriendEvent, active); }

// Serves both as the "changepet" observer and as a direct call from onEnter. The argument is
// ignored, since the pet is read from the account each time, and null is fine.
void cWeekRankLayer::refreshPet(eng::Ref*) {
    if (mPetNode) g_petdata.setPetHead(g_Account.getCurrentPetId(), mPetNode);
}

void cWeekRankLayer::refreshBuffBonus() { show(mBuffBonusNode, g_Account.getBuffBonusCount() != 0); }

void cWeekRankLayer::setMode(int) {}

// Sends nothing itself: it moves the main menu to mode 1. From then on prepareGameGrid sees a mode
// other than 0 and pauses.
void cWeekRankLayer::requestChallengeInfo() {
    if (m_menu) m_menu->setMode(1);
}

// --- timers ---

void cWeekRankLayer::updateTime(float) {
    std::string remain;
    g_Kakao.getNextResetString(remain);
    setText(mRemainTime, remain);
    const uint32_t serial = g_Account.getCurrentPetSerial();
    // The coin badge and the rare-pet badge exclude each other, and a full coin store wins. For
    // example, with a full store during a rare event only the coins show; once they are collected,
    // the event badge appears on the next tick, provided m_rarePet is still set.
    if (g_petdata.IsCoinMax(serial)) {
        show(mGetCoinNode, true);
        show(mRarePetNode, false);
    } else if (g_petdata.isRareEvent() && m_rarePet) {
        show(mGetCoinNode, false);
        show(mRarePetNode, true);
    } else {
        show(mGetCoinNode, false);
        show(mRarePetNode, false);
    }
    // Repeated each second so the bonus mark goes away by itself when the count in the account
    // reaches zero.
    refreshBuffBonus();
}

// --- the daily-points bar ---

void cWeekRankLayer::setMileage() {
    const uint32_t points = g_Account.getDailyPoint();
    const float percent = percentOf(points, g_Account.getDailyMaxPoint());
    m_shownPoints = m_goalPoints = points;
    if (mMileageNode && !m_mileageBar) {
        m_mileageBar = cMileageLayer::makeBar(mMileageNode, percent, "cWeekRankLayer");
        if (m_mileageBar) m_mileageBar->retain();
    }
    // Must come before setMileageText, which picks its string from the m_giftReady flag computed
    // here.
    refreshMileageGiftCount();
    setMileageText(percent);
}

// Lets the bar run towards the account's points one at a time. m_goalPoints is the target, re-read
// only when the account raises its refresh flag; m_shownPoints is what is on screen. With shown 40
// and goal 43, three ticks draw 41, 42 and 43, and the next returns early.
void cWeekRankLayer::updateMileage(float) {
    if (!m_mileageBar) return;
    // Read and then cleared, so one change in the account is picked up once. Clearing it before
    // reading would lose the update.
    const bool refreshed = g_Account.getDailyPointRefresh();
    g_Account.setDailyPointRefresh(false);
    if (refreshed) {
        m_goalPoints = g_Account.getDailyPoint();
        refreshMileageGiftCount();
    }
    // A refresh passes even when the points are equal, because the gift count may have changed and
    // the text with it.
    if (!refreshed && m_shownPoints == m_goalPoints) return;
    const uint32_t max = g_Account.getDailyMaxPoint();
    if (m_shownPoints < m_goalPoints) {
        // Counting up stops at the daily maximum even if the goal lies beyond it. With a maximum
        // of 300 and a goal of 320, the shown value rests at 300.
        if (m_shownPoints < max) ++m_shownPoints;
    } else if (m_shownPoints > m_goalPoints) {
        --m_shownPoints;
    }
    const float percent = percentOf(m_shownPoints, max);
    m_mileageBar->setPercentage(percent);
    setMileageText(percent);
}

// Works out how many gifts are waiting and sets the button to match. It uses m_goalPoints rather
// than the shown points, so the button changes as soon as points arrive while the bar is still
// moving. Callers must set the goal first.
void cWeekRankLayer::refreshMileageGiftCount() {
    const uint32_t used = g_Account.getDailyPointUsed();
    // One gift for each full 100 points not yet used: 250 points with 100 used leave 150, which
    // gives 1. The comparison comes first because the values are unsigned; 100 points with 150
    // used would otherwise wrap round to a huge count instead of 0.
    m_giftCount = m_goalPoints > used ? static_cast<int>((m_goalPoints - used) / 100) : 0;
    m_giftReady = m_giftCount > 0;
    // Below 100 points there cannot be a full gift, so m_giftReady is already false here. The
    // second button stands in for the first, and the early return skips the frame choice made for
    // the first one.
    if (m_goalPoints <= 99) {
        if (mMileageBtn) {
            mMileageBtn->setVisible(false);
            mMileageBtn->setEnabled(false);
        }
        showButton(mMileageBtn2, true);
        if (m_animationManager) m_animationManager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
        return;
    }
    showButton(mMileageBtn, true);
    if (mMileageBtn2) {
        mMileageBtn2->setVisible(false);
        mMileageBtn2->setEnabled(false);
    }
    // From 100 points on the first button stays visible, and its frame tells the two cases apart.
    // With 200 points and 200 used there is no gift, so it gets lb_point_btn03.png; with 100 used
    // it gets lb_point_btn02.png.
    setButtonStates(mMileageBtn, m_giftReady ? "lb_point_btn02.png" : "lb_point_btn03.png");
    // Waiting gifts take precedence over the champion sequence, which runs only when there is
    // nothing to collect. With neither, the actions running on the panel itself are stopped.
    if (m_giftReady) {
        if (m_animationManager) m_animationManager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    } else if (g_Account.isChampion()) {
        if (m_animationManager) m_animationManager->runAnimationsForSequenceNamed("champion");
    } else {
        stopAllActions();
    }
}

void cWeekRankLayer::setMileageText(float percent) {
    // The highlight follows the account's points, not the percentage passed in. It goes out as
    // soon as the account has points, even while the bar is still at zero.
    show(mHighlight, g_Account.getDailyPoint() == 0);
    // Below a full bar the caption is the current mission's name. At 100 percent it becomes string
    // 252 while a gift is waiting and string 525 when there is none.
    if (percent < 100.0f) setMileageText(g_rouletteGacha.GetMissionName());
    else setMileageText(std::string(VUMPString::Get(m_giftReady ? 252 : 525)));
}

void cWeekRankLayer::setMileageText(const std::string& text) {
    // The caption is drawn by two labels, one under the other, so both must be given the same
    // text.
    setText(mMileageText, text);
    setText(mMileageTextUnder, text);
}

// --- tabs and all-player views ---

void cWeekRankLayer::setRankType(int rankType) {
    m_rankType = rankType;
    for (int i = 0; i < 2; ++i) {
        const bool selected = i == rankType;
        // The tab button shows on the unselected side and the active picture on the selected side,
        // so the tab that is already open offers no button to press.
        show(mRankTab[i], !selected);
        show(mRankActive[i], selected);
        show(mRankNode[i], selected);
    }
    // The friends branch returns here, leaving the consent popup and the mEffect mark for the
    // first visit to the all-player tab.
    if (rankType == 1) {
        if (m_friendTable) {
            m_friendTable->setVisible(true);
            m_friendTable->refreshMy();
        }
        show(m_everyTable, false);
        return;
    }
    show(m_friendTable, false);
    // With no all-player rows held, the panel shows the player's own card instead and does not
    // build the table just to leave it empty.
    if (g_everyrank.isContainerEmpty()) {
        show(m_everyTable, false);
        if (mNoplayNode) {
            mNoplayNode->setVisible(true);
            setNoplayData();
        }
    } else {
        if (cWeekRankTable* table = ensureEveryTable()) {
            table->setVisible(true);
            table->refreshMy();
        }
        show(mNoplayNode, false);
    }
    // The flag is cleared before the popup is made, so switching tabs back and forth asks once and
    // not on every visit.
    if (g_everyrank.getAgreePopup()) {
        g_everyrank.setAgreePopup(false);
        if (cERAgreeLayer* popup = cERAgreeLayer::show(getCurrentMainLayer())) addChild(popup);
    }
    show(mEffect, false);
}

// Selects one of the three all-player views: 0 the player's own place, 1 the top, 2 friends. It
// restyles the buttons and repositions the table but loads nothing, so the request methods call it
// once the right rows are held.
void cWeekRankLayer::setViewType(int viewType) {
    m_viewType = viewType;
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == viewType;
        if (mViewBtn[i]) {
            const char* normal = selected ? "lb_tap02.png" : "lb_tap01.png";
            // The highlighted state gets the selected look in either case, so a press previews the
            // choice. Normal and disabled follow whether this view is the selected one.
            const std::pair<const char*, unsigned int> states[] = {
                {normal, eng::kControlStateNormal}, {"lb_tap02.png", eng::kControlStateHighlighted},
                {normal, eng::kControlStateDisabled}};
            for (const auto& s : states)
                if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(s.first))
                    mViewBtn[i]->setBackgroundSpriteForState(sprite, s.second);
        }
        show(mViewTextOn[i], selected);
        show(mViewTextOff[i], !selected);
    }
    // Without rows the player's card takes the table's place, and the return comes before
    // ensureEveryTable, so no table is built for nothing.
    if (g_everyrank.isContainerEmpty()) {
        show(m_everyTable, false);
        if (mNoplayNode) {
            mNoplayNode->setVisible(true);
            setNoplayData();
        }
        return;
    }
    cWeekRankTable* table = ensureEveryTable();
    show(mNoplayNode, false);
    if (!table) return;
    table->setVisible(true);
    // The scroll position left by the previous view is cleared before the new focus is set. View 0
    // then goes to the player's own row, the others to the first row.
    table->setScrollDistance(eng::Point(0, 0));
    if (viewType == 0) table->myFocus();
    else table->setFocus(0);
}

// Fills the card that replaces an empty all-player table with the player's name, character, pet,
// current score and last week's result. Each picture is changed only if its frame is found,
// otherwise the earlier one stays.
void cWeekRankLayer::setNoplayData() {
    const sLocalUser& me = g_Kakao.getLocalUser();
    setText(mNick, me.nickname);
    if (mIcon)
        if (eng::SpriteFrame* icon = g_itemdata.getCharacterIcon(me.character, true)) mIcon->setDisplayFrame(icon);
    if (mIconpet)
        if (const char* name = cPetData::getMiniPetImage(g_Account.getCurrentPetId()))
            if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(name))
                mIconpet->setDisplayFrame(frame);
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(me.score));
    if (mCurrentScore) mCurrentScore->setString(text);
    std::snprintf(text, sizeof text, "%u", g_everyrank.getLastweekScore());
    if (mLastScore) mLastScore->setString(text);
    setText(mLastPercent, cLocaleFormat::percent(g_everyrank.getLastweekPercent(), 1));
    setText(mLastRank, cEveryRanking::getRankText(g_everyrank.getLastweekRank(), false));
    // Exactly one of these two nodes shows: a score of 0 selects mNoRankNode, anything else
    // mCalcNode.
    show(mNoRankNode, me.score == 0);
    show(mCalcNode, me.score != 0);
    if (mProfile) {
        // The layout's own scale is read before updateProfileScale first works on the sprite and
        // is then kept as the base. Reading it again on later calls would pick up an already
        // adjusted scale.
        if (s_cardScale == 0.0f) s_cardScale = mProfile->getScale();
        eng::Texture2D* texture = cProfileImageStore::load(me.imageFile);
        if (texture) {
            mProfile->setTexture(texture);
            const eng::Size size = texture->getContentSize();
            // The rect covers the whole picture, whatever its size, because profile images need
            // not match the placeholder's dimensions.
            mProfile->setTextureRect(eng::Rect(0, 0, size.width, size.height));
        } else if (eng::SpriteFrame* none = eng::SpriteFrameCache::getInstance()->spriteFrameByName("none.png")) {
            mProfile->setDisplayFrame(none);
        }
        updateProfileScale(mProfile, s_cardScale);
    }
}

// Asks with my_rank 1, where the top page asks with 0. The view does not change until
// requestMyPageN has stored the reply.
void cWeekRankLayer::requestMyPage() {
    cRequest request("every/paging");
    request.put("page_num", 1);
    request.put("my_rank", 1);
    request.send(this, callfuncND_selector(cWeekRankLayer::requestMyPageN), true, getCurrentMainLayer());
}

void cWeekRankLayer::requestTopPage() {
    // Page 1 is reused without a request if it is already held. View 2 is excluded because the
    // container then holds friends' rows, which would otherwise be shown as the top of all
    // players.
    if (g_everyrank.getCurrentPage() == 1 && !g_everyrank.isContainerEmpty() && m_viewType != 2) {
        setViewType(1);
        return;
    }
    cRequest request("every/paging");
    request.put("page_num", 1);
    request.put("my_rank", 0);
    request.send(this, callfuncND_selector(cWeekRankLayer::requestTopPageN), true, getCurrentMainLayer());
}

void cWeekRankLayer::requestFriendPage() {
    // With no friends in the game nothing is sent, and the current view stays as it is.
    if (g_Kakao.getAppFriendSize() == 0) return;
    cRequest request("every/friend/paging");
    request.put("page_num", 1);
    request.put("my_rank", 0);
    for (const sAppFriend* player : g_Kakao.getAppFriends())
        if (player) request.put("fusn", player->userId);
    // The player is not taken from the friend list, so the own id is added separately; this way
    // the player is ranked among the friends too.
    request.put("fusn", g_Kakao.getLocalUser().userId);
    request.send(this, callfuncND_selector(cWeekRankLayer::requestFriendPageN), true, getCurrentMainLayer());
}

// Common end of the three page replies. applyPage must already have filled g_everyrank, since
// setViewType decides between the table and the player's card by whether that container is empty.
void cWeekRankLayer::onPageArrived(int viewType) {
    setViewType(viewType);
    eng::NotificationCenter::getInstance()->postNotification("everyrank");
    if (!m_everyTable || g_everyrank.isContainerEmpty()) return;
    // The scroll and focus from setViewType are set once more, because observers of "everyrank"
    // ran in between and may have changed the table.
    m_everyTable->setScrollDistance(eng::Point(0, 0));
    if (viewType == 0) m_everyTable->myFocus();
    else m_everyTable->setFocus(0);
}

// Stores a page reply in g_everyrank and returns true. On a failure it reports the error and
// returns false with the held rows untouched, so the caller leaves the current view standing.
bool cWeekRankLayer::applyPage(void* data, bool friendsPage) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cWeekRankCell::replyFailed(result, response.getError(), getCurrentMainLayer());
        return false;
    }
    // The two kinds of reply go through different parsers but end in the same container, so each
    // new page replaces what the other view was showing.
    if (friendsPage) g_everyrank.onEveryFriendRank(response.getValue());
    else g_everyrank.onEveryRank(response.getValue());
    return true;
}

void cWeekRankLayer::requestMyPageN(eng::Node*, void* data) {
    if (applyPage(data, false)) onPageArrived(0);
}

void cWeekRankLayer::requestTopPageN(eng::Node*, void* data) {
    if (applyPage(data, false)) onPageArrived(1);
}

void cWeekRankLayer::requestFriendPageN(eng::Node*, void* data) {
    if (applyPage(data, true)) onPageArrived(2);
}

// Out of service the regional nodes keep what the layout gives them.
void cWeekRankLayer::refreshMyRCRank() {
    if (!cRegionalCompetition::IsService()) return;
    if (mRCRank) mRCRank->setString(std::to_string(g_rcdata.getMyRank()));
    // Region 0 means none has been chosen yet; onRCInfo opens the region choice for the same
    // value.
    show(mRegionImage, g_rcdata.getCurrentRegion() == 0);
    show(mTownNode, g_rcdata.isOnServer());
}

void cWeekRankLayer::onChampion(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Checked again at the press, although insertChild shows the node only to champions: the
    // account's state may have changed since then.
    if (!g_Account.isChampion() || !g_MainmenuLayer) return;
    if (cChampionLayer* popup = cChampionLayer::show(g_MainmenuLayer)) g_MainmenuLayer->addChild(popup);
}

void cWeekRankLayer::onRCInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // With a region chosen, the ranking is fetched first if a new request is allowed; otherwise
    // the screen opens on the data already held. Without a region, the player is asked to choose
    // one.
    if (g_rcdata.getCurrentRegion() != 0) {
        if (g_rcdata.getRequestable()) requestRCRank();
        else openRCRank();
        return;
    }
    if (eng::Layer* main = getCurrentMainLayer())
        if (cRCRegionSelectLayer* choice = cRCRegionSelectLayer::show(main, this)) main->addChild(choice);
}

void cWeekRankLayer::requestRCRank() {
    cRequest request("area/ranking");
    request.send(this, callfuncND_selector(cWeekRankLayer::requestRCRankN), true, getCurrentMainLayer());
}

void cWeekRankLayer::requestRCRankN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // The data is stored before the panel's own rank is redrawn and the ranking screen opens,
    // since both read g_rcdata. A failed reply has returned above, so the screen does not open on
    // it.
    g_rcdata.onRanking(response.getValue());
    refreshMyRCRank();
    openRCRank();
}

void cWeekRankLayer::openRCRank() {
    if (eng::Layer* main = getCurrentMainLayer())
        if (cRCRankLayer* rank = cRCRankLayer::show(main)) main->addChild(rank);
}

// --- buttons ---

void cWeekRankLayer::onSelectSend(eng::Ref*) {
    setMode(0);
    g_SoundLobby.playBtn();
}

void cWeekRankLayer::onSelectGift(eng::Ref*) {
    setMode(1);
    g_SoundLobby.playBtn();
}

void cWeekRankLayer::onSelectBeg(eng::Ref*) {
    setMode(2);
    g_SoundLobby.playBtn();
}

void cWeekRankLayer::onEveryRankTab(eng::Ref*) {
    g_SoundLobby.playBtn();
    setRankType(0);
}

void cWeekRankLayer::onFriendRankTab(eng::Ref*) {
    setRankType(1);
    g_SoundLobby.playBtn();
}

void cWeekRankLayer::onGameSelect(eng::Ref*, unsigned int) {
    // An open popup of the lobby keeps the panel where it is.
    if (m_menu && m_menu->getLastChildByTag(cPopupLayer::kTagPopup)) return;
    g_SoundLobby.playPopupImportant();
    requestChallengeInfo();
}

void cWeekRankLayer::onBuffBonus(eng::Ref*, unsigned int) {
    eng::Node* main = getCurrentMainLayer();
    if (!main) return;
    if (cBuffBonusLayer* popup = cBuffBonusLayer::show(main)) main->addChild(popup);
}

void cWeekRankLayer::onMileage(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!g_MainmenuLayer) return;
    // An account that is not linked gets a question instead of the points popup, and its answer
    // calls the main menu's onMapping. The popup does not open by itself afterwards; the player
    // has to press again.
    if (!g_Account.isMapping()) {
        cPopupOk::show(g_MainmenuLayer, VUMPString::Get(kTextLinkFirst), g_MainmenuLayer,
                       callfunc_selector(cMainmenuLayer::onMapping));
        return;
    }
    if (cMileageLayer* popup = cMileageLayer::show(g_MainmenuLayer)) g_MainmenuLayer->addChild(popup);
}

void cWeekRankLayer::onSoundOnly(eng::Ref*, unsigned int) { g_SoundLobby.playBtn(); }

void cWeekRankLayer::onKakaoplus(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    g_Kakao.openUrl(kKakaoPlusUrl);
}

void cWeekRankLayer::onRewardInfo(eng::Ref*, unsigned int) {
    eng::Node* main = getCurrentMainLayer();
    // The popup can be non-null only if main was, so one test covers both pointers before
    // addChild.
    if (cERRewardInfoLayer* popup = main ? cERRewardInfoLayer::show(main) : nullptr) main->addChild(popup);
}

void cWeekRankLayer::onCharacter(eng::Ref* sender, unsigned int event) {
    if (g_MainmenuLayer) g_MainmenuLayer->onCharacter(sender, event);
}

void cWeekRankLayer::onMission2(eng::Ref* sender, unsigned int) {
    if (g_MainmenuLayer) g_MainmenuLayer->onMission(sender);
}

void cWeekRankLayer::onMessage2(eng::Ref* sender, unsigned int) {
    if (g_MainmenuLayer) g_MainmenuLayer->onMessage(sender);
}

void cWeekRankLayer::onFriendBtn2(eng::Ref* sender, unsigned int) {
    if (g_MainmenuLayer) g_MainmenuLayer->onFriendBtn(sender);
}

void cWeekRankLayer::onGetCoin(eng::Ref*, unsigned int) {
    g_SoundLobby.playTutorialCoinCharge();
    // The result is ignored: if the store is not full no request goes out and no reply comes,
    // though the sound has already played.
    cWeekRankCell::requestPetCoins(this, callfuncND_selector(cWeekRankLayer::onGetCoinN), getCurrentMainLayer());
}

void cWeekRankLayer::onGetCoinN(eng::Node*, void* data) {
    // The reply can outlive the lobby that owns this panel: its toast goes to the lobby only
    // while that is still the running one.
    if (cWeekRankCell::applyPetCoins(data, m_menu && m_menu == g_MainmenuLayer ? m_menu : nullptr))
        show(mGetCoin, false);
}

void cWeekRankLayer::onGachaShop(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    requestGachaInfo();
}

void cWeekRankLayer::requestGachaInfo() {
    cRequest request("gachaInfo");
    request.send(this, callfuncND_selector(cWeekRankLayer::requestGachaInfoN), true, getCurrentMainLayer());
}

void cWeekRankLayer::requestGachaInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    eng::Node* main = getCurrentMainLayer();
    // The reply handler returns void, so this reports the error and leaves in one statement, with
    // the badges and the held shop data unchanged.
    if (result != 0) return cWeekRankCell::replyFailed(result, response.getError(), main);
    g_gacha.setGachaInfo(response.getValue());
    // The two badges share one place, and an event beats "new". If both hold, only the event image
    // shows. They are updated only when the layout has both, and before the main layer is checked,
    // so they are right even if no list can be opened.
    if (mGachaEventImage && mGachaNewImage) {
        const bool event = g_gacha.isAnyGachaEvent();
        mGachaEventImage->setVisible(event);
        mGachaNewImage->setVisible(!event && g_gacha.isGachaNew());
    }
    if (!main) return;
    if (g_gacha.isAnyGachaOpen()) {
        if (cGachaListLayer* list = cGachaListLayer::show(main)) main->addChild(list);
        return;
    }
    // Reached when the reply says no gacha is open: the player gets message 586 instead of an
    // empty list.
    cPopupOk::show(main, VUMPString::Get(586));
}

void cWeekRankLayer::onRarePet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Opening the event once retires its badge: from the next updateTime tick, at most a second
    // later, the rare-pet node stays hidden.
    m_rarePet = false;
    eng::Node* main = getCurrentMainLayer();
    if (cPetRareEventLayer* popup = main ? cPetRareEventLayer::show(main) : nullptr) main->addChild(popup);
}

void cWeekRankLayer::onPet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* main = getCurrentMainLayer();
    if (cPetInventoryLayer* popup = main ? cPetInventoryLayer::show(main) : nullptr) main->addChild(popup);
}

void cWeekRankLayer::onMyRank(eng::Ref*, unsigned int) {
    // The tab does not switch on the press itself; setViewType runs when the reply arrives, so a
    // failed request leaves the old view selected.
    requestMyPage();
    g_SoundLobby.playBtn();
}

void cWeekRankLayer::onTopRank(eng::Ref*, unsigned int) {
    requestTopPage();
    g_SoundLobby.playBtn();
}

void cWeekRankLayer::onFriendEveryRank(eng::Ref*, unsigned int) {
    requestFriendPage();
    g_SoundLobby.playBtn();
}

// Maps the layout's callback names for menu items to methods. Each line returns on a match of
// target and name, and an unknown name gives null. Renaming a string here cuts that button off
// from the layout, with no error at build time.
eng::SEL_MenuHandler cWeekRankLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectSend", cWeekRankLayer::onSelectSend);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectGift", cWeekRankLayer::onSelectGift);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSelectBeg", cWeekRankLayer::onSelectBeg);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEveryRankTab", cWeekRankLayer::onEveryRankTab);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFriendRankTab", cWeekRankLayer::onFriendRankTab);
    return nullptr;
}

// The same mapping for control buttons, whose handlers also take an event argument. Several names
// may lead to one method: "onMileage", "onMileage2" and "onMileageBar" all open the daily points.
eng::SEL_CCControlHandler cWeekRankLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGameSelect", cWeekRankLayer::onGameSelect);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuffBonus", cWeekRankLayer::onBuffBonus);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMileage", cWeekRankLayer::onMileage);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMileage2", cWeekRankLayer::onMileage);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMileageBar", cWeekRankLayer::onMileage);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onVelloboxEvent", cWeekRankLayer::onSoundOnly);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onKakaoplus", cWeekRankLayer::onKakaoplus);
    // strcmp compares the whole name, so "onChampion_" with its trailing underscore gets the sound
    // alone and does not clash with "onChampion" on the next line.
    if (pTarget == this && std::strcmp(pSelectorName, "onChampion_") == 0) return cccontrol_selector(cWeekRankLayer::onSoundOnly);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChampion", cWeekRankLayer::onChampion);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRCInfo", cWeekRankLayer::onRCInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRewardInfo", cWeekRankLayer::onRewardInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMission", cWeekRankLayer::onMission2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMessage", cWeekRankLayer::onMessage2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFriend", cWeekRankLayer::onFriendBtn2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCharacter", cWeekRankLayer::onCharacter);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetCoin", cWeekRankLayer::onGetCoin);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGachaShop", cWeekRankLayer::onGachaShop);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRarePet", cWeekRankLayer::onRarePet);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPet", cWeekRankLayer::onPet);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPetList", cWeekRankLayer::onPet);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMyRank", cWeekRankLayer::onMyRank);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTopRank", cWeekRankLayer::onTopRank);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFriendEveryRank", cWeekRankLayer::onFriendEveryRank);
    return nullptr;
}

// Receives the named nodes while the layout is read. A match casts the node to the given type,
// retains it in the member and returns true; false means the name is not one of ours. A new member
// needs a line here and an entry in the destructor's list.
bool cWeekRankLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRemainTime", eng::LabelTTF*, mRemainTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSend", eng::MenuItemImage*, mSend);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGift", eng::MenuItemImage*, mGift);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBegging", eng::MenuItemImage*, mBegging);
    // Layout names count from 1 and array slots from 0, so "mTapText1" goes to slot 0.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapText1", eng::LabelTTF*, mTapText[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapText2", eng::LabelTTF*, mTapText[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapText3", eng::LabelTTF*, mTapText[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapTextUnder1", eng::LabelTTF*, mTapTextUnder[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapTextUnder2", eng::LabelTTF*, mTapTextUnder[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTapTextUnder3", eng::LabelTTF*, mTapTextUnder[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTableParent", eng::Layer*, mTableParent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageNode", eng::Node*, mMileageNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageText", eng::LabelTTF*, mMileageText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageTextUnder", eng::LabelTTF*, mMileageTextUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageBtn", eng::ControlButton*, mMileageBtn);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMileageBtn2", eng::ControlButton*, mMileageBtn2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mChampion", eng::Node*, mChampion);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMessageNew", eng::Sprite*, mMessageNew);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMissionComplete", eng::Sprite*, mMissionComplete);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMissionNew", eng::Sprite*, mMissionNew);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriendEvent", eng::Node*, mFriendEvent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFootStampNode", eng::Node*, mFootStampNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBuffBonusNode", eng::Node*, mBuffBonusNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGachaEventImage", eng::Sprite*, mGachaEventImage);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGachaNewImage", eng::Sprite*, mGachaNewImage);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGetCoin", eng::ControlButton*, mGetCoin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGetCoinNode", eng::Node*, mGetCoinNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRarePetNode", eng::Node*, mRarePetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode", eng::Node*, mPetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mHighlight", eng::Sprite*, mHighlight);
    // The slot numbers are the rank types used by setRankType: all players in 0, friends in 1.
    // Swapping them would highlight the wrong tab.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryRankTab", eng::MenuItemImage*, mRankTab[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriendRankTab", eng::MenuItemImage*, mRankTab[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryRankActive", eng::Sprite*, mRankActive[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriendRankActive", eng::Sprite*, mRankActive[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEveryRankNode", eng::Node*, mRankNode[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mFriendRankNode", eng::Node*, mRankNode[1]);
    // Here the slots follow the view types of setViewType: the player's own page in 0, the top in
    // 1, and the friends' view in 2, bound below.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMyRankBtn", eng::ControlButton*, mViewBtn[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTopRankBtn", eng::ControlButton*, mViewBtn[1]);
    // The third view slot's button and captions all carry the name "3"; the kind tells them
    // apart (a button, then the on-caption, then the off-caption).
    if (pTarget == this && std::strcmp(pMemberVariableName, "3") == 0) {
        // The first label finds mViewTextOn[2] empty and goes there; the second finds it taken and
        // goes to mViewTextOff[2]. Changing the order of the two captions in the layout would
        // therefore swap them.
        if (auto* button = dynamic_cast<eng::ControlButton*>(pNode)) eng::assignRetained(mViewBtn[2], button);
        else if (auto* label = dynamic_cast<eng::LabelTTF*>(pNode))
            eng::assignRetained(mViewTextOn[2] ? mViewTextOff[2] : mViewTextOn[2], label);
        return true;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMyRankTextOn", eng::LabelTTF*, mViewTextOn[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTopRankTextOn", eng::LabelTTF*, mViewTextOn[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMyRankTextOff", eng::LabelTTF*, mViewTextOff[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTopRankTextOff", eng::LabelTTF*, mViewTextOff[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNoplayNode", eng::Node*, mNoplayNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mProfile", eng::Sprite*, mProfile);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNick", eng::LabelTTF*, mNick);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCurrentScore", eng::LabelBMFont*, mCurrentScore);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIcon", eng::Sprite*, mIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIconpet", eng::Sprite*, mIconpet);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNoRankNode", eng::Node*, mNoRankNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCalcNode", eng::Node*, mCalcNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLastScore", eng::LabelBMFont*, mLastScore);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLastRank", eng::LabelTTF*, mLastRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLastPercent", eng::LabelTTF*, mLastPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEffect", eng::Node*, mEffect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRCRank", eng::LabelTTF*, mRCRank);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRegionImage", eng::Node*, mRegionImage);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTownNode", eng::Node*, mTownNode);
    return false;
}
