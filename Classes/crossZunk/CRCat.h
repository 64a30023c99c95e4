#pragma once
// A cat of the river-crossing game ("game_ccb/river_jumpcat.ccbi", class name "CRCat"): the one
// waiting on the start bank, the one riding the logs and the next one of the queue. Its colour,
// its nine sequences (idle, jump and miss of each colour) and, when it is its manager's
// listener, a flag that a sequence has run to its end.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

#include <string>

namespace eng {
class Sprite;
}

class CRCat : public eng::Node,
              public eng::CCBMemberVariableAssigner,
              public eng::CCBSelectorResolver,
              public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kSequences = 9;
    static int idleSequence(int colour) { return colour; }
    static int jumpSequence(int colour) { return 3 + colour; }
    static int missSequence(int colour) { return 6 + colour; }
    static const char* sequenceName(int n);

    static CRCat* create();
    ~CRCat() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override { m_aniFinish = true; }

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetCatType(int type) { m_catType = type; }
    int GetCatType() const { return m_catType; }
    void SetAniFinish(bool on) { m_aniFinish = on; }
    bool GetAniFinish() const { return m_aniFinish; }
    void SetDelegate();
    void SetAni(int n);

    int getLastSequence() const { return m_lastSequence; }
    std::string describe() const override;
    const char* getClassName() const override { return "CRCat"; }

private:
    void releaseAll();
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    eng::Sprite* m_jump = nullptr;                  // retained
    int m_catType = 0;
    bool m_aniFinish = false;
    int m_lastSequence = -1;
};

using CRCatLoader = eng::CustomNodeLoader<CRCat>;
