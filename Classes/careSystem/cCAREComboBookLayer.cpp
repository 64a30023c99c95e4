/*
 * Drives the combo book popup from its opening animation to its exit. The first onEnter builds the
 * scroll view, plays the all-complete overlay if the account asks for it, and starts the opening
 * sequence, whose end reveals the list. While the list scrolls, the view's callbacks reach
 * onScrolled, which asks the scroll layer whether a line has come due and lets isMoveCellPosition
 * hand a recycled row of cells to it. Leaving runs through onBack, the "exit" sequence and then
 * close, while onExit gives back what the book still holds.
 */
#include "Classes/careSystem/cCAREComboBookLayer.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/cCAREComboBookScrollLayer.h"
#include "Classes/careSystem/cCAREComboCompleteLayer.h"
#include "Classes/careSystem/cCAREComboRewardLayer.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"

#include "engine/platform/Log.h"

#include <cstring>

cCAREComboBookLayerBuilderLoader* cCAREComboBookLayerBuilderLoader::loader() {
    auto* l = new cCAREComboBookLayerBuilderLoader();
    l->autorelease();
    return l;
}

cCAREComboBookLayer* cCAREComboBookLayer::create() {
    auto* p = new cCAREComboBookLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCAREComboBookLayer::init() {
    return eng::Layer::init();
}

cCAREComboBookLayer::~cCAREComboBookLayer() {
    // A book that was loaded but never entered gets no onExit, so the managers are given back here
    // as well.
    dropAnimationManager(m_animationManager, this);
    m_allComplete.ReleaseManager();
}

cCAREComboBookLayer* cCAREComboBookLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both when nothing was read and when the root is of another type, so one
    // check covers both.
    auto* book = dynamic_cast<cCAREComboBookLayer*>(
        readLayout(kLayout, owner, "cComboLayer", cCAREComboBookLayerBuilderLoader::loader(), &manager));
    if (!book) {
        eng::log("[W] cCAREComboBookLayer - %s does not give the book", kLayout);
        return nullptr;
    }
    book->setAnimationManager(manager);
    return book;
}

void cCAREComboBookLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::SEL_CCControlHandler cCAREComboBookLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The macro returns onBack itself when the target is this book and the name matches; the
    // nullptr below is for every other selector.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCAREComboBookLayer::onBack);
    return nullptr;
}

void cCAREComboBookLayer::onEnter() {
    cPopupLayer::onEnter();
    // m_built is never reset, so entering again neither builds a second list nor replays the
    // opening.
    if (m_built) return;
    m_built = true;
    // Must come before the check below: it reads the all-complete flag from the account and
    // creates the view whose touch ClearEventCheck turns off.
    createScrollView();
    if (m_allClearShowing) ClearEventCheck();
    // Without its opening the list would stay hidden.
    if (!runSequence(m_animationManager, "Default Timeline")) completedAnimationSequenceNamed("Default Timeline");
}

void cCAREComboBookLayer::createScrollView() {
    int rows = 0;
    for (int c = 0; c < cCAREComboBookScrollLayer::kCategories; ++c) {
        const int size = g_CareData ? g_CareData->getComboMaxSize(c) : 0;
        // Rounds up per category, because a category always starts on a new row: 5 combos take (5
        // + 3) / 4 = 2 rows. Sizes of 5, 4, 3 and 1 give 5 rows and a height of 1000.
        rows += (size + cCAREComboBookScrollLayer::kColumns - 1) / cCAREComboBookScrollLayer::kColumns;
    }
    const float height = static_cast<float>(rows * cCAREComboBookScrollLayer::kRowHeight + 500);
    m_scrollLayer = cCAREComboBookScrollLayer::create();
    m_scrollLayer->setName("combolist");
    // Rows, book and size have to be set before addChild below. The book is already running, so
    // adding the view enters the scroll layer, which lays out its lines and cells from these
    // values at once.
    m_scrollLayer->setRows(rows);
    m_scrollLayer->setTopLayer(this);
    m_scrollLayer->setScrollSize(static_cast<int>(height));

    m_scrollView = eng::ScrollView::create(eng::Size(450, 500), m_scrollLayer);
    m_scrollView->setName("comboscroll");
    m_scrollView->setDelegate(this);
    m_scrollView->setSlowness(70);
    m_scrollView->setContentSize(eng::Size(450, height));
    m_scrollView->setPosition(eng::Point(33, 120));
    m_scrollView->setBounceable(false);
    m_scrollView->setDirection(eng::kScrollViewDirectionVertical);
    m_contentHeight = height;
    addChild(m_scrollView);
    // With bouncing off the view holds the offset at its limit: the list opens at its top.
    m_scrollView->setContentOffset(eng::Point(0, 100 - height), false);
    m_scrollView->setVisible(false);
    m_tracker.ringRow = 0;
    m_tracker.lastLine = 6;
    m_allClearShowing = g_Account.isCareComboAllClear();
}

void cCAREComboBookLayer::setScrollTouch(bool on) {
    if (m_scrollView) m_scrollView->setTouchEnabled(on);
}

