#pragma once
// The level-up popup of the player's current character: its figure in the chosen costume, the
// new level, the score bonus in percent (the level), the cash paid, OK, a brag button (the
// choice of a timeline post or a brag message) and the timeline post of the level-up with its
// reward badge (cTimelinePostLayer). Opened by the round end (from the "gameover" reply), the
// level-up purchase (its reply) and the care screen (a level); show never attaches it.
//
// A paid post ends in the reward notice above everything, whose close closes this popup;
// re-activation by a popup closing above does nothing.
#include "Classes/popup/cTimelinePostLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <string>

class cLevelUpLayer : public cTimelinePostLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/levelup.ccbi";
    static constexpr int64_t kPostNumber = 7000044;
    static constexpr const char* kPostImage = "timeline2.png";

    static cLevelUpLayer* create();
    // Built unattached with parent as the file's owner; nullptr when the layout does not give it.
    static cLevelUpLayer* show(eng::Node* parent, unsigned level, unsigned bonus);
    // The reply's "newlevel"; the cash of the last round end's "newlevel" bonus, 1 without one.
    static cLevelUpLayer* show(eng::Node* parent, const Json::Value& reply);
    // The level the popup shows for a reply: its "newlevel" through the account's capped reader
    // (past the cap the cap); without a level from 1 up, the current character's own, at least 1.
    static unsigned shownLevel(const Json::Value& reply);
    // The number of the figure file "pc_ccb/pc_%03d.ccbi" for a character: the costume the
    // settings choose (-1 the last one) when the catalogue gives it costumes; the character's
    // own code when it has none, the catalogue has no record or the stored index is off the list.
    static int figureNumber(uint32_t code);

    ~cLevelUpLayer() override;
    bool init() override;
    void setData(unsigned level, unsigned bonus);
    unsigned getLevel() const { return m_level; }
    unsigned getBonus() const { return m_bonus; }
    // The catalogue name of the current character; "" when the account has none.
    std::string getCharacterName() const;
    eng::Node* getFigure() const { return m_figure; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onBoast(eng::Ref* sender, unsigned int event);
    void onClose() override;
    void onMessageOk();
    void onRequestTimeline(eng::Node* node, void* data);
    using cTimelinePostLayer::onRequestTimeline;
    void onActive() override {}

    sPost makePost() const override;
    sOffer readOffer() const override;
    std::vector<std::string> confirmationTexts(const sOffer& offer) const override;

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cLevelUpLayer"; }

protected:
    std::string badgeText(int amount) const override;
    void putRequestKeys(cRequest& request) const override;
    SEL_ReplyMethod replyMethod() const override;
    void showRewardNotice(int amount) override;

private:
    void checkMembers() const;
    void showFigure();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::Node* mLevel = nullptr;
    eng::Node* mBonus = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::Node* mCash = nullptr;
    eng::Node* m_figure = nullptr;   // retained
    unsigned m_bonus = 1;
    unsigned m_level = 1;
    bool m_closing = false;
};

class cLevelUpLayerLoader : public eng::CustomLayerLoader<cLevelUpLayer> {
public:
    static cLevelUpLayerLoader* loader();
};
