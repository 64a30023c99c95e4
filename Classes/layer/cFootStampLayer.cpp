/*
 * Shows the account's lives and flies a footstamp from the life icons at a round start. Both the
 * redraw and the one-second tick take a fresh snapshot from the account; the tick only renews the
 * time text, and when the picture no longer matches it posts a notification that leads back to the
 * redraw. Layout nodes are bound by name while the layout is read, and code that uses them allows
 * for a missing one. The footstamp's timeline manager is held separately and is let go on exit, on
 * replacement or on destruction.
 */
#include "Classes/layer/cFootStampLayer.h"

#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// One reading of the account, taken whole so that the view, its text and the number of lives
// belong together.
struct sLifeState {
    cFootStampLayer::View view = cFootStampLayer::kViewFull;
    std::string text;   // the remaining time (unlimited) or the countdown (recharging)
    uint32_t lives = 0;
};

// Catches the account up first: an unlimited period that has run out is cleared, the lives
// whose recharge time has passed are added; only then is the view taken.
sLifeState deriveLifeState() {
    sLifeState s;
    std::string text;
    // A false result from getLifeTimeString means the unlimited period still runs; true sends the
    // reading on to the counted lives.
    if (g_Account.getLifTime() != 0 && !g_Account.getLifeTimeString(text)) {
        s.view = cFootStampLayer::kViewUnlimited;
        s.text = text;
    } else {
        // The failed branch may have left text behind, so it is emptied before the countdown is
        // asked for.
        text.clear();
        g_Account.getChargeTimeString(text);
        // Compared only after getChargeTimeString, which may add lives: with a maximum of 5, a
        // recharge from 4 to 5 gives the full view here, not a finished countdown.
        if (g_Account.getBall() < g_Account.getLifeMax()) {
            s.view = cFootStampLayer::kViewRecharging;
            s.text = text;
        }
    }
    // Read last for the same reason, so the number includes lives just added.
    s.lives = g_Account.getBall();
    return s;
}

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

cFootStampLayerBuilderLoader* cFootStampLayerBuilderLoader::loader() {
    auto* l = new cFootStampLayerBuilderLoader();
    l->autorelease();
    return l;
}

// --- construction ---

cFootStampLayer* cFootStampLayer::create() {
    auto* layer = new cFootStampLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The loader is registered under the class name used in the layout, which lets the reader build
// this class for the root instead of a plain layer.
cFootStampLayer* cFootStampLayer::createWithCCB(eng::Ref* owner) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cFootStampLayer", cFootStampLayerBuilderLoader::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::Node* root = reader->readNodeGraphFromFile(kLayout, owner);
    reader->release();
    // A layout that cannot be read and a root of another class both end as null here.
    auto* widget = dynamic_cast<cFootStampLayer*>(root);
    if (!widget) eng::log("[W] cFootStampLayer - %s does not give the widget", kLayout);
    return widget;
}

// The layout nodes were retained when they were bound, so each one is released here, besides the
// footstamp's manager.
cFootStampLayer::~cFootStampLayer() {
    dropFootStampManager();
    eng::safeRelease(mBallTime);
    eng::safeRelease(mBallTimeDetail);
    for (eng::Sprite*& life : mLife) eng::safeRelease(life);
    eng::safeRelease(mLifeCnt);
    eng::safeRelease(mCntRoot);
    eng::safeRelease(mLimitRoot);
}

bool cFootStampLayer::init() { return eng::Layer::init(); }

void cFootStampLayer::dropFootStampManager() {
    if (!m_footStamp.animationManager) return;
    // The delegate is cleared while our reference still keeps the manager alive; after the release
    // the pointer might be dead.
    m_footStamp.animationManager->setDelegate(nullptr);
    eng::safeRelease(m_footStamp.animationManager);
}

// --- entry and exit ---

