/*
 * Runs the mission list from its opening timeline to its close. load builds the popup, and onEnter
 * starts a per-frame task that prepares the table while the timeline plays; the end of the
 * timeline calls insertChild, which attaches and shows it. While the popup is entered, the
 * "updateMission" notification refreshes the table. onExit stops the task, removes the observer,
 * gives up the table and brings the lobby's marks up to date.
 */
#include "Classes/popup/cMissionListPopupLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cMissionListPopup.h"
#include "Classes/popup/cMissionListTable.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <string>

// The caller gets an autoreleased popup and must attach or retain it; one whose init fails is
// deleted directly, as it has not entered the pool.
cMissionListPopupLayer* cMissionListPopupLayer::create() {
    auto* p = new cMissionListPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cMissionListPopupLayerBuilderLoader* cMissionListPopupLayerBuilderLoader::loader() {
    auto* l = new cMissionListPopupLayerBuilderLoader();
    l->autorelease();
    return l;
}

cMissionListPopupLayer::cMissionListPopupLayer() = default;

// Covers a popup that was built but never entered, for which onExit does not run.
cMissionListPopupLayer::~cMissionListPopupLayer() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(m_table);
}

bool cMissionListPopupLayer::init() { return cPopupLayer::init(); }

cMissionListPopupLayer* cMissionListPopupLayer::load(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(kLayout, owner, &manager, "cMissionLayer",
                                             cMissionListPopupLayerBuilderLoader::loader());
    // A null root also casts to null, so a failed load and a layout of another class share this
    // branch, and the manager's reference is given back in both.
    auto* popup = dynamic_cast<cMissionListPopupLayer*>(root);
    if (!popup) {
        eng::safeRelease(manager);
        eng::log("[W] cMissionListPopupLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The popup takes its own hold on the manager before the load's reference is released.
    popup->setAnimation(manager);
    eng::safeRelease(manager);   // the load handed over a reference of its own
    return popup;
}

void cMissionListPopupLayer::setAnimation(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// --- the table ---

void cMissionListPopupLayer::completedAnimationSequenceNamed(const char* name) {
    // The null test must come first, since a std::string cannot be built from a null pointer.
    // Other timelines ending here change nothing.
    if (!name || std::string(name) != "Default Timeline") return;
    insertChild();
    // The regular event may show one of its hidden objects on this page; it places the view.
    g_Account.getViewStuffe("mission", false);
}

void cMissionListPopupLayer::ShowPopup() {
    if (cMissionListPopup* detail = cMissionListPopup::show(this, std::string())) addChild(detail);
}

void cMissionListPopupLayer::makeTable() {
    // Lets buildTableAhead and insertChild both ask for the table without making a second one.
    if (m_table) return;
    m_table = cMissionListTable::create(true);
    if (!m_table) return;
    // This reference keeps the table alive through the frames in which it has no parent yet.
    m_table->retain();
    m_table->setMainmenuLayer(g_MainmenuLayer);
}

void cMissionListPopupLayer::buildTableAhead(float) {
    // A part a frame behind the opening timeline, which hides them: the table with its rows'
    // data, then its first view's cells two at a time. The timeline's end shows the table.
    if (!m_table) {
        makeTable();
        // After a failed creation the task ends instead of trying every frame; insertChild makes
        // one more attempt.
        if (!m_table) unschedule(schedule_selector(cMissionListPopupLayer::buildTableAhead));
        return;
    }
    // Work ends when the table has been attached or prebuildCells reports 0.
    if (m_table->getParent() || m_table->prebuildCells(kCellsAheadPerFrame) == 0)
        unschedule(schedule_selector(cMissionListPopupLayer::buildTableAhead));
}

void cMissionListPopupLayer::insertChild() {
    // A table that already has a parent has been shown, so a repeated call changes nothing.
    if (m_table && m_table->getParent()) return;
    unschedule(schedule_selector(cMissionListPopupLayer::buildTableAhead));
    // Makes the table now if the timeline ended before the per-frame task could.
    makeTable();
    if (!m_table) return;
    addChild(m_table);
    m_table->showCells();
    m_table->reloadData();
    m_table->setVisible(true);
    m_table->setZOrder(1);
    // The frame gets order 2 against the table's 1, so among siblings it is drawn over the rows. A
    // layout without the tagged node still shows the table.
    m_frame = findDescendantByTag(kTagFrame);
    if (m_frame) {
        m_frame->setVisible(true);
        m_frame->setZOrder(2);
    }
}

void cMissionListPopupLayer::updateCell(eng::Ref*) {
    // An update that arrives before the table exists is dropped.
    if (m_table) m_table->refreshAll();
}

void cMissionListPopupLayer::Release() { eng::safeRelease(m_table); }

// --- closing ---

void cMissionListPopupLayer::onBack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The close runs from the scheduler, after the button's own event handling has returned.
    scheduleOnce(schedule_selector(cMissionListPopupLayer::onClose), 0.01f);
}

void cMissionListPopupLayer::onClose(float) {
    if (m_table) m_table->setVisible(false);
    close(this);
}

// Closes at once, with neither the sound nor the delay of onBack; the 0 is an unused time step.
void cMissionListPopupLayer::onNotify_BingoClosed(eng::Ref*) { onClose(0); }

void cMissionListPopupLayer::onEnter() {
    cPopupLayer::onEnter();
    // An interval of 0 runs the task every frame.
    if (!m_table) schedule(schedule_selector(cMissionListPopupLayer::buildTableAhead), 0);
    eng::NotificationCenter::getInstance()->addObserver(
        this, callfuncO_selector(cMissionListPopupLayer::updateCell), "updateMission", nullptr);
}

void cMissionListPopupLayer::onExit() {
    // Stopped before the table is released, so that no later frame builds one for a popup that has
    // left.
    unschedule(schedule_selector(cMissionListPopupLayer::buildTableAhead));
    cPopupLayer::onExit();
    eng::NotificationCenter::getInstance()->removeObserver(this, "updateMission");
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(m_table);
    // Comes before the lobby refresh, so the lobby redraws its marks after this check has run.
    if (m_newCheck) g_Setting.checkMissionNewInfo();
    if (g_MainmenuLayer) g_MainmenuLayer->refreshMissionNewState();
}

// --- binding ---

eng::SEL_MenuHandler cMissionListPopupLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMissionListPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    // The layout's "onOk" name leads to onBack; there is no handler called onOk in this class.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionListPopupLayer::onBack);
    return nullptr;
}

// Nothing is bound by name; insertChild finds the frame by its tag instead.
bool cMissionListPopupLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }
