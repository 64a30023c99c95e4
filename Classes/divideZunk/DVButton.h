#pragma once
// A bin of the garbage-sorting game ("game_ccb/recycle_btn.ccbi", class name "DVButton"): its
// picture (member "m_Gabege"), the type it takes and its three sequences. It takes no touches:
// the game chooses the bin by the touch's third of the screen.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

namespace eng {
class Sprite;
}

class DVButton : public eng::Node,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    enum { kAniTouched = 2, kAniRight = 3, kAniWrong = 4 };

    static DVButton* create();
    ~DVButton() override;
    void onExit() override;
    bool init() override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetGabegeType(int type) { m_gabegeType = type; }
    int GetGabegeType() const { return m_gabegeType; }
    // 1 red, 2 yellow, 3 blue; another n or a frame not in the cache leaves the picture.
    void SetImage(int n);
    // 2 "touched", 3 "right_answer", 4 "wrong_answer"; other n run nothing.
    void SetAni(int n);

    eng::Sprite* getPicture() const { return m_Gabege; }
    const char* getClassName() const override { return "DVButton"; }

private:
    void releaseAll();
    eng::Sprite* m_Gabege = nullptr;              // retained
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    int m_gabegeType = 0;
};

using DVButtonLoader = eng::CustomNodeLoader<DVButton>;
