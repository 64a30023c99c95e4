/*
 * Runs the lobby as one layer that shows one of three panels under mRoot, chosen by a mode number:
 * 0 for the ranking, 1 for the game grid, 2 for item selection. Entering registers observers,
 * loads sprite sheets and queues popups, and stepEntry then spreads the remaining work over the
 * following frames. Account values reach the labels and badges through refresh methods, called by
 * mode changes, notifications and a one-second timer. Popups and hints wait in two queues, and
 * each close notification brings up the next. On exit the panels move to a list outside the layer,
 * which frees them one by one.
 */
#include "Classes/lobby/cMainmenuLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cStoredScenes.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopPending.h"
#include "Classes/tutorial/cTutorial.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <deque>
#include <string>

// These values are static, so they outlive the layer: a lobby built after a round finds what the
// previous one left.
int cMainmenuLayer::mGameType = 16;
bool cMainmenuLayer::s_OnceFlag = true;
bool cMainmenuLayer::s_BeforeSceneCare = false;
int cMainmenuLayer::m4MinuteEventType = 0;
cMainmenuLayer* g_MainmenuLayer = nullptr;

namespace {
const char* const kSource = "Classes/lobby/cMainmenuLayer";

// UI text numbers of the names of game types 1 to 40.
const int kGameNameStrings[40] = {
    110, 111, 112, 113, 114, 116, 115, 214, 120, 232,   //  1-10
    121, 241, 247, 248, 251, 265, 337, 338, 351, 353,   // 11-20
    354, 373, 377, 383, 392, 401, 409, 414, 416, 426,   // 21-30
    458, 460, 468, 490, 510, 524, 536, 543, 564, 612,   // 31-40
};
// Lobby icon numbers of game types 1 to 10; from 11 on the icon carries the type's own number.
const int kFirstIcons[10] = {3, 5, 1, 4, 2, 9, 6, 10, 7, 8};

const char* const kSheets[] = {"lb_tps/lb_mini_pc.plist", "lb_tps/lb_main_01.plist", "result_tps/result_windows.plist",
                               "lb_tps_update/lb_update.plist"};

// Binds a node of kind T into slot (retained); another kind leaves the slot empty and shows the
// assertion box naming this class's source and the member's own line.
template <class T>
bool bind(T*& slot, eng::Node* node, int line) {
    T* cast = dynamic_cast<T*>(node);
    if (!cast) {
        // A null node fails the cast as well and lands here. Releasing first keeps an earlier
        // binding from surviving a failed one.
        eng::safeRelease(slot);
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", line);
        // True says that the name belongs to this class, not that the node was accepted.
        return true;
    }
    eng::assignRetained(slot, cast);
    return true;
}

void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

// The panels of a main menu that left, each with the way it is let go. They are freed one a
// frame from the second frame after the scene swap on: the swap's frame shows the next scene and
// the frame after it frees the replaced scene itself, and a panel's clean-up and its tree's
// destruction (the ranking's cells, the grid's cells, the item screen) are a frame's work of
// their own. Exited panels are paused and touch nothing: they only wait to be freed.
struct LeftPanel {
    // The list owns one reference to the panel, taken over from the layer. letGo is a plain
    // function pointer, so the functions given to it can't capture the layer, which may be gone by
    // the time they run.
    eng::Node* panel;
    void (*letGo)(eng::Node*);
};
// The list is created on first use and isn't destroyed at program exit, so it stays valid while
// other static objects are torn down.
std::deque<LeftPanel>& leftPanels() {
    static std::deque<LeftPanel>* panels = new std::deque<LeftPanel>();
    return *panels;
}
// Counted in calls of releaseLeftPanel. With three panels waiting, calls 1 and 2 only count down
// and calls 3, 4 and 5 free one panel each.
const int kLeftPanelWait = 2;
int s_leftPanelWait = 0;

void releaseLeftPanel() {
    std::deque<LeftPanel>& panels = leftPanels();
    if (panels.empty()) return;
    if (s_leftPanelWait > 0) {
        --s_leftPanelWait;
        return;
    }
    // The entry is copied and taken off the list before letGo runs, so the clean-up can't meet a
    // panel that is still listed.
    const LeftPanel left = panels.front();
    panels.pop_front();
    left.letGo(left.panel);
    left.panel->release();
}

// Takes over the caller's reference without retaining again, so the caller must clear its own
// pointer afterwards.
void leaveLater(eng::Node* panel, void (*letGo)(eng::Node*)) {
    if (!panel) return;
    // A panel already attached exits with the scene now; its clean-up waits.
    if (panel->getParent()) panel->removeFromParentAndCleanup(false);
    // Only the first panel starts the wait. Those added behind it share the countdown, so they
    // don't push the first release further back.
    if (leftPanels().empty()) s_leftPanelWait = kLeftPanelWait;
    leftPanels().push_back({panel, letGo});
    eng::Director::getInstance()->addFrameEndHook(&releaseLeftPanel);
}

// Attaches the chosen panel to the holder; takes any other one out without clean-up, so it keeps
// its content and schedules for the next time it shows.
void placePanel(eng::Node* panel, bool chosen, eng::Node* holder) {
    if (!panel) return;
    if (chosen) {
        // A panel that is already attached is left alone, so choosing the same mode again doesn't
        // make it exit and enter. Without a holder it stays detached.
        if (!panel->getParent() && holder) holder->addChild(panel);
    } else if (panel->getParent()) {
        panel->removeFromParentAndCleanup(false);
    }
}
} // namespace

cMainmenuBuilderLoader* cMainmenuBuilderLoader::loader() {
    auto* l = new cMainmenuBuilderLoader();
    l->autorelease();
    return l;
}

// --- game names and icons ---

int cMainmenuLayer::getGameNameString(int type) {
    // -1 marks a type without a name, which getGameName turns into an empty string. Type 8, for
    // example, gives text number 214.
    if (type < 1 || type > 40) return -1;
    return kGameNameStrings[type - 1];
}

std::string cMainmenuLayer::getGameName(int type) {
    int n = getGameNameString(type);
    if (n < 0) return std::string();
    const char* text = VUMPString::Get(n);
    return text ? text : std::string();
}

// Type 3 takes icon 1 from the table and gives "lb_menu01.png"; type 16 uses its own number and
// gives "lb_menu16.png". Both are 13 characters, well within the buffer.
std::string cMainmenuLayer::getGameIcon(int type) {
    if (type < 1 || type > 40) return std::string();
    char name[24];
    std::snprintf(name, sizeof name, "lb_menu%02d.png", type <= 10 ? kFirstIcons[type - 1] : type);
    return name;
}

// --- construction ---

cMainmenuLayer* cMainmenuLayer::create() {
    // The caller gets an autoreleased layer and must retain it or add it to a parent to keep it.
    // If init fails, the layer is deleted directly and the destructor undoes the registration made
    // in the constructor.
    auto* layer = new cMainmenuLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cMainmenuLayer::cMainmenuLayer() {
    g_MainmenuLayer = this;
    setCurrentMainLayer(this);
}

cMainmenuLayer::~cMainmenuLayer() {
    // The next lobby's constructor may already have put itself into both pointers, so they are
    // cleared only if they still name this layer.
    if (g_MainmenuLayer == this) g_MainmenuLayer = nullptr;
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
    // Normally onExit has done this already and the call returns at once. It matters for a layer
    // destroyed while still observing.
    observe(false);
    eng::safeRelease(mCoin);
    eng::safeRelease(mMilk);
    eng::safeRelease(mChargeTime);
    eng::safeRelease(mBallTime);
    eng::safeRelease(mBallTimeDetail);
    eng::safeRelease(mRoot);
    eng::safeRelease(mMessageNew);
    eng::safeRelease(mLifeCnt);
    eng::safeRelease(mMissionComplete);
    eng::safeRelease(mMissionNew);
    eng::safeRelease(mQuelboNew);
    eng::safeRelease(mXmasNew);
    eng::safeRelease(mAttend7New);
    eng::safeRelease(mFriendEvent);
    eng::safeRelease(mBottomLayer);
    eng::safeRelease(mTopLayer);
    eng::safeRelease(mGuestLayer);
    eng::safeRelease(mLifeRoot);
    eng::safeRelease(mFreeLifeRoot);
    eng::safeRelease(mFreeTime);
    eng::safeRelease(mShopEvent);
    eng::safeRelease(mShopEventLayer1);
    eng::safeRelease(mShopEventLayer2);
    eng::safeRelease(sale_);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 3; ++i) {
            eng::safeRelease(mEventNode[s][i]);
            eng::safeRelease(mEventValue[s][i]);
        }
    m_popupQueue.clear();
    // Hints still waiting were not attached by showStoreHint, so no parent cleans them up. Their
    // actions and timers are stopped here, then the reference taken in storeHint is dropped.
    for (eng::Node* node : m_hintQueue) {
        node->cleanup();
        node->release();
    }
    m_hintQueue.clear();
    // After a normal exit the three pointers are null and this does nothing. It frees the panels
    // of a layer that was destroyed without exiting.
    releasePanels();
    // The manager can outlive this layer if others hold it, so it must not keep a pointer back. A
    // delegate set by someone else is left in place.
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
}

