/*
 * Opens the attendance popup on an intro board, then swaps in a second, touchable board at the
 * same day, and closes it after its "exit" timeline. onEnter builds both boards in hidden scroll
 * views and starts a chain of timers: firstMovedEnd moves both to the current day and
 * touchStateEnable does the swap. The end of "Default Timeline" makes the intro visible, and onOk
 * cancels whatever timers are left before it starts the closing.
 */
#include "Classes/popup/cAttendenceEventLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cAttendenceEventScrollLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {
const float kViewX = 21.0f;
const float kViewY = 75.0f;
const float kFrameHeight = 655.0f;
// The two board views are added without a z of their own, so the frame at 1 lies over them and a
// message at 2 over the frame.
const int kFrameZ = 1;
const int kMessageZ = 2;
// The intro's wait by days claimed: the later the day, the longer the board travels.
const float kIntroDelays[7] = {0.1f, 0.6f, 0.8f, 0.95f, 1.1f, 1.25f, 1.4f};
// The visible top of each day: -(board height - v).
const float kDayTops[6] = {650.0f, 840.0f, 1020.0f, 1190.0f, 1380.0f, 1560.0f};
} // namespace

cAttendenceEventLayerLoader* cAttendenceEventLayerLoader::loader() {
    auto* l = new cAttendenceEventLayerLoader();
    l->autorelease();
    return l;
}

cAttendenceEventLayer* cAttendenceEventLayer::create() {
    auto* p = new cAttendenceEventLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cAttendenceEventLayer::init() { return cPopupLayer::init(); }

cAttendenceEventLayer::~cAttendenceEventLayer() { dropAnimationManager(m_animationManager, this); }

cAttendenceEventLayer* cAttendenceEventLayer::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cAttendenceEventLayer*>(
        readLayout(kLayout, parent, kLoaderName, cAttendenceEventLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cAttendenceEventLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

float cAttendenceEventLayer::introDelay(int dayIndex) {
    // Out-of-range days are clamped, so the table is not read past its ends: -1 waits 0.1 and 9
    // waits 1.4 seconds.
    return kIntroDelays[std::min(std::max(dayIndex, 0), 6)];
}

bool cAttendenceEventLayer::dayOffset(int dayIndex, float& y) {
    if (dayIndex < 0 || dayIndex > 6) return false;
    // Offsets run from the most negative at the top of the board to 0 at its bottom. Day 0 gives
    // -(kBoardHeight - 650), the very top, as the view is 650 high; day 6 is the bottom and must
    // not index kDayTops, which has six entries.
    y = dayIndex == 6 ? 0.0f : -(cAttendenceEventScrollLayer::kBoardHeight - kDayTops[dayIndex]);
    return true;
}

eng::ScrollView* cAttendenceEventLayer::addBoardView(eng::Node* popup, eng::Node* board, const eng::Size& content,
                                                     const eng::Point& at, const char* name) {
    eng::ScrollView* view = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight), board);
    view->setName(name);
    view->setContentSize(content);
    view->setPosition(at);
    view->setDirection(eng::kScrollViewDirectionVertical);
    view->setBounceable(false);
    view->setTouchEnabled(false);
    popup->addChild(view);
    view->setVisible(false);
    return view;
}

void cAttendenceEventLayer::setUpFrame(eng::Node* popup) {
    if (auto* frame = dynamic_cast<eng::Scale9Sprite*>(popup->getChildByTag(kTagFrame))) {
        frame->setSpriteFrameName("frame_scroll.png");
        frame->setPreferredSize(eng::Size(kViewWidth, kFrameHeight));
        popup->reorderChild(frame, kFrameZ);
    }
}

void cAttendenceEventLayer::onEnter() {
    cPopupLayer::onEnter();
    m_touchReady = false;
    m_phase = g_Account.getIsAttendanceEvent().phase;

    m_board = cAttendenceEventScrollLayer::create();
    m_introBoard = cAttendenceEventScrollLayer::create();
    m_board->setName("board");
    m_introBoard->setName("intro");
    m_board->setTopLayer(this);
    m_introBoard->setTopLayer(this);
    const eng::Size content(kViewWidth, cAttendenceEventScrollLayer::kBoardHeight);
    m_introView = addBoardView(this, m_introBoard, content, eng::Point(kViewX, kViewY), "mIntroView");
    m_view = addBoardView(this, m_board, content, eng::Point(kViewX, kViewY), "mScrollView");
    setUpFrame(this);
    // Puts the intro at the top of the board, the same offset that dayOffset gives the other view
    // for day 0 in the next call.
    m_introView->setContentOffset(eng::Point(0, -(cAttendenceEventScrollLayer::kBoardHeight - kViewHeight)), false);
    setAutoScroll(0, 2.0f);
    scheduleOnce(schedule_selector(cAttendenceEventLayer::firstMovedEnd), kFirstMoveSeconds);
}

void cAttendenceEventLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Textures that something still holds stay in the cache, so this comes after the base class
    // has handled the exit.
    eng::TextureCache::getInstance()->removeUnusedTextures();
    setTouchDispatch(true);
}

