#pragma once
// The one-page mission popup of the older lobby: the recommend counter with its step marks,
// the daily score mission with its claim button, and a character. The claim sends
// "getreward" and shows the coins of the reply over the popup.
#include "Classes/popup/cSequencePopup.h"

#include <string>

namespace eng {
class LabelTTF;
} // namespace eng

class cMissionLayer : public cSequencePopup {
public:
    static constexpr const char* kLayout = "lb_ccb/mission.ccbi";
    static constexpr const char* kLoaderName = "cMissionLayer";
    static constexpr int kCharacter = 11;

    // The daily score mission's text: UI text 182 once received or without a game, else UI
    // text 180 with the game's name and the target (with thousands commas below 10000, else
    // UI text 181 with the target / 10000).
    static std::string dailyText();

    static cMissionLayer* show(eng::Ref* owner);
    static cMissionLayer* create() { return make<cMissionLayer>(); }
    cMissionLayer() : cSequencePopup("exit", eTouch::kUntouched) {}

    void onEnter() override;
    void onRefresh();
    void onOk(eng::Ref* sender, unsigned int event);
    void onRecomman(eng::Ref* sender, unsigned int event);
    void onReward(eng::Ref* sender, unsigned int event);
    void onRewardN(eng::Node* node, void* data);
    eng::Node* getCharacter() const { return getShownCharacter(); }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cMissionLayer"; }

private:
    eng::Node* mCompleteTag = nullptr;
    eng::Node* mReward = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::LabelTTF* mTitle = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::Node* mComple[3] = {};   // mComple4, mComple5, mComple3
    eng::LabelTTF* mRecommanCnt = nullptr;
};

using cMissionLayerBuilderLoader = eng::CustomLayerLoader<cMissionLayer>;
