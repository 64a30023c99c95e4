#pragma once
// The coins won with last week's weekly rank. It is built from the "lastweek" reply and waits in
// the lobby popup queue; when its opening timeline ends it applies the new coin balance, unless
// that would lower the coins (coins earned after the reply stay). OK blocks every touch while
// "Exit" plays; the end of "Exit" closes it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
}

class cRankBonusPopup : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/rankpopup.ccbi";
    static constexpr int kTextBonus = 266;

    static cRankBonusPopup* create();
    // Built unattached with owner as the file's owner; nullptr when the file does not give it.
    static cRankBonusPopup* show(eng::Node* owner, unsigned bonus, unsigned coin);
    ~cRankBonusPopup() override;
    bool init() override;
    void onExit() override;

    void setData(unsigned bonus, unsigned coin);
    unsigned getBonus() const { return m_bonus; }
    unsigned getNewCoin() const { return m_coin; }
    eng::LabelTTF* getBonusLabel() const { return mbonus; }
    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRankBonusPopup"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mbonus = nullptr;                          // retained
    unsigned m_bonus = 0;
    unsigned m_coin = 0;
};

class cRankBonusPopupLayerLoader : public eng::CustomLayerLoader<cRankBonusPopup> {
public:
    static cRankBonusPopupLayerLoader* loader();
};