void cCAREComboBookLayer::ClearEventCheck() {
    if (m_playLayer) m_playLayer->playSFX(18, 1);
    // Touch stays off until setIsClearAct(false), which the reward step leads to.
    setScrollTouch(false);
    m_allComplete.node = g_CCBIDataManager.load(kAllCompleteLayout, this, &m_allComplete.animationManager);
    if (m_allComplete.node) {
        m_allComplete.node->setName("allcomplete");
        addChild(m_allComplete.node, 10);
    }
    // Scheduled even if the overlay could not be read, so the reward step still comes and the list
    // is not left locked.
    scheduleOnce(schedule_selector(cCAREComboBookLayer::showRewardGetAni), kRewardDelay);
}

void cCAREComboBookLayer::showRewardGetAni(float) {
    m_allComplete.SetVisible(false);
    cCAREComboRewardLayer* reward = cCAREComboRewardLayer::load(this);
    eng::Layer* main = getCurrentMainLayer();
    if (!reward || !main) {
        // Without the reward popup the book must not stay locked in its all-complete state.
        setIsClearAct(false);
        return;
    }
    reward->setBookLayer(this);
    main->addChild(reward);
}

void cCAREComboBookLayer::setIsClearAct(bool on) {
    m_allClearShowing = on;
    if (on) return;
    setScrollTouch(true);
    // Clearing the account's flag keeps the next opening from playing the all-complete state
    // again. Leaving before the reward step does not come through here, so the flag then stays
    // set.
    g_Account.setIsCareComboAllClear(false);
}

void cCAREComboBookLayer::showComboPopup(int comboNumber) {
    // The false asks for the plain card rather than the completion look. The card is added to the
    // main layer, not to the book.
    cCAREComboCompleteLayer* card = cCAREComboCompleteLayer::load(this, comboNumber, false);
    eng::Layer* main = getCurrentMainLayer();
    if (card && main) main->addChild(card);
}

void cCAREComboBookLayer::scrollViewDidScroll(eng::ScrollView* view) {
    if (view) onScrolled(view->getContentOffset().y);
}

void cCAREComboBookLayer::onScrolled(float y) {
    if (!m_scrollLayer) return;
    // The first offset is only a baseline, since no direction can be told from a single value.
    if (m_tracker.lastOffset == 0) {
        m_tracker.lastOffset = y;
        return;
    }
    if (y == m_tracker.lastOffset) return;
    // A growing offset moves towards the end of the list: from -500 to -480 is direction 1, back
    // again is 2. One callback moves at most one row of cells.
    const int direction = y > m_tracker.lastOffset ? 1 : 2;
    if (m_scrollLayer->isMoving(m_tracker.lastLine, y, direction)) isMoveCellPosition(direction);
    m_tracker.lastOffset = y;
}

void cCAREComboBookLayer::isMoveCellPosition(int direction) {
    if (!m_scrollLayer) return;
    const int lines = m_scrollLayer->getPosSize();
    int target = direction == 1 ? m_tracker.lastLine + 1 : m_tracker.lastLine - 6;
    if (target < 0) return;
    if (target >= lines) target = lines - 1;
    if (target == m_tracker.lastLine) return;
    const bool reversal = (m_tracker.lastDirection == 2 && direction == 1) || (m_tracker.lastDirection == 1 && direction == 2);
    if (!reversal) {
        m_tracker.ringRow += direction == 1 ? 1 : -1;
        if (m_tracker.ringRow < 0) m_tracker.ringRow = 6;
        if (m_tracker.ringRow > 6) m_tracker.ringRow = 0;
    }
    m_tracker.lastDirection = direction;
    m_tracker.lastLine += direction == 1 ? 1 : -1;
    m_scrollLayer->setCellPosition(target, m_tracker.ringRow);
}

void cCAREComboBookLayer::onBack(eng::Ref*, unsigned int) {
    if (m_leaving) return;
    g_SoundLobby.playBtn();
    // The list is created in code and not read from the layout, so it is hidden here before the
    // exit sequence plays.
    if (m_scrollView) m_scrollView->setVisible(false);
    closeThroughExit(m_animationManager, m_leaving);
}

void cCAREComboBookLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        if (m_scrollView) {
            m_scrollView->setVisible(true);
            // Bouncing had to be off until now so that the first offset was held at the list's
            // top.
            m_scrollView->setBounceable(true);
        }
    } else if (std::strcmp(name, "exit") == 0) {
        if (m_scrollView) m_scrollView->setVisible(false);
        // Gives back the cells, the titles and their managers before the book closes. The lines
        // are cleared too, so a late scroll callback finds nothing to move.
        if (m_scrollLayer) m_scrollLayer->Release();
        close(this);
    }
}

void cCAREComboBookLayer::onExit() {
    // The book may leave before the delay has run out; the reward popup must not open for it
    // afterwards.
    unschedule(schedule_selector(cCAREComboBookLayer::showRewardGetAni));
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    if (m_allComplete.node) {
        m_allComplete.node->removeFromParentAndCleanup(true);
        m_allComplete.node = nullptr;
    }
    m_allComplete.ReleaseManager();
    setTouchDispatch(true);
}
