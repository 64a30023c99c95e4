#pragma once
// Another player's best games, opened from their row of the weekly ranking panel's all-player
// tab after "friendinfo": the nickname, the picture and up to six games by score, each with its
// icon, name and score; an empty slot shows its no-play group.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <json/json.h>

struct sWeekRank;
namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}

class cERScoreLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/town_score.ccbi";
    static constexpr int kSlots = 6;
    struct sData {
        int gameType = 0;
        uint32_t score = 0;
        bool operator<(const sData& other) const { return score > other.score; }
    };

    static cERScoreLayer* create();
    // Built unattached and filled; null when the layout does not give it.
    static cERScoreLayer* show(eng::Node* owner, const sWeekRank& row, const Json::Value& reply);
    ~cERScoreLayer() override;
    bool init() override;
    void setValue(const sWeekRank& row, const Json::Value& reply);
    void onClose(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cERScoreLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::LabelTTF* mName = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::Node* mScoreNode[kSlots] = {};
    eng::Node* mNoplayNode[kSlots] = {};
    eng::LabelBMFont* mScore[kSlots] = {};
    eng::Sprite* mIcon[kSlots] = {};
    eng::LabelTTF* mTitle[kSlots] = {};
    bool m_closing = false;
};

class cERScoreLayerLoader : public eng::CustomLayerLoader<cERScoreLayer> {
public:
    static cERScoreLayerLoader* loader();
};