bool cMainmenuLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void cMainmenuLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

// --- entry and exit ---

void cMainmenuLayer::observe(bool on) {
    // Calls that change nothing are dropped, so entering twice can't register a handler twice, and
    // onExit and the destructor may both switch off.
    if (on == m_observing) return;
    m_observing = on;
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    struct Entry {
        const char* name;
        eng::SEL_CallFuncO handler;
    };
    // One table serves both adding and removing, so a new notification needs just one entry here.
    const Entry entries[] = {
        {"changecash", callfuncO_selector(cMainmenuLayer::onChangeCash)},
        {"popupclose", callfuncO_selector(cMainmenuLayer::onPopupClose)},
        {"changecharacter", callfuncO_selector(cMainmenuLayer::onChangeCharacter)},
        {"shopevent", callfuncO_selector(cMainmenuLayer::onShopEvent)},
        {"hintclose", callfuncO_selector(cMainmenuLayer::onHintClose)},
        {"changepet", callfuncO_selector(cMainmenuLayer::onChangePet)},
    };
    for (const Entry& e : entries) {
        const bool pet = std::string(e.name) == "changepet";
        if (pet && !cPetData::IsService()) continue;
        if (on)
            center->addObserver(this, e.handler, e.name, nullptr);
        else
            center->removeObserver(this, e.name);
    }
}

void cMainmenuLayer::addSheets() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) frames->addSpriteFramesWithFile(sheet);
    if (cPetData::IsService()) frames->addSpriteFramesWithFile("lb_tps/lb_mini_pet.plist");
}

// The base onEnter comes last because it enters the children: their sprite sheets, the observers
// and the queued popups are ready by then. The popups are only queued here, and revealEntry shows
// the first.
void cMainmenuLayer::onEnter() {
    g_Tutorial.CheckOff();
    cStoredScenes::onLobbyReached();
    addSheets();
    eng::Director* director = eng::Director::getInstance();
    // The director may have been left paused by the scene before, and a paused one would keep the
    // entry timers from running. Multi-touch is off in the lobby only; onExit turns it on again.
    director->resume();
    director->setMultiTouch(false);
    observe(true);
    schedule(static_cast<eng::SEL_SCHEDULE>(&cMainmenuLayer::updateTime), 1.0f);
    // Store purchases the server has not confirmed yet (a kill, a lost reply, a cancelled retry)
    // go again at every lobby entry, before any entry popup can take a held one of them.
    cShopPending::resendAll(this);
    queueEntryPopups();
    eng::Layer::onEnter();
}

void cMainmenuLayer::onEnterTransitionDidFinish() {
    // The entry frame builds the screen behind the loading picture; the next one frees the scene
    // left (a round's whole tree after a round) and builds nothing of the lobby; the one after
    // builds the ranking's rows; the picture comes down in the frame after that together with
    // the first popup and toast, so the player first sees the whole lobby with them as before,
    // and no frame carries two of these (the rows with a popup, or with a round's release, were
    // over 2 ms together). The lobby's effects load two frames after that, past the frame the
    // rows' pictures arrive in. Scheduled before the panels' own checks (timers run in the order
    // they were made).
    m_entryStep = 0;
    schedule(schedule_selector(cMainmenuLayer::stepEntry), 0.0f);
    eng::Layer::onEnterTransitionDidFinish();
    // Sets the sale mark at once instead of leaving it to the first tick of updateTime, a second
    // later.
    updateRubySale();
}

