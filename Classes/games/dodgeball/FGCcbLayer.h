#pragma once
// The shape of the dodgeball's small scene-file layers (the ball, the support cat): one scene
// file read through the cache with its animation manager, timelines run by index from the
// layer's own table. The manager is let go when the layer is cleaned up.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <string>

class FGCcbLayer : public eng::Layer {
public:
    ~FGCcbLayer() override { eng::safeRelease(m_mgr); }
    // Let go at clean-up, not at exit: a scene can leave the stage and come back (a
    // transition), and the layer must still show its file then.
    void cleanup() override {
        unscheduleAllSelectors();
        if (m_node) m_node->removeFromParentAndCleanup(true);
        m_node = nullptr;
        eng::safeRelease(m_mgr);
        eng::Layer::cleanup();
    }
    eng::Node* getNode() const { return m_node; }
    const std::string& getLastTimeline() const { return m_last; }

protected:
    void loadFile(const char* file) {
        if (m_node) return;
        m_node = g_CCBIDataManager.loadbyCache(file, this, &m_mgr);
        if (m_node) addChild(m_node, 0);
    }
    void runIndex(const char* const* names, int count, int i) {
        if (i < 0 || i >= count) return;
        m_last = names[i];
        if (m_mgr) m_mgr->runAnimationsForSequenceNamed(names[i]);
    }

private:
    eng::Node* m_node = nullptr;             // a child
    eng::CCBAnimationManager* m_mgr = nullptr;   // retained
    std::string m_last;
};

template <class T>
T* fgCreate() {
    auto* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
