#pragma once
// The recommend mission: how many new players named this player as the one who told them
// about the game, with the marks of the steps reached and the mission's character; its help
// button opens the recommend tip over it.
#include "Classes/popup/cSequencePopup.h"

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cMissionRecommandPopup : public cSequencePopup {
public:
    static constexpr const char* kLayout = "lb_ccb/mission_recommend.ccbi";
    static constexpr const char* kLoaderName = "cMissionLayer";
    // The count from which each mark shows: mComple4, mComple5, mComple3.
    static constexpr int kMarkCounts[3] = {10, 30, 30};
    static constexpr int kCharacter = 11;
    static constexpr int kCharacterTarget3 = 14;
    static constexpr float kCharacterX = -115.0f;
    static constexpr float kCharacterY = -213.0f;
    static constexpr float kCharacterScale = 0.5f;

    // The count in decimal on each label given and the marks (mComple4, mComple5, mComple3)
    // shown from their counts; null nodes are skipped. The older mission popup shows the same.
    static void showCount(int count, std::initializer_list<eng::LabelTTF*> labels, eng::Node* const (&marks)[3]);

    static cMissionRecommandPopup* show(eng::Ref* owner);
    static cMissionRecommandPopup* create() { return make<cMissionRecommandPopup>(); }

    void setData();
    void onEnter() override;
    void onOk(eng::Ref* sender, unsigned int event);
    void onRecomman(eng::Ref* sender, unsigned int event);
    eng::Node* getCharacter() const { return getShownCharacter(); }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cMissionRecommandPopup"; }

private:
    eng::LabelTTF* mRecommanCnt = nullptr;
    eng::LabelTTF* mRecommanCntUnder = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::Node* mComple[3] = {};   // mComple4, mComple5, mComple3 (sprites)
};

using cMissionRecommandPopupLoader = eng::CustomLayerLoader<cMissionRecommandPopup>;
