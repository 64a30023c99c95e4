#pragma once
// The shape the clay game's scene-file classes share (the cat, the reticle node, the double-shot
// node, the target's look): an engine node that binds members, resolves no selectors, keeps the
// animation manager it is handed and lets it go when it leaves the stage. Runs timelines by
// name, remembering the last one asked for.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Node.h"

#include <string>

class TGPCcbNode : public eng::Node,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate {
public:
    ~TGPCcbNode() override { eng::safeRelease(m_aniMgr); }
    void onExit() override {
        eng::Node::onExit();
        eng::safeRelease(m_aniMgr);
    }
    bool init() override { return eng::Node::init(); }
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }
    eng::CCBAnimationManager* getAniMgr() const { return m_aniMgr; }
    const std::string& getLastTimeline() const { return m_lastTimeline; }

protected:
    void runTimeline(const char* name) {
        if (!name) return;
        m_lastTimeline = name;
        if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
    }

private:
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    std::string m_lastTimeline;
};

template <class T>
T* tgpCreate() {
    auto* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