// Runs once a frame, and the counter selects the step: the first call waits, the second builds the
// rows, the third reveals the lobby, the fourth waits, and the fifth ends the timer and loads the
// sounds.
void cMainmenuLayer::stepEntry(float /*dt*/) {
    switch (m_entryStep++) {
    case 0:
        return;
    case 1:
        // From here on, a ranking that setMode loads is no longer told that the entry is pending,
        // since no later step would build its rows.
        m_entryPending = false;
        if (m_weekRank) m_weekRank->buildRows();
        return;
    case 2:
        revealEntry();
        return;
    case 3:
        return;
    default:
        unschedule(schedule_selector(cMainmenuLayer::stepEntry));
        preloadSounds(0);
    }
}

// Shows one popup and one hint at most. The others follow one at a time, through "popupclose" and
// "hintclose".
void cMainmenuLayer::revealEntry() {
    m_revealPending = false;
    removeLoading(0);
    showStorePopup();
    showStoreHint();
}

// The panels are handed over before the base onExit, so they leave the tree first and exit through
// their own removal, not as children of this layer.
void cMainmenuLayer::onExit() {
    observe(false);
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
    eng::Director::getInstance()->setMultiTouch(true);
    handOverPanels();
    eng::Layer::onExit();
}

// Each panel gets the clean-up its kind needs, in the same order as in releasePanels: for the grid
// Release, cleanup, then removeAnimation. A change to one method must be repeated in the other.
void cMainmenuLayer::handOverPanels() {
    leaveLater(m_weekRank, [](eng::Node* panel) { panel->cleanup(); });
    leaveLater(m_gameSelect, [](eng::Node* panel) {
        auto* grid = static_cast<cNewGameSelectLayer*>(panel);
        grid->Release();
        grid->cleanup();
        grid->removeAnimation();
    });
    leaveLater(m_itemSelect, [](eng::Node* panel) {
        auto* items = static_cast<cItemSelectLayer*>(panel);
        items->cleanup();
        items->removeAnimation();
    });
    // The references move to the list.
    m_weekRank = nullptr;
    m_gameSelect = nullptr;
    m_itemSelect = nullptr;
}

size_t cMainmenuLayer::leftPanelCount() { return leftPanels().size(); }

// Frees everything now instead of over several frames. With the wait set to zero, each pass of the
// loop frees a panel.
void cMainmenuLayer::releaseLeftPanels() {
    s_leftPanelWait = 0;
    while (!leftPanels().empty()) releaseLeftPanel();
}

// The immediate counterpart of handOverPanels. The grid's Release comes before its removal and the
// animations go after it; the references are dropped last, because the calls above still need the
// objects.
void cMainmenuLayer::releasePanels() {
    if (m_gameSelect) m_gameSelect->Release();
    eng::Node* panels[] = {m_weekRank, m_gameSelect, m_itemSelect};
    for (eng::Node* panel : panels) {
        if (!panel) continue;
        // An attached panel exits with its removal; a detached one is not running.
        if (panel->getParent())
            panel->removeFromParentAndCleanup(true);
        else
            panel->cleanup();
    }
    if (m_gameSelect) m_gameSelect->removeAnimation();
    if (m_itemSelect) m_itemSelect->removeAnimation();
    eng::safeRelease(m_weekRank);
    eng::safeRelease(m_gameSelect);
    eng::safeRelease(m_itemSelect);
}

// --- panels ---

void cMainmenuLayer::insertChild() {
    // Loads the item screen once and retains it, since placePanel takes it out of the tree
    // whenever another mode shows. After a failed load the pointer stays null, and the next call
    // tries again.
    if (m_itemSelect) return;
    m_itemSelect = cItemSelectLayer::load(this);
    if (m_itemSelect) m_itemSelect->retain();
}