void cAttendenceEventLayer::setAutoScroll(int dayIndex, float) {
    if (!m_view) return;
    if (m_introBoard) m_introBoard->setAni(dayIndex);
    float y = 0;
    // The view jumps without animation. During the opening it is still hidden, so it is already at
    // the right day when touchStateEnable shows it.
    if (dayOffset(dayIndex, y)) m_view->setContentOffset(eng::Point(0, y), false);
}

void cAttendenceEventLayer::firstMovedEnd(float) {
    // A finished week (phase 70 and above) rests on the last day.
    const int dayIndex = std::min(cAttendenceEventScrollLayer::dayIndex(m_phase), 6);
    // A phase of 9 or less keeps both boards at day 0, where onEnter put them.
    if (m_phase > 9) setAutoScroll(dayIndex, introDelay(dayIndex));
    // The wait grows with the day: day index 3 waits 0.95 seconds, so taps start about 3.05
    // seconds after onEnter.
    scheduleOnce(schedule_selector(cAttendenceEventLayer::touchStateEnable), introDelay(dayIndex));
}

void cAttendenceEventLayer::touchStateEnable(float) {
    if (m_board) m_board->CharacterNodeShow();
    if (m_view) {
        m_view->setVisible(true);
        m_view->setTouchEnabled(true);
    }
    if (m_introView) m_introView->setVisible(false);
    m_touchReady = true;
}

void cAttendenceEventLayer::showPopup(const std::string& text) { cPopupOk::show(this, text, kMessageZ); }

void cAttendenceEventLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // A pending firstMovedEnd or touchStateEnable would otherwise bring the board back while the
    // popup is closing.
    unscheduleAllSelectors();
    if (m_view) m_view->setVisible(false);
    if (m_introView) m_introView->setVisible(false);
    // Without a closing timeline the popup closes at once; touches stay on.
    if (!runSequence(m_animationManager, "exit")) return close(this);
    setTouchDispatch(false);
}

void cAttendenceEventLayer::completedAnimationSequenceNamed(const char* name) {
    // A null name becomes an empty string, which matches neither branch.
    const std::string sequence = name ? name : "";
    if (sequence == "Default Timeline") {
        if (m_view) m_view->setVisible(false);
        if (m_introView) m_introView->setVisible(true);
    } else if (sequence == "exit") {
        if (m_view) m_view->setVisible(false);
        close(this);
        setTouchDispatch(true);
    }
}

bool cAttendenceEventLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cAttendenceEventLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cAttendenceEventLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cAttendenceEventLayer::onOk);
    // A layout button may be bound to "onClose" or "onOk"; both close the popup the same way.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cAttendenceEventLayer::onOk);
    return nullptr;
}
