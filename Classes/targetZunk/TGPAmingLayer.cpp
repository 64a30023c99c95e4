/*
 * Builds an aiming reticle in two steps: create() makes an empty layer, and createAming() loads
 * the scene node into it and starts the idle timeline. Before that, and again after onExit(),
 * m_node is null and setAni() does nothing.
 */
#include "Classes/targetZunk/TGPAmingLayer.h"

#include "Classes/core/cCCBIDataManager.h"

void TGPAmingNode::SetAni(int n) {
    static const char* const kNames[] = {"default", "default_shoot", "default copy", "default_shoot copy"};
    if (n >= 0 && n < 4) runTimeline(kNames[n]);
}

TGPAmingLayer* TGPAmingLayer::create() {
    auto* layer = new TGPAmingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    // The reticle is a point on the screen: the layer has no box of its own.
    layer->setContentSize(eng::Size(0, 0));
    return layer;
}

void TGPAmingLayer::createAming() {
    if (m_node) return;
    eng::CCBAnimationManager* manager = nullptr;
    m_node = dynamic_cast<TGPAmingNode*>(g_CCBIDataManager.loadbyCache("game_ccb/clay_aim.ccbi", this, &manager, "mNode",
                                                                       TGPAmingNodeLoader::loader()));
    if (!m_node) m_node = TGPAmingNode::create();
    if (!m_node) {
        eng::safeRelease(manager);
        return;
    }
    m_node->SetAniMgr(manager);
    // SetAniMgr() has taken its own reference by now, so the one obtained from the load is given
    // up here, as on the failure path above.
    eng::safeRelease(manager);
    m_node->SetAni(TGPAmingNode::kDefault);
    addChild(m_node, 1);
}

void TGPAmingLayer::setAni(int n) {
    if (m_node) m_node->SetAni(n);
}

void TGPAmingLayer::onExit() {
    eng::Layer::onExit();
    if (m_node) m_node->removeFromParentAndCleanup(true);
    m_node = nullptr;
}
