#pragma once
// An aiming reticle of the clay game: a layer holding the reticle's scene-file node
// ("game_ccb/clay_aim.ccbi", class "mNode"). The controller moves the layer; the node idles,
// shoots, and locks onto a UFO.
#include "Classes/targetZunk/TGPCcbNode.h"

#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

class TGPAmingNode : public TGPCcbNode {
public:
    enum { kDefault = 0, kShoot, kLock, kLockShoot };
    static TGPAmingNode* create() { return tgpCreate<TGPAmingNode>(); }
    // 0 "default", 1 "default_shoot", 2 "default copy", 3 "default_shoot copy".
    void SetAni(int n);
    const char* getClassName() const override { return "TGPAmingNode"; }
};

using TGPAmingNodeLoader = eng::CustomNodeLoader<TGPAmingNode>;

class TGPAmingLayer : public eng::Layer {
public:
    static TGPAmingLayer* create();
    void onExit() override;
    void createAming();
    void setAni(int n);
    TGPAmingNode* getNode() const { return m_node; }
    const char* getClassName() const override { return "TGPAmingLayer"; }

private:
    TGPAmingNode* m_node = nullptr;   // a child
};
