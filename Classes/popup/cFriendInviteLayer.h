#pragma once
// The friend invitation popup: every platform friend who can receive game messages (a supported
// device, messages not blocked), two to a table row in the platform's order, each with its
// picture, name and invite button, or the wait until the next invitation to that friend is
// allowed (a week after the last one). An invitation is a platform message to the friend; once
// the platform has sent it the game server hears of it ("invite") and grants the rewards, shown
// one box each on the main menu in the reply's order. The list is built once; a successful
// invitation only reloads the table, so the friend's row turns to its wait.
//
// The popup is a platform observer from construction to destruction, and the message answer
// comes back to it (cKakao::messageCurPopup with the popup as sender). Shortly after it opens,
// the invitation-mission popup opens over it; until then the close button does nothing.
#include "Classes/core/cKakao.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
}

// One table entry: a platform friend as the list was built.
struct sFriendInvite {
    std::string id;
    std::string name;
};

class cFriendInviteLayer : public cPopupLayer,
                           public cFriendTable,
                           public cKakaoObserver,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/friendinvite.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/friendaddcell.ccbi";
    static constexpr int kCoverTag = 2000;
    static constexpr int kNameTag = 2001;
    static constexpr int kPictureTag = 2002;
    static constexpr int kButtonTag = 2003;
    static constexpr int kInvitableTag = 2005;
    static constexpr int kWaitTag = 2007;
    static constexpr int kBounceAbove = 8;          // friends the table shows without bouncing
    static constexpr float kStartDelay = 0.1f;      // after the enter transition
    static constexpr int kCharacterBefore = 21;     // "character_change": the one replaced ...
    static constexpr int kCharacterAfter = 44;      // ... and what it becomes
    static constexpr int kCoinHint = 1500;          // "addcoin" told by a toast, not a box
    // Server results whose box must stay pressable under a touch lock.
    static constexpr int kResultLockedBoxA = 4;
    static constexpr int kResultLockedBoxB = 11;

    static cFriendInviteLayer* create();
    // Built unattached from the layout, the list filled; null when the layout does not give it.
    static cFriendInviteLayer* show(eng::Node* parent);

    cFriendInviteLayer();
    ~cFriendInviteLayer() override;
    bool init() override;

    // The list from the platform friends (see the file comment); ready goes back to false.
    void setData();
    const std::vector<sFriendInvite>& getList() const { return m_list; }
    bool isReady() const { return m_ready; }
    const std::string& getSelectedId() const { return m_selectedId; }
    int getSelectedIndex() const { return m_selectedIndex; }

    // A row half's invite button: the confirmation, then onInviteOk.
    void onInvite(eng::Ref* sender, unsigned int event);
    // The platform message to the selected friend under the waiting overlay.
    void onInviteOk();
    void onMessage(const sKakaoArg& arg) override;
    void onInviteN(eng::Node* node, void* data);
    // Wears a character ("selectchar").
    void useCharacter(int code);
    void onUseN(eng::Node* node, void* data);
    // The close button.
    void onBack(eng::Ref* sender, unsigned int event);

    // The table.
    unsigned int rowCount() const override { return static_cast<unsigned>(m_list.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override;
    eng::Node* createCellNode() override;
    void updateCellNode(int index, eng::Node* half) override;
    int getCellHeight() const override { return 75; }
    int getTableHeight() const override { return 482; }
    int getTableY() const override { return 123; }
    float getCellWidth() const override { return 418; }
    float getTableX() const override { return 30; }
    int rowsPerCell() const override { return 2; }
    eng::Point rowNodePosition(int slot) const override;
    eng::Sprite* pictureSprite(eng::Node* half) const override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cFriendInviteLayer"; }

private:
    void checkMembers() const;
    void onStart(float dt);
    void refreshInviteCount();
    void showRewards(const Json::Value& detail);
    void showMissionPopup();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    std::vector<sFriendInvite> m_list;
    std::string m_selectedId;
    std::string m_selectedName;
    int m_selectedIndex = -1;
    eng::LabelBMFont* mInviteCnt = nullptr;   // retained
    eng::Node* mNothing = nullptr;            // retained
    eng::Node* m_cover = nullptr;             // the child tagged 2000, not retained (a child)
    bool m_ready = false;
    bool m_closing = false;
    bool m_started = false;
    bool m_messagePending = false;   // this popup's platform message awaits its answer
};

class cFriendInviteLayerLoader : public eng::CustomLayerLoader<cFriendInviteLayer> {
public:
    static cFriendInviteLayerLoader* loader();
};
