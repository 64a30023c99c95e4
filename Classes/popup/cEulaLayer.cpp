/*
 * Runs a popup whose frame holds either a native web view or a text table. The loaders build the
 * frame, then set type and table, which must happen before onEnter, since that decides by type
 * whether to listen for other popups. The content stays back until the intro sequence ends, or
 * appears at once when there is no intro. The web view is driven through static cWebView calls, so
 * it has to be hidden, shown and removed explicitly as the popup is covered, uncovered and closed.
 */
#include "Classes/popup/cEulaLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cNoticePopupTable.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cEulaLayer";
// The lines the assertion box names for the four members, in binding order.
constexpr int kLineAgreeText = 84, kLineAgreeTextUnder = 85, kLineOk = 86, kLineAgree = 87;
// Kept in design coordinates: showWebView passes it on as it is, and getRect converts it.
const eng::Rect kDesignRect(29, 163, 418, 470);
} // namespace

// --- construction ---

cEulaLayer* cEulaLayer::create() {
    cEulaLayer* p = new cEulaLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cEulaLayerLoader* cEulaLayerLoader::loader() {
    auto* l = new cEulaLayerLoader();
    l->autorelease();
    return l;
}

cEulaLayer::cEulaLayer() = default;

cEulaLayer::~cEulaLayer() {
    // Does nothing after a normal onExit, since m_observing is false by then.
    stopObserving();
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mOk);
    eng::safeRelease(mAgree);
    eng::safeRelease(mAgreeText);
    eng::safeRelease(mAgreeTextUnder);
    // Runs for both page types, whether or not this popup opened a view.
    cWebView::remove();
}

bool cEulaLayer::init() { return cPopupLayer::init(); }

cEulaLayer* cEulaLayer::load(eng::Node* owner) {
    const std::string file = g_Config.getLocalizeTitle() + "title_ccb/noticepopup.ccbi";
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(file.c_str(), owner, &manager, "cEulaLayer", cEulaLayerLoader::loader());
    cEulaLayer* popup = dynamic_cast<cEulaLayer*>(root);
    if (!popup) {
        if (manager) manager->release();
        eng::log("[W] cEulaLayer - %s does not give the popup", file.c_str());
        return nullptr;
    }
    // Has to follow the load, because m_offered fills up while the layout binds its members.
    popup->reportMissingMembers();
    popup->setAnimationMgr(manager);
    if (manager) manager->release();   // the load's reference; setAnimationMgr took the popup's
    return popup;
}

cEulaLayer* cEulaLayer::loadWebNotice(eng::Node* owner, int type) {
    cEulaLayer* popup = load(owner);
    // The type is set after loading, since a new popup starts as TYPE_NOTICE. It must be in place
    // before the popup enters the scene.
    if (popup) popup->setType(type);
    return popup;
}

cEulaLayer* cEulaLayer::loadNotice(eng::Node* owner, const std::string& text) {
    cEulaLayer* popup = load(owner);
    if (!popup) return nullptr;
    cNoticePopupTable* table = cNoticePopupTable::create(text);
    if (table) {
        // The table stays hidden while the frame plays its intro; introEnded shows it.
        table->setVisible(false);
        table->reloadData();
        popup->addChild(table);
    }
    // A plain pointer without a reference of its own: the table lives as long as it is a child of
    // the popup. It is null when no table was made.
    popup->setTable(table);
    popup->setType(TYPE_NOTICE);
    return popup;
}

void cEulaLayer::setAnimationMgr(eng::CCBAnimationManager* manager) { keepAnimationManager(m_animationManager, manager, this); }

void cEulaLayer::reportMissingMembers() const {
    // A member offered with the wrong kind was reported when it was offered.
    const int lines[] = {kLineAgreeText, kLineAgreeTextUnder, kLineOk, kLineAgree};
    for (int i = 0; i < 4; ++i)
        if (!(m_offered & (1u << i))) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", lines[i]);
}

// --- scene ---

void cEulaLayer::onEnter() {
    cPopupLayer::onEnter();
    // Both kinds of page use the title nodes 1000 and 1001; 1002 to 1005 stay hidden.
    for (int tag = 1001; tag <= 1005; ++tag)
        if (eng::Node* title = findDescendantByTag(tag)) title->setVisible(false);
    // Must come after the hiding loop, which also covers 1001; in the other order that title would
    // end up hidden.
    for (int tag = 1000; tag <= 1001; ++tag)
        if (eng::Node* title = findDescendantByTag(tag)) title->setVisible(true);
    // The mark reflects the stored setting on entry. The captions are filled only when the mark
    // itself is bound.
    if (mAgree) {
        mAgree->setVisible(g_Setting.IsTodayNoneCheckNotice());
        // A missing text gives null, which is replaced by an empty caption below.
        const char* caption = VUMPString::Get(kTextHideToday);
        if (mAgreeText) mAgreeText->setString(caption ? caption : "");
        if (mAgreeTextUnder) mAgreeTextUnder->setString(caption ? caption : "");
    }
    // The flag keeps a second entry from registering the observers twice. A notice page has no
    // native view to hide, so it does not listen.
    if (IsWeb() && !m_observing) {
        eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
        nc->addObserver(this, callfuncO_selector(cEulaLayer::onPopupOpen), "popupopen", nullptr);
        nc->addObserver(this, callfuncO_selector(cEulaLayer::onPopupClose), "popupclose", nullptr);
        m_observing = true;
    }
    // A layout without its intro would never open the page.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0) introEnded();
}

void cEulaLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    stopObserving();
    // Purges the shared cache of textures that nothing else holds, not just those of this popup.
    eng::TextureCache::getInstance()->removeUnusedTextures();
    cPopupLayer::onExit();
}

void cEulaLayer::stopObserving() {
    if (!m_observing) return;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, "popupopen");
    nc->removeObserver(this, "popupclose");
    m_observing = false;
    // With the observers gone no close message can reach the popup, so the record of popups above
    // it starts afresh at the next entry.
    m_cover.clear();
}

void cEulaLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0)
        introEnded();
    else if (std::strcmp(name, "exit") == 0)
        close(this);
}

// Reached from the end of "Default Timeline", or straight from onEnter when that sequence is
// absent. The back key is enabled only here, so it cannot act before the page is up.
void cEulaLayer::introEnded() {
    if (m_table) m_table->setVisible(true);
    if (IsWeb()) showWebView();
    setKeypadEnabled(true);
}

// --- the web view ---

eng::Rect cEulaLayer::getRect() {
    // The casts through int cut each value to whole pixels toward zero: 29.7 becomes 29.
    const eng::Rect r = getOriginalCoord(kDesignRect);
    return eng::Rect(static_cast<float>(static_cast<int>(r.origin.x)), static_cast<float>(static_cast<int>(r.origin.y)),
                     static_cast<float>(static_cast<int>(r.size.width)),
                     static_cast<float>(static_cast<int>(r.size.height)));
}

void cEulaLayer::showWebView() {
    // A URL given through setUrl wins; an empty one falls back to the address from the
    // configuration. It is read when the intro ends, so setUrl has to be called before that.
    addNoticeView(m_url.empty() ? g_Config.getNotifyUrl() : m_url, kDesignRect);
}

void cEulaLayer::addNoticeView(const std::string& url, const eng::Rect& rect) {
    cWebView::open("showNoticeView", url, rect);
}

void cEulaLayer::onPopupOpen(eng::Ref* popup) {
    // The popup's own message must not count as something covering it.
    if (popup == this) return;
    if (m_cover.opened(popup)) cWebView::invisible();
}

void cEulaLayer::onPopupClose(eng::Ref* popup) {
    if (popup == this) return;
    // The view returns only when the cover record says so, not on every close message.
    if (m_cover.closed(popup)) cWebView::visible();
}

// --- buttons and keys ---

void cEulaLayer::onAgree(eng::Ref*) {
    g_SoundLobby.playBtn();
    // Flips the stored setting at once, so the choice holds even if the popup is not closed with
    // OK.
    g_Setting.SetTodayNoneCheckNotice(!g_Setting.IsTodayNoneCheckNotice());
    if (mAgree) mAgree->setVisible(g_Setting.IsTodayNoneCheckNotice());
}

void cEulaLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const bool running = runSequence(m_animationManager, "exit");
    // Table and web view go immediately instead of waiting for the exit sequence. The native view
    // is not part of the animated scene and would otherwise remain over the frame as it leaves.
    if (m_table) m_table->setVisible(false);
    if (IsWeb()) cWebView::remove();
    // Kept last so that no member is used after close.
    if (!running) close(this);
}

// The frame stays until OK; only the page goes.
void cEulaLayer::keyBackClicked() {
    // On a notice page the back key does nothing.
    if (IsWeb()) cWebView::remove();
}

// --- binding ---

eng::SEL_MenuHandler cEulaLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAgree", cEulaLayer::onAgree);
    return nullptr;
}

eng::SEL_CCControlHandler cEulaLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cEulaLayer::onOk);
    return nullptr;
}

bool cEulaLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mAgreeText") {
        // The bit is set whatever bindMember returns, so an offered node of the wrong kind is not
        // reported a second time as missing.
        m_offered |= 1u;
        return bindMember(mAgreeText, pNode, kSource, __FUNCTION__, kLineAgreeText);
    }
    if (name == "mAgreeTextUnder") {
        m_offered |= 2u;
        return bindMember(mAgreeTextUnder, pNode, kSource, __FUNCTION__, kLineAgreeTextUnder);
    }
    if (name == "mOk") {
        m_offered |= 4u;
        return bindMember(mOk, pNode, kSource, __FUNCTION__, kLineOk);
    }
    if (name == "mAgree") {
        m_offered |= 8u;
        return bindMember(mAgree, pNode, kSource, __FUNCTION__, kLineAgree);
    }
    return false;
}
