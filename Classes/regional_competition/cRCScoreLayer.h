#pragma once
// One competitor's best games, opened from a row of the region ranking: the name, the stored
// picture and up to six games by score (icon, name, score), an empty slot showing its no-play
// group. The competitor is read from g_rcdata by user id; an unknown one leaves the scene
// file's content.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}

class cRCScoreLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/town_score.ccbi";
    static constexpr int kSlots = 6;

    static cRCScoreLayer* create();
    // Built unattached; null when the layout does not give it.
    static cRCScoreLayer* show(eng::Node* owner, const std::string& userId);
    ~cRCScoreLayer() override;
    bool init() override;
    void setUserId(const std::string& userId) { m_userId = userId; }
    const std::string& getUserId() const { return m_userId; }
    void setUserScore();
    void onClose(eng::Ref* sender, unsigned int event);

    eng::LabelTTF* getName() const { return mName; }
    eng::Node* getScoreNode(int i) const { return mScoreNode[i]; }
    eng::Node* getNoplayNode(int i) const { return mNoplayNode[i]; }
    eng::LabelBMFont* getScore(int i) const { return mScore[i]; }
    eng::LabelTTF* getTitle(int i) const { return mTitle[i]; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRCScoreLayer"; }

private:
    eng::LabelTTF* mName = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::Node* mScoreNode[kSlots] = {};
    eng::Node* mNoplayNode[kSlots] = {};
    eng::LabelBMFont* mScore[kSlots] = {};
    eng::Sprite* mIcon[kSlots] = {};
    eng::LabelTTF* mTitle[kSlots] = {};
    std::string m_userId;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_closing = false;
};

class cRCScoreLayerLoader : public eng::CustomLayerLoader<cRCScoreLayer> {
public:
    static cRCScoreLayerLoader* loader();
};