void cFootStampLayer::onEnter() {
    eng::Layer::onEnter();
    // Draws at once, since the first tick comes only a second later.
    updateLife();
    schedule(schedule_selector(cFootStampLayer::updateTime), 1.0f);
    auto* center = eng::NotificationCenter::getInstance();
    // Both observers and the timer are set up on each entry, so onExit has to remove all three or
    // a second entry would double them.
    center->addObserver(this, callfuncO_selector(cFootStampLayer::onChangeMoney), "changecash", nullptr);
    center->addObserver(this, callfuncO_selector(cFootStampLayer::onChangeLife), "changelife", nullptr);
}

void cFootStampLayer::onExit() {
    eng::Layer::onExit();
    unschedule(schedule_selector(cFootStampLayer::updateTime));
    auto* center = eng::NotificationCenter::getInstance();
    center->removeObserver(this, "changecash");
    center->removeObserver(this, "changelife");
    // The manager retains its delegate: clearing it ends the widget-manager cycle.
    dropFootStampManager();
}

// --- the views ---

cFootStampLayer::View cFootStampLayer::shownView() const {
    // The order matters: the count label is hidden under unlimited lives as well as while
    // recharging, so the unlimited root is tested first and recharging is what remains.
    if (mLimitRoot && mLimitRoot->isVisible()) return kViewUnlimited;
    if (mLifeCnt && mLifeCnt->isVisible()) return kViewFull;
    return kViewRecharging;
}

void cFootStampLayer::updateLife() {
    const sLifeState s = deriveLifeState();
    // All three texts are hidden first, so each case below has to show only its own.
    showNode(mLifeCnt, false);
    showNode(mBallTime, false);
    showNode(mBallTimeDetail, false);
    switch (s.view) {
    case kViewUnlimited:
        if (mBallTime) mBallTime->setString(s.text);
        showNode(mBallTime, true);
        showNode(mLimitRoot, true);
        showNode(mCntRoot, false);
        break;
    case kViewRecharging:
        if (mBallTimeDetail) mBallTimeDetail->setString(s.text);
        showNode(mBallTimeDetail, true);
        showNode(mLimitRoot, false);
        showNode(mCntRoot, true);
        break;
    case kViewFull: {
        // The lives above the five icons, not above the maximum.
        char count[16];
        // Seven lives give "+2", five or fewer "+0"; the test keeps the unsigned subtraction from
        // wrapping.
        std::snprintf(count, sizeof count, "+%d", s.lives > 5 ? static_cast<int>(s.lives - 5) : 0);
        if (mLifeCnt) mLifeCnt->setString(count);
        showNode(mLifeCnt, true);
        showNode(mLimitRoot, false);
        showNode(mCntRoot, true);
        break;
    }
    }
    // The icons follow the number of lives in every view: with 3 lives, icons 0 to 2 show and 3
    // and 4 are hidden.
    for (uint32_t i = 0; i < 5; ++i) showNode(mLife[i], s.lives > i);
}

// Renews the time text of the view on screen; when the view the account now gives differs
// (or the lives changed), every lives display is told to redraw.
void cFootStampLayer::updateTime(float /*dt*/) {
    const sLifeState s = deriveLifeState();
    uint32_t shownLives = 0;
    // The icons on screen serve as the memory of the last drawn number, up to five.
    for (eng::Sprite* life : mLife)
        if (life && life->isVisible()) ++shownLives;
    // Above five lives the icons cannot tell numbers apart: going from 8 to 9 lights five both
    // times, so the label's "+3" is compared with "+4".
    const bool livesChanged = shownLives != (s.lives < 5 ? s.lives : 5) ||
                              (s.view == kViewFull && mLifeCnt && s.lives > 5 &&
                               mLifeCnt->getString() != "+" + std::to_string(s.lives - 5));
    if (s.view != shownView() || livesChanged) {
        // Posted rather than redrawn directly, so other observers follow too; this widget's own
        // redraw also sets the text, hence the return.
        eng::NotificationCenter::getInstance()->postNotification("changelife");
        return;
    }
    if (s.view == kViewUnlimited && mBallTime) mBallTime->setString(s.text);
    if (s.view == kViewRecharging && mBallTimeDetail) mBallTimeDetail->setString(s.text);
}

