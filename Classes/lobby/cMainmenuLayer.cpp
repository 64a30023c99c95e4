#include "Classes/lobby/cMainmenuLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

int cMainmenuLayer::mGameType = 16;
bool cMainmenuLayer::s_OnceFlag = true;
bool cMainmenuLayer::s_BeforeSceneCare = false;
cMainmenuLayer* g_MainmenuLayer = nullptr;

namespace {
// UI text numbers of the names of game types 1 to 40.
const int kGameNameStrings[40] = {
    110, 111, 112, 113, 114, 116, 115, 214, 120, 232,   //  1-10
    121, 241, 247, 248, 251, 265, 337, 338, 351, 353,   // 11-20
    354, 373, 377, 383, 392, 401, 409, 414, 416, 426,   // 21-30
    458, 460, 468, 490, 510, 524, 536, 543, 564, 612,   // 31-40
};

// Binds a node of kind T into slot (retained); another kind leaves the slot empty and shows the
// assertion box naming this class's source and the member's own line.
template <class T>
bool bind(T*& slot, eng::Node* node, int line) {
    T* cast = dynamic_cast<T*>(node);
    if (!cast) {
        eng::safeRelease(slot);
        eng::ccbAssertMessage("Classes/lobby/cMainmenuLayer", "onAssignCCBMemberVariable", line);
        return true;
    }
    eng::assignRetained(slot, cast);
    return true;
}
} // namespace

cMainmenuBuilderLoader* cMainmenuBuilderLoader::loader() {
    auto* l = new cMainmenuBuilderLoader();
    l->autorelease();
    return l;
}

int cMainmenuLayer::getGameNameString(int type) {
    if (type < 1 || type > 40) return -1;
    return kGameNameStrings[type - 1];
}

std::string cMainmenuLayer::getGameName(int type) {
    int n = getGameNameString(type);
    if (n < 0) return std::string();
    const char* text = VUMPString::Get(n);
    return text ? text : std::string();
}

// --- construction ---

cMainmenuLayer* cMainmenuLayer::create() {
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
    if (g_MainmenuLayer == this) g_MainmenuLayer = nullptr;
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
    eng::safeRelease(mCoin);
    eng::safeRelease(mMilk);
    eng::safeRelease(mRoot);
    eng::safeRelease(mTopLayer);
    eng::safeRelease(mBottomLayer);
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
    if (m_gameSelect) m_gameSelect->removeAnimation();
    eng::safeRelease(m_gameSelect);
    if (m_itemSelect) m_itemSelect->removeAnimation();
    eng::safeRelease(m_itemSelect);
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

void cMainmenuLayer::onEnter() {
    onRefresh();
    removeLoading(0);
    s_OnceFlag = false;
    s_BeforeSceneCare = false;
    eng::Layer::onEnter();
}

void cMainmenuLayer::onExit() {
    if (m_gameSelect) {
        m_gameSelect->Release();
        if (m_gameSelect->getParent()) m_gameSelect->removeFromParentAndCleanup(true);
        m_gameSelect->removeAnimation();
        eng::safeRelease(m_gameSelect);
    }
    if (m_itemSelect) {
        if (m_itemSelect->getParent()) m_itemSelect->removeFromParentAndCleanup(true);
        m_itemSelect->removeAnimation();
        eng::safeRelease(m_itemSelect);
    }
    if (m_animationManager && m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
    eng::Layer::onExit();
}

void cMainmenuLayer::onRefresh() {
    updateCoin();
    if (mMilk) mMilk->setString(g_Account.getMilkString());
}

// --- panels ---

void cMainmenuLayer::setMode(int mode) {
    m_mode = mode;
    if (mode == 1 && !m_gameSelect) {
        m_gameSelect = cNewGameSelectLayer::load(this);
        if (m_gameSelect) m_gameSelect->retain();
    }
    if (mTopLayer) mTopLayer->setVisible(mode != 1);
    if (mBottomLayer) mBottomLayer->setVisible(mode == 0);
    if (m_gameSelect) {
        if (mode == 1 && !m_gameSelect->getParent() && mRoot) mRoot->addChild(m_gameSelect);
        if (mode != 1 && m_gameSelect->getParent()) m_gameSelect->removeFromParentAndCleanup(false);
    }
    if (mode == 2) {
        insertChild();
        if (m_itemSelect) m_itemSelect->onRefresh();
        onRefresh();
        if (m_itemSelect && !m_itemSelect->getParent() && mRoot) mRoot->addChild(m_itemSelect);
    } else if (m_itemSelect && m_itemSelect->getParent()) {
        m_itemSelect->removeFromParentAndCleanup(false);
    }
}

void cMainmenuLayer::insertChild() {
    if (m_itemSelect) return;
    m_itemSelect = cItemSelectLayer::load(this);
    if (m_itemSelect) m_itemSelect->retain();
}

int cMainmenuLayer::getCoin() const {
    return m_itemSelect ? m_itemSelect->getCoin() : static_cast<int>(g_Account.getCoin());
}

void cMainmenuLayer::updateCoin() {
    if (mCoin) mCoin->setString(std::to_string(getCoin()));
}

// --- the round start ---

void cMainmenuLayer::replaceGameScene(bool /*challenge*/) {
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (!m_itemSelect) {
        showLoading();
        return;
    }
    m_startPending = true;
    const int magic = g_Account.getLineMagicItemCode();
    if (magic != 0) {
        m_itemSelect->playFootStamp(nullptr);
        m_itemSelect->playnMagicItemAni(magic, this);
    } else if (!m_itemSelect->playFootStamp(this)) {
        m_startPending = false;
        showLoading();
    }
}

void cMainmenuLayer::showLoading() {
    cAsynLoad::sharedAsynLoad()->showLoadingImage();
    scheduleOnce(schedule_selector(cMainmenuLayer::gameStart), kGameStartDelay);
}

// The rounds' scenes are not part of this build: the lobby comes back instead of staying
// covered and deaf.
void cMainmenuLayer::gameStart(float) {
    eng::log("[W] cMainmenuLayer - no round scene for game type %d", getGameType());
    removeLoading(0);
    eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
}

// The shop is not built yet: the button only sounds.
void cMainmenuLayer::onBallBuy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::log("[W] cMainmenuLayer - no shop to open on its lives tab");
}

void cMainmenuLayer::removeLoading(float /*dt*/) { cAsynLoad::sharedAsynLoad()->hideLoadingImage(); }

// --- layout bindings ---

bool cMainmenuLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mCoin") return bind(mCoin, pNode, 101);
    if (name == "mMilk") return bind(mMilk, pNode, 102);
    if (name == "mRoot") return bind(mRoot, pNode, 103);
    if (name == "mTopLayer") return bind(mTopLayer, pNode, 104);
    if (name == "mBottomLayer") return bind(mBottomLayer, pNode, 105);
    return false;
}

eng::SEL_MenuHandler cMainmenuLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cMainmenuLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

void cMainmenuLayer::completedAnimationSequenceNamed(const char*) {
    // Only a round start hands this layer to another animation; its end goes on with the start.
    if (!m_startPending) return;
    m_startPending = false;
    showLoading();
}