void cMainmenuLayer::prepareGameSelect() {
    // The load happens inside the test and only if there is no grid yet. An existing grid is left
    // untouched, and a failed load returns here as well.
    if (m_gameSelect || !(m_gameSelect = cNewGameSelectLayer::load(this))) return;
    m_gameSelect->retain();
    m_gameSelect->setScrollLayer();
}

// Each mode loads its panel when first needed, sets the bars around it and then swaps the panels.
// Panels stay loaded after a switch, so going back is cheap and keeps their state. A number other
// than 0, 1 or 2 would leave the root without a panel.
void cMainmenuLayer::setMode(int mode) {
    m_mode = mode;
    if (mode == 0) {
        if (!m_weekRank && (m_weekRank = cWeekRankLayer::load(this))) {
            // During the entry the ranking is told that its rows are still to come; stepEntry
            // calls buildRows for them later.
            m_weekRank->insertChild(m_entryPending);
            m_weekRank->retain();
        }
        showNode(mTopLayer, true);
        showNode(mBottomLayer, true);
        showNode(mShopEventLayer1, true);
        showNode(mShopEventLayer2, true);
        refreshMissionNewState();
        refreshMessageNewState();
        updateFriendEvent();
    } else if (mode == 1) {
        if (!m_gameSelect && (m_gameSelect = cNewGameSelectLayer::load(this))) m_gameSelect->retain();
        showNode(mBottomLayer, false);
        showNode(mTopLayer, false);
        showNode(mShopEventLayer1, false);
        showNode(mShopEventLayer2, false);
    } else if (mode == 2) {
        showNode(mTopLayer, true);
        showNode(mBottomLayer, false);
        // The item screen must exist before onRefresh, because getCoin asks it for the amount as
        // soon as it is loaded.
        insertChild();
        if (m_itemSelect) m_itemSelect->onRefresh();
        onRefresh();
        showNode(mShopEventLayer1, true);
        showNode(mShopEventLayer2, true);
    }
    placePanel(m_weekRank, mode == 0, mRoot);
    placePanel(m_gameSelect, mode == 1, mRoot);
    placePanel(m_itemSelect, mode == 2, mRoot);
    checkToturial();

    // The pointer only marks which popup is the lobby event, for the comparison in showStorePopup.
    // Clearing it on each mode change keeps it from matching an old popup.
    m_lobbyEventPopup = nullptr;
    if (g_Account.isRegularEvent() && mode == 0 && !m_lobbyEventPending) {
        // Read before the new popup goes in. If others were already waiting, the event popup takes
        // its turn behind them instead of starting the queue here.
        const bool wasEmpty = m_popupQueue.empty();
        m_lobbyEventPopup = g_Account.getViewStuffe("Lobby", true);
        if (m_lobbyEventPopup) {
            storePopup(m_lobbyEventPopup);
            if (wasEmpty) showStorePopup();
        }
    }
}

void cMainmenuLayer::setModeByChallengeMessage() {
    // If item selection is already showing, only its challenge part is refreshed. Otherwise
    // setMode(2) opens it and refreshes all of it.
    if (m_mode == 2 && m_itemSelect)
        m_itemSelect->onRefreshChallenge(this);
    else
        setMode(2);
}

// --- labels and badges ---

// Item selection is built on its first opening: until then no item is checked.
int cMainmenuLayer::getCoin() const {
    // Once loaded, the item screen answers even while another panel shows, so the label can differ
    // from the account's own coins.
    return m_itemSelect ? m_itemSelect->getCoin() : static_cast<int>(g_Account.getCoin());
}

void cMainmenuLayer::updateCoin() {
    if (mCoin) mCoin->setString(std::to_string(getCoin()));
}

void cMainmenuLayer::onRefresh() {
    if (mCoin) mCoin->setString(std::to_string(getCoin()));
    if (mMilk) mMilk->setString(g_Account.getMilkString());
    refreshMessageNewState();
    refreshMissionNewState();
}

