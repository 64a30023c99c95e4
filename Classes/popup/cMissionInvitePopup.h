#pragma once
// The friend list of the pet invite mission: every platform friend on a supported device who
// takes messages, two to a row in the platform's order, each with an invite button. An
// invitation goes out as the platform's message first; once the platform has sent it, "invite"
// reports it to the game server, whose reply pays the player. A friend invited stays
// disabled for the invite gap and shows the time left.
#include "Classes/core/cKakao.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cSequencePopup.h"

#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
}

struct sMissionFriendInvite {
    std::string userId;
    std::string name;
};

class cMissionInvitePopup : public cSequencePopup, public cFriendTable, public cKakaoObserver {
public:
    static constexpr const char* kLayout = "lb_ccb/friendinvite.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/friendaddcell.ccbi";
    static constexpr const char* kLoaderName = "cFriendInviteLayer";
    static constexpr int kFrameTag = 2000;
    static constexpr int kNameTag = 2001;
    static constexpr int kPictureTag = 2002;
    static constexpr int kButtonTag = 2003;
    static constexpr int kReadyTags[2] = {2005, 2006};
    static constexpr int kRemainTag = 2007;
    static constexpr int kBounceAbove = 8;
    static constexpr int kDailyLimitTarget3 = 30;
    // On the LINE edition the invite's coins include the part the toast already announces.
    static constexpr int kCoinsShownElsewhere = 500;

    // The boxes an "invite" reply shows, in order (texts already filled).
    static std::vector<std::string> rewardTexts(const Json::Value& detail);

    static cMissionInvitePopup* show(eng::Ref* owner);
    static cMissionInvitePopup* create() { return make<cMissionInvitePopup>(); }
    cMissionInvitePopup();
    ~cMissionInvitePopup() override;

    void setData();
    const std::vector<sMissionFriendInvite>& getList() const { return m_list; }
    const std::string& getChosen() const { return m_chosenId; }

    void onEnter() override;
    void onExit() override;
    void onActive() override;
    void onBack(eng::Ref* sender, unsigned int event);
    void onInvite(eng::Ref* sender, unsigned int event);
    void onInviteOk();
    void onInviteN(eng::Node* node, void* data);
    void onMessage(const sKakaoArg& arg) override;

    // --- the friend table ---
    unsigned int rowCount() const override { return static_cast<unsigned int>(m_list.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override;
    eng::Node* createCellNode() override;
    void updateCellNode(int index, eng::Node* entryNode) override;
    int getCellHeight() const override;
    int getTableHeight() const override;
    int getTableY() const override;
    float getCellWidth() const override;
    float getTableX() const override;
    int rowsPerCell() const override { return 2; }
    eng::Point rowNodePosition(int slot) const override;
    eng::Sprite* pictureSprite(eng::Node* entryNode) const override;

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cMissionInvitePopup"; }

private:
    void onSequenceEnd(const std::string& name) override;
    void setFrameVisible(bool on);
    void refreshCount();
    const sMissionFriendInvite* entry(int index) const;

    std::vector<sMissionFriendInvite> m_list;
    std::string m_chosenId;
    std::string m_chosenName;
    eng::LabelBMFont* mInviteCnt = nullptr;
    eng::Node* mNothing = nullptr;
    eng::Node* m_frame = nullptr;   // the child tagged 2000, not owned
};

using cMissionInvitePopupLoader = eng::CustomLayerLoader<cMissionInvitePopup>;
