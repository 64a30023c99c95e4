/*
 * Shows a web page over a popup frame and keeps the native view in step with the popup's life.
 * show builds and checks the popup and stores the address; entering turns touch off and starts
 * listening for other popups. The end of the opening sequence opens the page and gives touch back.
 * While other popups cover this one the page is hidden, as tracked by m_cover. Either button
 * removes the page and plays "exit", whose end closes the popup.
 */
#include "Classes/popup/cTitleNoticeWeb.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cTitleNoticeWeb";
// Origin x and y, then width and height: the page spans 29 to 449 across and 122 to 762 along the
// other axis.
const eng::Rect kDesignRect(29, 122, 420, 640);
} // namespace

// --- construction ---

cTitleNoticeWeb* cTitleNoticeWeb::create() {
    cTitleNoticeWeb* p = new cTitleNoticeWeb();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cTitleNoticeWebBuilderLoader* cTitleNoticeWebBuilderLoader::loader() {
    auto* l = new cTitleNoticeWebBuilderLoader();
    l->autorelease();
    return l;
}

cTitleNoticeWeb::cTitleNoticeWeb() = default;

cTitleNoticeWeb::~cTitleNoticeWeb() {
    // Needed when the popup dies without onExit: an observer left registered would be called on a
    // destroyed object. After an onExit it does nothing.
    stopObserving();
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mCheck);
    // The native view is not a node of the scene, so it would not disappear with the popup. The
    // buttons normally remove it earlier.
    cWebView::remove();
}

bool cTitleNoticeWeb::init() { return cPopupLayer::init(); }

cTitleNoticeWeb* cTitleNoticeWeb::show(eng::Node* parent, const std::string& url) {
    const std::string file = g_Config.getLocalizeTitle() + "title_ccb/title_banner.ccbi";
    eng::CCBAnimationManager* manager = nullptr;
    cTitleNoticeWeb* popup = dynamic_cast<cTitleNoticeWeb*>(
        readLayout(file, parent, "cTitleNoticeImage", cTitleNoticeWebBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cTitleNoticeWeb - %s does not give the popup", file.c_str());
        return nullptr;
    }
    // Reports a layout that never names mCheck; one that names it but fails to bind it is caught
    // only by the next check.
    if (!popup->m_offered) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kSourceLine);
    if (!popup->mCheck || !popup->m_okBound) {
        eng::log("[W] cTitleNoticeWeb - %s gives the popup without its %s; not shown", file.c_str(),
                 popup->mCheck ? "OK" : "not-today tick");
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setUrl(url);
    return popup;
}

void cTitleNoticeWeb::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// --- scene ---

void cTitleNoticeWeb::onEnter() {
    cPopupLayer::onEnter();
    // Touch stays off during the opening; completedAnimationSequenceNamed turns it on again once
    // the page is up.
    setTouchDispatch(false);
    if (mCheck) mCheck->setVisible(false);
    // The flag keeps a second entry from registering the same observers twice.
    if (!m_observing) {
        eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
        nc->addObserver(this, callfuncO_selector(cTitleNoticeWeb::onPopupOpen), "popupopen", nullptr);
        nc->addObserver(this, callfuncO_selector(cTitleNoticeWeb::onPopupClose), "popupclose", nullptr);
        m_observing = true;
    }
    // Without an intro, touch dispatch would stay off for good.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cTitleNoticeWeb::onExit() {
    // Undoes the switch-off made by the buttons, or by onEnter if the popup leaves before its
    // opening ends.
    setTouchDispatch(true);
    dropAnimationManager(m_animationManager, this);
    stopObserving();
    cPopupLayer::onExit();
}

void cTitleNoticeWeb::stopObserving() {
    if (!m_observing) return;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, "popupopen");
    nc->removeObserver(this, "popupclose");
    m_observing = false;
    // Once the closings are no longer heard, the recorded popups would go stale and could keep the
    // page hidden after a new entry.
    m_cover.clear();
}

void cTitleNoticeWeb::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        // The page goes to a fixed rectangle, so it is opened only when the opening sequence is
        // over.
        addWeb();
        setTouchDispatch(true);
    } else if (std::strcmp(name, "exit") == 0) {
        close(this);
    }
}

// --- the web view ---

void cTitleNoticeWeb::addWeb() { cWebView::open("showWebView", m_url, kDesignRect); }

// Only hides the view, so showWeb can bring it back without opening the address again.
void cTitleNoticeWeb::hideWeb() { cWebView::invisible(); }

void cTitleNoticeWeb::showWeb() { cWebView::visible(); }

void cTitleNoticeWeb::removeWeb() { cWebView::remove(); }

void cTitleNoticeWeb::onPopupOpen(eng::Ref* popup) {
    // The popup's own announcement must not count as a cover, or it would hide its own page.
    if (popup == this) return;
    if (m_cover.opened(popup)) hideWeb();
}

void cTitleNoticeWeb::onPopupClose(eng::Ref* popup) {
    if (popup == this) return;
    // The cover's answer decides whether the page returns, so one closing popup does not by itself
    // bring it back.
    if (m_cover.closed(popup)) showWeb();
}

// --- buttons ---

void cTitleNoticeWeb::onNonToday(eng::Ref*) {
    g_SoundLobby.playBtn();
    // This mark is what sets the button apart from onOk; the tick shown next is only its visible
    // sign during the exit.
    g_Setting.setNoTodayTitleBanner(true);
    if (mCheck) mCheck->setVisible(true);
    // The result decides who closes: the end of "exit" if it runs, else the last line. The page is
    // removed at once in either case, because it would not take part in the sequence.
    const bool running = runSequence(m_animationManager, "exit");
    removeWeb();
    setTouchDispatch(false);
    if (!running) close(this);
}

void cTitleNoticeWeb::onOk(eng::Ref*, unsigned int) {
    const bool running = runSequence(m_animationManager, "exit");
    g_SoundLobby.playBtn();
    removeWeb();
    // Blocks further presses while "exit" plays; onExit gives touch back.
    setTouchDispatch(false);
    if (!running) close(this);
}

// --- binding ---

eng::SEL_MenuHandler cTitleNoticeWeb::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNonToday", cTitleNoticeWeb::onNonToday);
    return nullptr;
}

eng::SEL_CCControlHandler cTitleNoticeWeb::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                          const char* pSelectorName) {
    // Recorded before the macro, which returns on a match. show refuses a popup whose flag is
    // still false.
    if (pTarget == this && pSelectorName && std::strcmp(pSelectorName, "onOk") == 0) m_okBound = true;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cTitleNoticeWeb::onOk);
    return nullptr;
}

bool cTitleNoticeWeb::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                eng::Node* pNode) {
    if (pTarget == this && pMemberVariableName && std::strcmp(pMemberVariableName, "mCheck") == 0) {
        // Set even if the binding below fails, so show can tell a missing name from a failed
        // binding.
        m_offered = true;
        return bindMember(mCheck, pNode, kSource, __FUNCTION__, kSourceLine);
    }
    return false;
}
