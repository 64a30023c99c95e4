#pragma once
// One row of the mission list: the kind's icon, title, progress and reward, the button of the
// row's state (detail, claim, done) and the new mark. The claim button sends the mission's
// reward request and applies the reply to the account; the bingo row opens the bingo board or
// claims the bingo reward first.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"
#include "engine/ui/Control.h"

#include <string>

namespace eng {
class ControlButton;
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace eng

class cMissionListTable;

class cMissionListCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kKinds = 10;
    static constexpr const char* kCashPetButtonFrame = "lb_mission_btn04.png";

    static cMissionListCell* create();
    ~cMissionListCell() override;
    bool init() override;

    // The bingo row's state: 1 with a reward pending; else 0 while the board is offered from
    // the item screen and at most two lines are done; else 2.
    static int bingoState();
    // The request a claim of the key sends: the command and its "type" and "mission" values
    // (empty when the request has none). "event_bingo" is claimed by its own path.
    struct sClaim {
        std::string command;
        std::string type;
        std::string mission;
    };
    static sClaim claimFor(const std::string& key);

    void onRefresh(int kind, int index, int state, const std::string& title, const std::string& progress,
                   const std::string& reward, const std::string& key);
    void refreshButtonState();

    void onGive(eng::Ref* sender, unsigned int event);
    void onSuccess(eng::Ref* sender, unsigned int event);
    void onDetail(eng::Ref* sender, unsigned int event);
    void onRewardN(eng::Node* node, void* data);
    void onClickEventBingo();
    void onEventBingoGameN(eng::Node* node, void* data);

    void setAni(eng::CCBAnimationManager* manager);
    void setTable(cMissionListTable* table) { m_table = table; }
    void Release();

    int getIndex() const { return m_index; }
    int getState() const { return m_state; }
    int getKind() const { return m_kind; }
    const std::string& getKey() const { return m_key; }
    eng::ControlButton* getGiveButton() const { return mGiveBtn; }
    // Whether the claim button wears the cash pet mission's background now.
    bool hasCashButton() const { return m_cashButton; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cMissionListCell"; }

private:
    void setCashButton(bool on);
    void replyFailed(int result, const std::string& error, eng::Node* toastParent);

    eng::Sprite* m_icons[kKinds] = {};
    eng::Node* mDetail = nullptr;
    eng::Node* mGive = nullptr;
    eng::Node* mSuccess = nullptr;
    eng::LabelTTF* mMissionTitle = nullptr;
    eng::LabelTTF* mMissionViewer = nullptr;
    eng::LabelTTF* mMissionReward = nullptr;
    eng::Node* mNew = nullptr;
    eng::ControlButton* mGiveBtn = nullptr;
    // The layout's own backgrounds of the claim button, kept to restore a reused row.
    eng::Scale9Sprite* m_layoutBackgrounds[3] = {};   // retained while the cash background shows
    bool m_cashButton = false;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cMissionListTable* m_table = nullptr;
    int m_index = 0;
    int m_state = 0;
    int m_kind = 0;
    std::string m_key;
};

class cMissionListCellBuilderLoader : public eng::CustomLayerLoader<cMissionListCell> {
public:
    static cMissionListCellBuilderLoader* loader();
};
