#pragma once
// The shooting cat of the clay game ("pc_ccb/pc_clay_%03d.ccbi" of the current character, class
// "TGPHead"): it waits, shoots to the left or the right and fails.
#include "Classes/targetZunk/TGPCcbNode.h"

#include "engine/ccb/NodeLoader.h"

namespace eng {
class Sprite;
}

class TGPUserCatSet : public TGPCcbNode {
public:
    enum { kReady = 0, kShootLeft, kShootRight, kFail, kShootLeftAgain };
    static TGPUserCatSet* create() { return tgpCreate<TGPUserCatSet>(); }
    ~TGPUserCatSet() override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    // 0 "shoot_ready", 1 "shoot_left", 2 "shoot_right", 3 "shoot_fail", 4 "shoot_left".
    void SetAni(int n);
    void CatHeadSet() {}
    eng::Sprite* getHead() const { return m_head; }
    const char* getClassName() const override { return "TGPUserCatSet"; }

private:
    eng::Sprite* m_head = nullptr;   // retained
};

using TGPCatLoader = eng::CustomNodeLoader<TGPUserCatSet>;
