#pragma once
// The panel of a challenge in progress: the player has challenged a friend in the current game
// and the friend has not played yet. It shows both players with their pictures, the player's
// score and "0" for the friend; its cancel asks first, then withdraws the challenge
// ("cancelchallenge"), clears it in the record, refreshes the item screen and closes. A failed
// withdrawal leaves the panel and the challenge as they were.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/network/HttpClient.h"

#include <string>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
}
class cItemSelectLayer;

class cChallengeingLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/challangeing.ccbi";

    static cChallengeingLayer* create();
    // Built unattached from its layout with parent as the file's owner and the item screen that
    // opened it; null when the layout does not give it.
    static cChallengeingLayer* load(eng::Ref* parent, cItemSelectLayer* itemSelect);

    ~cChallengeingLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetItemSelectLayer(cItemSelectLayer* layer) { m_itemSelect = layer; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onCancel(eng::Ref* sender, unsigned int event);
    void onTogetherCancelBySend();
    void onTogetherCancelBySendN(eng::Node* node, void* data);

    // A stored picture, else "none.png" and a download (none without an address).
    void setProfileImage(const std::string& pictureFile, const std::string& profileUrl, eng::Sprite* sprite);
    void downloadImage(const std::string& pictureFile, const std::string& profileUrl);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    eng::LabelTTF* getName(int player) const { return player == 0 ? mName1 : mName2; }
    eng::LabelBMFont* getScore(int player) const { return player == 0 ? mScore1 : mScore2; }
    eng::Sprite* getPicture(int player) const { return player == 0 ? mProfile1 : mProfile2; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChallengeingLayer"; }

private:
    void fill();
    void checkMembers() const;

    eng::Sprite* mProfile1 = nullptr;   // retained
    eng::Sprite* mProfile2 = nullptr;
    eng::LabelTTF* mName1 = nullptr;
    eng::LabelTTF* mName2 = nullptr;
    eng::LabelBMFont* mScore1 = nullptr;
    eng::LabelBMFont* mScore2 = nullptr;
    cItemSelectLayer* m_itemSelect = nullptr;                  // not owned
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained while in the scene
    std::string m_friendFile;   // the picture file the friend's download lands in
    bool m_closing = false;
};

class cChallengeingLayerLoader : public eng::CustomLayerLoader<cChallengeingLayer> {
public:
    static cChallengeingLayerLoader* loader();
};