void cMainmenuLayer::refreshMyCell() {
    if (m_weekRank) m_weekRank->refreshMy();
}

void cMainmenuLayer::refreshMessageNewState() { setMessageNewVisible(g_Account.isMessageNew()); }

// The layer's own badge has priority. The ranking's badge is used only if the layout bound none
// here, and without either the call does nothing.
void cMainmenuLayer::setMessageNewVisible(bool visible) {
    if (mMessageNew)
        mMessageNew->setVisible(visible);
    else if (m_weekRank)
        m_weekRank->setMessageNewVisible(visible);
}

void cMainmenuLayer::refreshMissionNewState() {
    if (m_weekRank) m_weekRank->refreshMissionNewState();
}

// Works in one direction only: it passes false once invites are inactive and otherwise leaves the
// ranking as it is.
void cMainmenuLayer::updateFriendEvent() {
    if (g_Account.isInviteUnActive() && m_weekRank) m_weekRank->updateFriendEvent(false);
}

std::string cMainmenuLayer::shopEventText(unsigned v) {
    if (v > 99) {
        const double multiplier = (static_cast<double>(v) + 100) / 100;
        if (v % 100 == 0) return "x" + std::to_string(v / 100 + 1);
        return "x" + cLocaleFormat::decimal(multiplier, v % 10 == 0 ? 1 : 2);
    }
    if (v > 0) return "+" + cLocaleFormat::percent(v);
    return std::string();
}

// Each of the three goods has two nodes: style 0 for multipliers, style 1 for percentages. A value
// of 150 shows the first, 30 the second, and 0 hides both. One nonzero value is enough to set
// m_shopEvent, which updateTime relies on.
void cMainmenuLayer::refreshShopEvent() {
    m_shopEvent = false;
    for (int i = 0; i < 3; ++i) {
        const unsigned v = g_Account.getShopEventValue(i);
        const int style = v > 99 ? 0 : 1;
        showNode(mEventNode[0][i], v > 99);
        showNode(mEventNode[1][i], v >= 1 && v <= 99);
        if (v != 0) {
            if (mEventValue[style][i]) mEventValue[style][i]->setString(shopEventText(v));
            m_shopEvent = true;
        }
    }
    showNode(mShopEvent, m_shopEvent);
}

// Null means either an index out of range or a node that the layout didn't bind, so callers must
// check.
eng::Node* cMainmenuLayer::getShopEventNode(int style, int index) const {
    if (style < 0 || style > 1 || index < 0 || index > 2) return nullptr;
    return mEventNode[style][index];
}

eng::LabelBMFont* cMainmenuLayer::getShopEventValue(int style, int index) const {
    if (style < 0 || style > 1 || index < 0 || index > 2) return nullptr;
    return mEventValue[style][index];
}

void cMainmenuLayer::updateRubySale() {
    const bool sale = g_Account.isRubySaleEvent();
    // Called every second, so it touches the node only when the state has really changed.
    if (sale_ && sale_->isVisible() != sale) sale_->setVisible(sale);
}

void cMainmenuLayer::FinishTutoPopUp() {
    if (m_itemSelect) m_itemSelect->StoreRecommendPopup();
}

// The unused argument lets the method serve as a timer callback; here it is called directly with
// 0.
void cMainmenuLayer::removeLoading(float /*dt*/) { cAsynLoad::sharedAsynLoad()->hideLoadingImage(); }

void cMainmenuLayer::updateTime(float) {
    // The notification leads back to refreshShopEvent, which clears m_shopEvent once all values
    // are zero and so ends the posting. Until then it is posted again each second. An end date
    // equal to the current second still counts as running.
    if (m_shopEvent &&
        g_Account.getShopEventEnddate() < static_cast<unsigned>(eng::Clock::now()))
        eng::NotificationCenter::getInstance()->postNotification("shopevent");
    if (cPetData::IsService()) g_petdata.calcChargedCoin(g_Account.getCurrentPetSerial());
    updateRubySale();
}

// --- notifications ---

void cMainmenuLayer::onChangeCash(eng::Ref*) { onRefresh(); }

void cMainmenuLayer::onChangeCharacter(eng::Ref*) {
    // The local user's entry is updated before the cell is refreshed, so whatever the refresh
    // reads from it is already new.
    g_Kakao.getLocalUser().character = g_Account.getCurrentCharacter(false);
    refreshMyCell();
}

void cMainmenuLayer::onChangePet(eng::Ref*) { refreshMyCell(); }

void cMainmenuLayer::onShopEvent(eng::Ref*) { refreshShopEvent(); }

void cMainmenuLayer::onPopupClose(eng::Ref*) {
    // While a regular event's list is still open, its popups come first and the queue waits for a
    // later close.
    if (g_Account.isRegularEvent() && !g_Account.isRegularListClosed()) return;
    showStorePopup();
}

void cMainmenuLayer::onHintClose(eng::Ref*) { showStoreHint(); }

// --- the back key ---

void cMainmenuLayer::keyBackClicked() {
    // The key is ignored while it is switched off, while a request is running or while the resume
    // popup is up. The line below adds the regular event's popups, which this key must not close.
    if (!m_backKeyEnabled || cRequest::isRequest() || (g_ResumeDelegate && g_ResumeDelegate->isPopup())) return;
    if (g_Account.isRegularEvent() && (!g_Account.isRegularListClosed() || !g_Account.isRegularStuffClosed())) return;
    // Each press goes back one step: an open popup closes and the mode stays. Without a popup, 2
    // goes to 1, 1 goes to 0, and 0 asks before quitting.
    if (eng::Node* popup = findLastDescendantByTag(cPopupLayer::kTagPopup)) {
        // Closes at once, without its exit animation.
        if (eng::Node* parent = popup->getParent()) parent->removeChild(popup, true);
    } else if (m_mode == 0) {
        cPopupOkCancel::show(this, this, callfunc_selector(cMainmenuLayer::onTerminate), nullptr, nullptr,
                             VUMPString::Get(kQuitText));
    } else if (m_mode == 1) {
        setMode(0);
    } else if (m_mode == 2) {
        setMode(1);
    }
    // Reached by every accepted press; an ignored one returned above and stays silent.
    g_SoundLobby.playBtn();
}

void cMainmenuLayer::onTerminate() { eng::Director::getInstance()->end(); }

// --- popup and toast queues ---

void cMainmenuLayer::storePopup(eng::Node* node) { m_popupQueue.push(node); }

void cMainmenuLayer::storePopupLater(std::function<eng::Node*()> build) { m_popupQueue.pushLater(std::move(build)); }

void cMainmenuLayer::storePopupFront(eng::Node* node) { m_popupQueue.pushFront(node); }

// The hint has no parent while it waits, so the queue holds a reference. Either showStoreHint or
// the destructor gives it back.
void cMainmenuLayer::storeHint(eng::Node* node) {
    if (!node) return;
    node->retain();
    m_hintQueue.push_back(node);
}

void cMainmenuLayer::showStorePopup() {
    if (m_popupQueue.empty()) return;
    // "popupclose" arrives while the closing popup is still attached: it counts as one.
    if (countDescendantsByTag(cPopupLayer::kTagPopup, 2) >= 2) return;
    eng::Node* next = m_popupQueue.takeNext();
    if (!next) return;
    // The regular store popup goes to the front of the queue, so it follows the lobby event
    // directly, ahead of those already waiting.
    if (next == m_lobbyEventPopup) storePopupFront(g_Account.getRegularStorePopup());
    addChild(next, 0);
    // addChild has taken its own reference, so the one that came from the queue is dropped. From
    // here on the popup lives as long as it is attached.
    next->release();
}

// Unlike popups, hints aren't counted first: each call attaches the next one, even if another is
// still showing.
void cMainmenuLayer::showStoreHint() {
    if (m_hintQueue.empty()) return;
    eng::Node* next = m_hintQueue.front();
    m_hintQueue.pop_front();
    addChild(next, 0);
    next->release();
}

// A popup that is still queued counts as much as one on screen, so the answer can be true with
// nothing visible.
bool cMainmenuLayer::isPopupExist() const {
    return !m_popupQueue.empty() || findDescendantByTag(cPopupLayer::kTagPopup) != nullptr;
}

