#pragma once
// The result of a friend challenge ("result_ccb/together_score.ccbi", root class
// "cGameTogetherRank"): both nicknames, scores, coins and pictures, the winner on the f side, the
// winner's bonus coins and a rematch. It opens at the end of a round that answered a friend's
// challenge (from the "gameover" reply, queued by the HUD) and from the inbox (a claimed result
// message, added inside the inbox).
//
// The rival is the app friend of the challenge's friend id (for a round, the game's last
// challenge record; for a message, its sender), never looked up by nickname, which two friends
// may share. Pictures come from the one picture store. A pending bonus keeps the rematch button
// off until the first OK has shown the coins. A rematch from the inbox first withdraws or
// refuses the game's current challenge with "cancelchallenge" (state 1 "fusn", state 2 "cusn");
// a game outside 0 to 40 has no challenge record, so the rematch is refused with a hint.
#include "Classes/popup/cMessageLayer.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/network/HttpClient.h"

#include <json/json.h>

#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Sprite;
} // namespace eng

class cGameTogetherRank : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/together_score.ccbi";
    static constexpr const char* kFirework = "result_ccb/squib.ccbi";
    static constexpr float kEllipsisMargin = 8;
    static constexpr int kEffectWon = 3, kEffectOther = 4;
    enum Result { kLost = 0, kWon = 1, kDraw = 2 };
    // No UI text covers a message of a game without a challenge record, so the hint says it
    // plainly.
    static constexpr const char* kNoRematchText = "This game cannot be played again from here.";

    struct rivalInfo {
        std::string profileUrl;
        std::string pictureFile;
    };

    // Class-wide, reset by every show: the player's and the rival's scores (compared signed) and
    // the bonus coins not yet shown.
    static int score;
    static int score_friend;
    static int score_bonus;

    static cGameTogetherRank* create();
    // From a "gameover" reply's payload and the challenger's display name; unattached and
    // autoreleased, or null when the scene file gives none.
    static cGameTogetherRank* show(eng::Node* owner, const Json::Value& reply, const std::string& name);
    // From a claimed inbox result message.
    static cGameTogetherRank* show(eng::Node* owner, const sMessage& message);
    ~cGameTogetherRank() override;

    // The inbox it was opened from (not owned), closed after a rematch; null when none.
    void setMessageLayer(cMessageLayer* inbox) { m_inbox = inbox; }
    cMessageLayer* getMessageLayer() const { return m_inbox; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }

    void setResult(const Json::Value& reply, const std::string& name);
    void setResultByMessage(const sMessage& message);
    void SetDownloadImg();
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void onOk(eng::Ref* sender, unsigned int event);
    void onRematch(eng::Ref* sender, unsigned int event);
    // True when the rematch may go on at once; false when a "cancelchallenge" was sent (its
    // reply decides) or the rematch is refused.
    bool togetherCancel();
    void onTogetherCancelN(eng::Node* node, void* data);

    int getResultKind() const { return m_result; }
    bool isRematch() const { return m_rematch; }
    bool isClosing() const { return m_closing; }
    const rivalInfo& getRival() const { return m_rival; }
    eng::ControlButton* getRematchButton() const { return mRematch; }
    eng::LabelTTF* getNick(bool fSide) const { return fSide ? fNick : mNick; }
    eng::LabelBMFont* getScore(bool fSide) const { return fSide ? fScore : mScore; }
    eng::LabelBMFont* getCoin(bool fSide, bool under) const;
    eng::Sprite* getProfile(bool fSide) const { return fSide ? fProfile : mProfile; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGameTogetherRank"; }

private:
    // Resets the class-wide values and reads the scene file.
    static cGameTogetherRank* readPopup(eng::Node* owner);
    struct sSide {
        std::string nick;
        unsigned score = 0;
        unsigned coin = 0;
    };
    // Fills both sides (the winner on f), picks the result and starts the intro.
    void fill(const sSide& me, const sSide& rival, bool shortenNames);
    void setSide(bool fSide, const sSide& side, bool shortenName);
    void startExit();
    void finishExit();
    void setRematchEnabled(bool on);
    void showPicture(eng::Sprite* sprite, eng::Texture2D* texture);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::ControlButton* mRematch = nullptr;
    eng::LabelTTF* mNick = nullptr;
    eng::LabelBMFont* mScore = nullptr;
    eng::LabelBMFont* mCoin = nullptr;
    eng::LabelBMFont* mCoinUnder = nullptr;
    eng::LabelTTF* fNick = nullptr;
    eng::LabelBMFont* fScore = nullptr;
    eng::LabelBMFont* fCoin = nullptr;
    eng::LabelBMFont* fCoinUnder = nullptr;
    eng::Sprite* fProfile = nullptr;
    eng::Sprite* mProfile = nullptr;
    int m_result = kLost;
    sMessage m_message;
    rivalInfo m_rival;
    bool m_fromMessage = false;
    bool m_musicStopped = false;
    bool m_rematch = false;
    bool m_closing = false;
    bool m_cancelling = false;   // a "cancelchallenge" is in flight
    cMessageLayer* m_inbox = nullptr;   // not owned
};

class cGameTogetherRankLoader : public eng::CustomLayerLoader<cGameTogetherRank> {
public:
    static cGameTogetherRankLoader* loader();
};
