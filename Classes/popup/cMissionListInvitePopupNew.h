#pragma once
// The invite mission of the pet edition: the number of friends invited (redrawn every second),
// the mission's character or, while the new-invitation event runs, its pet, and an Invite
// button that opens the friend list. The list of invited friends is fetched once per login
// with "invitees"; later presses open the list at once.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/popup/cSequencePopup.h"

namespace eng {
class LabelBMFont;
}
class cMissionInvitePopup;

class cMissionListInvitePopupNew : public cSequencePopup {
public:
    static constexpr const char* kLayout = "lb_ccb/dailymission_invite_pet.ccbi";
    static constexpr const char* kLoaderName = "cFriendInviteLayer";
    static constexpr int kPet = 71;
    static constexpr int kCharacter = 7;
    static constexpr int kCharacterOther = 2;
    static constexpr int kCharacterOther2 = 5;
    static constexpr float kCharacterX = -110.0f;
    static constexpr float kCharacterY = -238.0f;
    static constexpr float kCharacterScale = 0.5f;
    static constexpr float kRefreshSeconds = 1.0f;

    // Built unattached and filled from the account; nullptr when the layout cannot be read.
    static cMissionListInvitePopupNew* show(eng::Ref* owner);
    static cMissionListInvitePopupNew* create() { return make<cMissionListInvitePopupNew>(); }
    ~cMissionListInvitePopupNew() override;

    void setData();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onOk(eng::Ref* sender, unsigned int event);
    void onInvite(eng::Ref* sender, unsigned int event);
    void onInviteesN(eng::Node* node, void* data);

    const sCCBINode& getCharacter(int slot) const { return m_character[slot == 0 ? 0 : 1]; }
    eng::Node* getPet() const { return m_pet; }
    cMissionInvitePopup* getFriendList() const { return m_friendList; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cMissionListInvitePopupNew"; }

private:
    void clearCharacters();
    void openFriendList();

    eng::LabelBMFont* mInviteCnt = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::Node* mCharacterNode2 = nullptr;
    eng::Node* mCharacterNode3 = nullptr;
    eng::Node* mCharacterExplain = nullptr;
    eng::Node* mCharacterExplainNew = nullptr;
    sCCBINode m_character[2];
    eng::Node* m_pet = nullptr;                       // retained while shown
    cMissionInvitePopup* m_friendList = nullptr;      // retained: the list this popup opened
    float m_elapsed = 0.0f;
};

using cMissionListInvitePopupNewLoader = eng::CustomLayerLoader<cMissionListInvitePopupNew>;
