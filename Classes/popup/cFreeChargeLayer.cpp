/*
 * Shows one of nine web pages over a titled frame. load() reads the layout and shows the type's
 * title; the end of the opening timeline runs openPage(), which builds the address, lays the web
 * view over the frame and takes the back key from the lobby. OK plays the exit timeline, whose end
 * closes the popup, and onExit() gives the back key back. m_webViewShown and m_tookBackKey record
 * what still has to be undone there.
 */
#include "Classes/popup/cFreeChargeLayer.h"

#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cWebView.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"

// Indexed by page type. Types 0 and 4 to 8 share the title node 1001, so type 5 shows the same
// title as type 0.
const int cFreeChargeLayer::kTitleTags[cFreeChargeLayer::kPageTypes] = {1001, 1002, 1003, 1004, 1001,
                                                                        1001, 1001, 1001, 1001};

namespace {
// The web view's place in the design space (480 x 800, origin bottom left).
const eng::Rect kWebViewRect(25.0f, 170.0f, 430.0f, 520.0f);
} // namespace

cFreeChargeLayerLoader* cFreeChargeLayerLoader::loader() {
    auto* l = new cFreeChargeLayerLoader();
    l->autorelease();
    return l;
}

cFreeChargeLayer* cFreeChargeLayer::create() {
    auto* p = new cFreeChargeLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cFreeChargeLayer::~cFreeChargeLayer() { dropAnimationManager(m_animationManager, this); }

cFreeChargeLayer* cFreeChargeLayer::load(eng::Node* owner, int type) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup =
        dynamic_cast<cFreeChargeLayer*>(readLayout(kLayout, owner, kLoaderName, cFreeChargeLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cFreeChargeLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The type must be set before showTitle(), which picks the title by m_type.
    popup->setType(type);
    popup->setAnimationMgr(manager);
    popup->showTitle();
    return popup;
}

void cFreeChargeLayer::setAnimationMgr(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cFreeChargeLayer::showTitle() {
    // All titles are hidden before one is shown: with shared tags, hiding the others afterwards
    // could hide the chosen one again. A type outside the table leaves every title hidden.
    for (int tag : kTitleTags)
        if (eng::Node* title = findDescendantByTag(tag)) title->setVisible(false);
    if (m_type < 0 || m_type >= kPageTypes) return;
    if (eng::Node* title = findDescendantByTag(kTitleTags[m_type])) title->setVisible(true);
}

bool cFreeChargeLayer::IsKeyboardInputPage(int type) { return type == 0 || (type >= 4 && type <= 8); }

const char* cFreeChargeLayer::webViewMethod(int type) {
    return IsKeyboardInputPage(type) ? "showWebViewKeyInput" : "showNoticeView";
}

// Type 1 uses its table entry unchanged, type 3 fills in the id and then the nickname, and the
// others fill in the id alone. The length is checked after escaping, so a byte written as %XX
// counts as three characters; 255 characters pass and 256 are refused.
std::string cFreeChargeLayer::makeAddress(int type, const std::string& userId, const std::string& nickname) {
    const std::string format = g_Config.getFreeChargeUrl(type);
    if (format.empty()) return std::string();
    const std::string id = eng::HttpClient::urlEscape(userId);
    std::string address;
    if (type == 1)
        address = format;
    else if (type == 3)
        address = cTextFormat::formatText(format.c_str(), id, eng::HttpClient::urlEscape(nickname));
    else
        address = cTextFormat::formatText(format.c_str(), id);
    if (address.size() > kMaxAddress) {
        eng::log("[W] cFreeChargeLayer - the page address of type %d is %zu characters; not opened", type,
                 address.size());
        return std::string();
    }
    return address;
}

bool cFreeChargeLayer::addWebView(const std::string& address, int type) {
    m_webViewShown = cWebView::open(webViewMethod(type), address, kWebViewRect);
    return m_webViewShown;
}

void cFreeChargeLayer::openPage() {
    const sLocalUser& user = g_Kakao.getLocalUser();
    const std::string address = makeAddress(m_type, user.userId, user.nickname);
    if (!address.empty()) addWebView(address, m_type);
    // The lobby's own back key would take the whole popup away; here it only removes the page.
    if (g_MainmenuLayer && !m_tookBackKey) {
        m_menuBackKey = g_MainmenuLayer->isBackKeyEnabled();
        m_tookBackKey = true;
        g_MainmenuLayer->setEnableBackKey(false);
    }
    setKeypadEnabled(true);
}

void cFreeChargeLayer::removeWebView() {
    cWebView::remove();
    m_webViewShown = false;
}

void cFreeChargeLayer::onExit() {
    // Puts back the saved value, not simply true, since the lobby may have had its back key off
    // already.
    if (m_tookBackKey && g_MainmenuLayer) g_MainmenuLayer->setEnableBackKey(m_menuBackKey);
    m_tookBackKey = false;
    // Taken away without OK (a scene change): the page must not stay over the next screen.
    if (m_webViewShown) removeWebView();
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cFreeChargeLayer::keyBackClicked() { removeWebView(); }

void cFreeChargeLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // When runSequence() returns true the frame closes at the end of "exit"; otherwise no such end
    // is awaited and the popup closes here.
    const bool closing = runSequence(m_animationManager, "exit");
    removeWebView();
    if (!closing) close(this);
}

void cFreeChargeLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    const std::string timeline = name;
    if (timeline == "Default Timeline")
        openPage();
    else if (timeline == "exit")
        close(this);
}

eng::SEL_CCControlHandler cFreeChargeLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cFreeChargeLayer::onOk);
    return nullptr;
}
