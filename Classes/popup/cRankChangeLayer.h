#pragma once
// The overtaken friend popup of the after-round queue: the player's new weekly rank, nickname,
// score and places gained beside the friend now directly behind, both pictures and a brag
// button. A brag (linked accounts only) is confirmed, asked about with "boast-check" (is it
// rewarded?), sent as a platform message worded by the answer, recorded with "boast" and ends
// in the reward notice, whose close closes this popup. The brag button never comes back on:
// after any failure only OK remains.
//
// The round-end handlers make it through wanted(): only when the rank improved and the
// position behind the new rank holds an app friend.
#include "Classes/core/cKakao.h"
#include "Classes/core/cKakaoUser.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/network/HttpClient.h"

#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Sprite;
class Texture2D;
}

class cRankChangeLayer : public cPopupLayer,
                         public cKakaoObserver,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/rankchange.ccbi";
    static constexpr const char* kEffectLayout = "result_ccb/squib.ccbi";
    static constexpr int kRewardMarkTag = 10000;
    static constexpr int kRewardMark2Tag = 10005;
    static constexpr int kRewardTextTag = 10002;
    static constexpr int kRewardText2Tag = 10003;

    static cRankChangeLayer* create();
    // Built unattached and filled; null when the layout does not give it.
    static cRankChangeLayer* show(eng::Node* parent, int newRank, int oldRank, sAppFriend* passed, int friendRank);
    // The popup a round's rank change calls for: made only when the new rank is better and the
    // position new rank + 1 holds an app friend; null otherwise.
    static cRankChangeLayer* wanted(eng::Node* parent, int oldRank, int newRank);
    // Whether `wanted` would make it, without building it.
    static bool isWanted(int oldRank, int newRank);

    ~cRankChangeLayer() override;
    bool init() override;
    void setData(int newRank, int oldRank, sAppFriend* passed, int friendRank);
    void setDataToUI(int newRank, int oldRank, sAppFriend* passed, int friendRank);

    int getNewRank() const { return m_newRank; }
    int getOldRank() const { return m_oldRank; }
    const std::string& getFriendId() const { return m_friendId; }
    eng::ControlButton* getBoastButton() const { return mBoast; }
    eng::Node* getChangeLabel() const { return mMeChangeRank; }
    // The text of the last platform message sent.
    const std::string& getSentMessage() const { return m_message; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onBoast(eng::Ref* sender, unsigned int event);
    void onClose();
    void onMessageOk();
    void onSend();
    void onSend_Line();
    void onSendBoastFriendState();
    void onSendBoastFriendStateN(eng::Node* node, void* data);
    void SendBoast();
    void onSendBoastN(eng::Node* node, void* data);
    void onMessage_lineN(const Json::Value& detail);
    void onMessage(const sKakaoArg& arg) override;
    void onTimeline(const sKakaoArg& arg) override;
    void onActive() override {}

    void download(const std::string& url, const std::string& file);
    void downloaded(eng::HttpClient* client, eng::HttpResponse* response);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRankChangeLayer"; }

private:
    void checkMembers() const;
    void showPicture(eng::Sprite* sprite, const std::string& url, const std::string& file);
    void showRewardLine();
    // The parent of the requests' waiting overlay: the lobby's main layer when there is one.
    eng::Node* overlayParent();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::LabelBMFont* mMeRank = nullptr;
    eng::Sprite* mMeProfileImage = nullptr;
    eng::LabelTTF* mMeNickName = nullptr;
    eng::Node* mMeScore = nullptr;
    eng::Node* mMeChangeRank = nullptr;
    eng::LabelBMFont* mOtherRank = nullptr;
    eng::Sprite* mOtherProfileImage = nullptr;
    eng::LabelTTF* mOtherNickName = nullptr;
    eng::Node* mOtherScore = nullptr;
    eng::Node* mOtherChangeRank = nullptr;
    eng::ControlButton* mBoast = nullptr;
    int m_newRank = 0;
    int m_oldRank = 0;
    std::string m_friendId;
    std::string m_myFile;
    std::string m_message;
    bool m_exiting = false;
};

class cRankChangeLayerLoader : public eng::CustomLayerLoader<cRankChangeLayer> {
public:
    static cRankChangeLayerLoader* loader();
};
