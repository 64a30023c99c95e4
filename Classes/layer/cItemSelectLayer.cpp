#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/platform/Log.h"

cItemSelectLayer* cItemSelectLayer::create() {
    auto* layer = new cItemSelectLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cItemSelectLayerLoader* cItemSelectLayerLoader::loader() {
    auto* l = new cItemSelectLayerLoader();
    l->autorelease();
    return l;
}

cItemSelectLayer* cItemSelectLayer::load(cMainmenuLayer* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.load(kLayout, parent, &manager, "cItemSelectLayer", cItemSelectLayerLoader::loader());
    auto* panel = dynamic_cast<cItemSelectLayer*>(node);
    if (panel) {
        panel->setMainmenuLayer(parent);
        panel->setAnimationManager(manager);
    } else {
        eng::log("[W] cItemSelectLayer - %s does not give the panel", kLayout);
    }
    eng::safeRelease(manager);   // the load handed over a reference of its own
    return panel;
}

cItemSelectLayer::~cItemSelectLayer() {
    removeAnimation();
    finish(m_footStamp);
    finish(m_magic);
}

void cItemSelectLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

void cItemSelectLayer::removeAnimation() { eng::safeRelease(m_animationManager); }

uint32_t cItemSelectLayer::getCoin() const { return g_Account.getCoin(); }

// --- start animations ---

void cItemSelectLayer::startTimed(Pending& slot, eng::CCBAnimationManagerDelegate* delegate, const char* name,
                                  eng::SEL_SCHEDULE end) {
    finish(slot);
    slot.delegate = delegate;
    slot.name = name;
    slot.held = dynamic_cast<eng::Ref*>(delegate);
    if (slot.held) slot.held->retain();
    scheduleOnce(end, kStartAnimationSeconds);
}

// Forgets the delegate, releasing it last (it may run code that leaves this panel).
void cItemSelectLayer::finish(Pending& slot) {
    eng::Ref* held = slot.held;
    slot = Pending();
    if (held) held->release();
}

bool cItemSelectLayer::playFootStamp(eng::CCBAnimationManagerDelegate* delegate) {
    startTimed(m_footStamp, delegate, "footstamp", static_cast<eng::SEL_SCHEDULE>(&cItemSelectLayer::endFootStamp));
    return true;
}

void cItemSelectLayer::playnMagicItemAni(int code, eng::CCBAnimationManagerDelegate* delegate) {
    eng::log("cItemSelectLayer: magic item %d", code);
    startTimed(m_magic, delegate, "magic", static_cast<eng::SEL_SCHEDULE>(&cItemSelectLayer::endMagic));
}

void cItemSelectLayer::fire(Pending& slot) {
    Pending done = slot;
    slot = Pending();
    if (done.delegate) done.delegate->completedAnimationSequenceNamed(done.name);
    if (done.held) done.held->release();
}

void cItemSelectLayer::endFootStamp(float) { fire(m_footStamp); }

void cItemSelectLayer::endMagic(float) { fire(m_magic); }

// --- the round request ---

void cItemSelectLayer::onStart(eng::Ref*, unsigned int) {
    if (cRequest::isRequest()) return;
    g_SoundLobby.playBtn();
    cRequest request("startgame");
    request.put("game", cMainmenuLayer::getGameType());
    request.send(this, callfuncND_selector(cItemSelectLayer::onStartGame), true);
}

void cItemSelectLayer::onStartGame(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        if (cHintLayer* toast = cHintLayer::show(m_menu, response.getError())) toast->setResponseResult(result);
        return;
    }
    g_Account.onGameStart(response.getValue());
    if (g_MainmenuLayer) g_MainmenuLayer->replaceGameScene(false);
}

eng::SEL_MenuHandler cItemSelectLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cItemSelectLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onStart", cItemSelectLayer::onStart);
    return nullptr;
}

bool cItemSelectLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }
