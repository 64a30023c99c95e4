#pragma once
// The new-medal popup of last week's friend ranking: medal and place pictures for the player's
// rank, the three medal counts, OK, a brag button and the timeline post of the medal with its
// reward badge (cTimelinePostLayer). The lobby builds it from the "lastweek" reply (after
// storing the reply's timeline rewards in the account) and queues it.
//
// Closing: OK without the post flag, Cancel in the timeline confirmation, or the reward notice
// of a paid post: the "timeline" reply switches the callback-active flag on, so the next popup
// that closes above (the notice) re-activates this one, and re-activation closes it.
#include "Classes/popup/cTimelinePostLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

namespace eng {
class ControlButton;
class LabelBMFont;
class Sprite;
} // namespace eng

class cCongratulationLayer : public cTimelinePostLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/congratulation.ccbi";
    static constexpr const char* kSheet = "lb_tps/lb_congratulation.plist";
    static constexpr int64_t kPostNumber = 7000048;
    static constexpr const char* kPostImage = "timeline_ranking.png";

    static cCongratulationLayer* create();
    // Built unattached from the "lastweek" reply's detail with parent as the file's owner;
    // nullptr when the layout does not give the popup.
    static cCongratulationLayer* show(eng::Node* parent, const Json::Value& reply);

    ~cCongratulationLayer() override;
    bool init() override;
    void setData(const Json::Value& reply);

    // UI text 358 + rank, the rank taken as 1 to 3.
    std::string getMedalString() const;
    // The rank as the confirmation words it: "1st", "2nd" or "3rd" in English, else the place
    // number followed by UI text 665.
    std::string getRankLine() const;
    unsigned getMyRank() const { return m_myRank; }
    int getCoins() const { return m_coins; }
    eng::ControlButton* getBoastButton() const { return mBoast; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onBoast(eng::Ref* sender, unsigned int event);
    void onClose() override;
    using cKakaoObserver::onMapping;   // the platform's linking result stays an observer call
    void onMapping();
    void onMessageOk();
    void onShareEnd() { setUpBadge(); }
    void onRequestTimelineN(eng::Node* node, void* data);
    void onActive() override;

    sPost makePost() const override;
    sOffer readOffer() const override;
    std::vector<std::string> confirmationTexts(const sOffer& offer) const override;

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cCongratulationLayer"; }

protected:
    std::string badgeText(int amount) const override;
    void putRequestKeys(cRequest& request) const override;
    SEL_ReplyMethod replyMethod() const override;
    void showRewardNotice(int amount) override;
    void onPosted() override;
    void onTimelineReplied() override { setCallbackActive(true); }

private:
    void checkMembers() const;
    // 1, 2 or 3: the place the pictures and the rank line show (anything but 1 and 2 is third).
    unsigned place() const;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::Sprite* mMedal = nullptr;
    eng::Sprite* mRank = nullptr;
    eng::LabelBMFont* m1 = nullptr;
    eng::LabelBMFont* m2 = nullptr;
    eng::LabelBMFont* m3 = nullptr;
    eng::ControlButton* mBoast = nullptr;
    unsigned m_myRank = 0;
    int m_coins = 0;
    bool m_closing = false;
};

class cCongratulationLayerLoader : public eng::CustomLayerLoader<cCongratulationLayer> {
public:
    static cCongratulationLayerLoader* loader();
};
