#pragma once
// The invite mission: how many friends the player has invited, the five reward stamps that
// appear at 5, 10, 20, 30 and 40 invitations, the mission's character and its explanation. It
// only mirrors the account's count: the invitations and their rewards are made in the friend
// invitation list. Filled once when built; the character is rebuilt at each entry, so a popup
// shown again after leaving the scene holds one character only.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>

namespace eng {
class LabelBMFont;
}

class cMissionListInvitePopup : public cPopupLayer,
                                public eng::CCBMemberVariableAssigner,
                                public eng::CCBSelectorResolver,
                                public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLoaderName = "cFriendInviteLayer";
    static constexpr int kStamps = 5;
    static constexpr uint32_t kStampCounts[kStamps] = {5, 10, 20, 30, 40};
    // The larger layout and the second character come from 30 invitations on.
    static constexpr uint32_t kSecondStageFrom = 30;
    static constexpr int kTutorialButtonTag = 12001;

    // The layout and the character for a number of invitations.
    static const char* layoutFor(uint32_t invites);
    static int characterFor(uint32_t invites);
    // The partner-edition new-invitation event; never in this edition.
    static bool isNewInviteEvent() { return false; }

    // Built unattached and filled from the account; nullptr when the layout cannot be read.
    static cMissionListInvitePopup* show(eng::Node* owner);
    static cMissionListInvitePopup* create();
    ~cMissionListInvitePopup() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setData();
    const sCCBINode& getCharacter() const { return m_character[0]; }
    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMissionListInvitePopup"; }

private:
    void checkMembers() const;
    void clearCharacters();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelBMFont* mInviteCnt = nullptr;                    // retained, like every member
    eng::Node* mCharacterNode = nullptr;
    eng::Node* mCharacterNode2 = nullptr;
    eng::Node* mCharacterNode3 = nullptr;
    eng::Node* mCharacterExplain = nullptr;
    eng::Node* mCharacterExplainNew = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::Node* mStamp[kStamps] = {};
    // The character shown by the entry step (its node and manager kept until the next entry or
    // the end); the second slot is kept for the pet edition.
    sCCBINode m_character[2];
    bool m_closing = false;
};

class cMissionListInvitePopupLoader : public eng::CustomLayerLoader<cMissionListInvitePopup> {
public:
    static cMissionListInvitePopupLoader* loader();
};