// --- layout bindings ---

bool cMainmenuLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // False tells the layout reader that the name isn't handled here, either because it is meant
    // for another target or because no name below matches.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mCoin") return bind(mCoin, pNode, 101);
    if (name == "mMilk") return bind(mMilk, pNode, 102);
    if (name == "mChargeTime") return bind(mChargeTime, pNode, 103);
    if (name == "mBallTime") return bind(mBallTime, pNode, 104);
    if (name == "mBallTimeDetail") return bind(mBallTimeDetail, pNode, 105);
    if (name == "mRoot") return bind(mRoot, pNode, 106);
    if (name == "mMessageNew") return bind(mMessageNew, pNode, 107);
    if (name == "mLifeCnt") return bind(mLifeCnt, pNode, 108);
    if (name == "mMissionComplete") return bind(mMissionComplete, pNode, 109);
    if (name == "mMissionNew") return bind(mMissionNew, pNode, 110);
    if (name == "mQuelboNew") return bind(mQuelboNew, pNode, 111);
    if (name == "mXmasNew") return bind(mXmasNew, pNode, 112);
    if (name == "mAttend7New") return bind(mAttend7New, pNode, 113);
    if (name == "mFriendEvent") return bind(mFriendEvent, pNode, 114);
    if (name == "mBottomLayer") return bind(mBottomLayer, pNode, 115);
    if (name == "mTopLayer") return bind(mTopLayer, pNode, 116);
    if (name == "mGuestLayer") return bind(mGuestLayer, pNode, 117);
    if (name == "mLifeRoot") return bind(mLifeRoot, pNode, 118);
    if (name == "mFreeLifeRoot") return bind(mFreeLifeRoot, pNode, 119);
    if (name == "mFreeTime") return bind(mFreeTime, pNode, 120);
    if (name == "mShopEvent") return bind(mShopEvent, pNode, 121);
    if (name == "mShopEventLayer1") return bind(mShopEventLayer1, pNode, 122);
    if (name == "mShopEventLayer2") return bind(mShopEventLayer2, pNode, 123);
    if (name == "sale_") return bind(sale_, pNode, 124);
    static const char* const kKinds[3] = {"Coin", "Bell", "Foot"};
    // Builds the twelve event names instead of listing them. With s = 0 and i = 1,
    // "mBellEventNode1" goes to mEventNode[0][1] with number 131; with s = 1 and i = 2,
    // "mFootEventValue2" goes to mEventValue[1][2] with number 145. The layout counts styles from
    // 1, the arrays from 0.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 3; ++i) {
            const std::string suffix = std::string(kKinds[i]) + "Event";
            const std::string style = std::to_string(s + 1);
            if (name == "m" + suffix + "Node" + style) return bind(mEventNode[s][i], pNode, 130 + s * 3 + i);
            if (name == "m" + suffix + "Value" + style) return bind(mEventValue[s][i], pNode, 140 + s * 3 + i);
        }
    return false;
}

// Each macro returns its handler if target and name match, so the final null means an unknown
// name. The layout's names needn't equal the methods': "onNotice" leads to onMission.
eng::SEL_MenuHandler cMainmenuLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSetting", cMainmenuLayer::onSetting);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onShop", cMainmenuLayer::onShop);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNotice", cMainmenuLayer::onMission);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMyInfo", cMainmenuLayer::onMyInfo);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMessage", cMainmenuLayer::onMessage);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFriend", cMainmenuLayer::onFriendBtn);
    return nullptr;
}

eng::SEL_CCControlHandler cMainmenuLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoinBuy", cMainmenuLayer::onCoinBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMilkBuy", cMainmenuLayer::onMilkBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBallBuy", cMainmenuLayer::onBallBuy);
    // "onSetting" is also a menu item name above. Controls need a handler of another type, so the
    // same name leads to a separate method here.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSetting", cMainmenuLayer::onSetting2);
    return nullptr;
}

// The body is empty because nothing in the lobby waits for a layout animation to end.
void cMainmenuLayer::completedAnimationSequenceNamed(const char*) {}