void cFootStampLayer::onChangeLife(eng::Ref*) { updateLife(); }
void cFootStampLayer::onChangeMoney(eng::Ref*) { updateLife(); }

// --- buying ---

void cFootStampLayer::setBallBuy(eng::Ref* target, eng::SEL_CallFunc selector) {
    // The target is a bare pointer, so it must outlive the widget or be cleared here; a null
    // target or selector brings back the default action.
    m_buyTarget = target;
    m_buySelector = selector;
}

void cFootStampLayer::onBallBuy(eng::Ref* sender, unsigned int event) {
    if (m_buyTarget && m_buySelector) {
        (m_buyTarget->*m_buySelector)();
        return;
    }
    if (g_MainmenuLayer) g_MainmenuLayer->onBallBuy(sender, event);
}

// --- the footstamp ---

bool cFootStampLayer::play(const eng::Point& worldPoint, eng::CCBAnimationManagerDelegate* delegate) {
    if (g_Account.getLifTime() != 0) return false;
    // Brings the icons in line with the account before one of them is chosen as the starting
    // point.
    updateLife();
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.loadbyCache(kFootStamp, this, &manager);
    if (!node || !manager) {
        // Without a sequence nobody would hear its end: report nothing played so the round
        // start goes on at once.
        eng::safeRelease(manager);
        eng::log("[W] cFootStampLayer - %s gives no animation", kFootStamp);
        return false;
    }
    // The former manager is dropped only now, so a failed load above leaves it untouched.
    dropFootStampManager();
    m_footStamp.node = node;
    m_footStamp.animationManager = manager;   // retained once for us by the load
    manager->setDelegate(this);
    addChild(node);
    manager->runAnimationsForSequenceIdTweenDuration(0, 0);
    // The caller's delegate replaces the widget, which then no longer hears the end; hiding the
    // footstamp with stop() falls to the caller.
    if (delegate) manager->setDelegate(delegate);

    // Picks the first hidden icon, the place just after the remaining lives: 3 lives start from
    // icon 3, 4 or more from the last, icon 4.
    const uint32_t lives = g_Account.getBall();
    eng::Sprite* icon = mLife[lives <= 3 ? lives : 4];
    // The icon's position is in its parent's space, while the footstamp is a child of this layer,
    // so it goes through world space. Without an icon the node keeps its loaded position.
    if (icon && icon->getParent())
        node->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
    const eng::Point target = convertToNodeSpace(worldPoint);
    // Waits 7 frames and moves for 26, at thirty frames a second about 0.23 and 0.87 seconds, 1.1
    // in all.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(7 * kFrame),
                                          eng::EaseInOut::create(eng::MoveTo::create(26 * kFrame, target), 2.0f),
                                          nullptr));
    return true;
}

void cFootStampLayer::stop() {
    // The node is only hidden and stays a child of the widget.
    if (m_footStamp.node) m_footStamp.node->setVisible(false);
}

void cFootStampLayer::completedAnimationSequenceNamed(const char*) { stop(); }

// --- layout bindings ---

bool cFootStampLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Each macro returns true from this method when the name matches, so the final false means
    // that the name is not one of ours.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBallTime", eng::LabelTTF*, mBallTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBallTimeDetail", eng::LabelTTF*, mBallTimeDetail);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLife0", eng::Sprite*, mLife[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLife1", eng::Sprite*, mLife[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLife2", eng::Sprite*, mLife[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLife3", eng::Sprite*, mLife[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLife4", eng::Sprite*, mLife[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLifeCnt", eng::LabelBMFont*, mLifeCnt);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCntRoot", eng::Node*, mCntRoot);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLimitRoot", eng::Node*, mLimitRoot);
    return false;
}

eng::SEL_MenuHandler cFootStampLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cFootStampLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBallBuy", cFootStampLayer::onBallBuy);
    return nullptr;
}
