#pragma once
// The popup of one player's best games, on "lb_ccb/town_score.ccbi": the name, the picture and up
// to six games by score, each slot with its icon, name and score, an empty slot showing its
// no-play group. The all-player ranking and the region ranking fill it from their own records;
// the members, the binding and the closing through "exit" are the same for both.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}

class cGameScoresPopup : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/town_score.ccbi";
    // The layout's root class: both popups are read under it.
    static constexpr const char* kLayoutClass = "cRCScoreLayer";
    static constexpr int kSlots = 6;

    ~cGameScoresPopup() override;
    void onClose(eng::Ref* sender, unsigned int event);

    eng::LabelTTF* getName() const { return mName; }
    eng::Node* getScoreNode(int i) const { return mScoreNode[i]; }
    eng::Node* getNoplayNode(int i) const { return mNoplayNode[i]; }
    eng::LabelBMFont* getScore(int i) const { return mScore[i]; }
    eng::LabelTTF* getTitle(int i) const { return mTitle[i]; }

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

protected:
    // Keeps the layout's timeline manager, whose "exit" closes the popup.
    void keepManager(eng::CCBAnimationManager* manager);
    // Slot i shows the game and its score, or (filled false) its no-play group. Only the game
    // types 1 to 40 have an icon of their own.
    void showSlot(int i, bool filled, int gameType = 0, uint32_t score = 0);

    eng::LabelTTF* mName = nullptr;
    eng::Sprite* mProfile = nullptr;

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    eng::Node* mScoreNode[kSlots] = {};
    eng::Node* mNoplayNode[kSlots] = {};
    eng::LabelBMFont* mScore[kSlots] = {};
    eng::Sprite* mIcon[kSlots] = {};
    eng::LabelTTF* mTitle[kSlots] = {};
    bool m_closing = false;
};
