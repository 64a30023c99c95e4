#pragma once
// The popup that shows how a finished round went: the score counting up from the base score to
// the final score, the bonuses that make up the difference, the coins won, the best score with
// its stamps, the character's level and experience bar (a level-up included), the current pet
// with its bonus and its own bar, and after a friend challenge the rival's picture. OK closes
// it, replay starts the same game again, brag and tournament open their popups on it.
//
// The round end builds it from the game-over reply after the account has taken the round's
// best scores and before it takes the round's experience (so the bars start from the values
// of before the round), and queues it on the HUD. Every member of the scene file is optional:
// a missing one is skipped. Count-ups are paced by frames.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Sprite;
} // namespace eng

class cGameResultLayer : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/score.ccbi";
    static constexpr const char* kChallengeLayout = "result_ccb/together_result.ccbi";
    static constexpr float kCountDelay = 2.5f;
    static constexpr float kCountDelayPet = 5.5f;
    static constexpr int kOkShift = 102;

    static cGameResultLayer* create();
    // The popup's nodes read from its scene file (the challenge round's file when challengeMode
    // is not 0), not yet filled; nullptr when the file cannot be read. The round builds it behind
    // its end picture so that the reply's frame only fills it.
    static cGameResultLayer* build(eng::Node* owner, int challengeMode);
    // Built and filled, unattached; nullptr when the scene file cannot be read. `built` is a
    // popup from build() not yet filled: it is used when it was read for the same kind of
    // round, else a new one is read.
    static cGameResultLayer* show(eng::Node* owner, const Json::Value& reply, int challengeMode, int gameType,
                                  cGameResultLayer* built = nullptr);
    ~cGameResultLayer() override;

    // Which file build() read: 1 the challenge round's, 0 the plain one.
    int getLayoutMode() const { return m_layoutMode; }
    bool isFilled() const { return m_filled; }
    // Loads the character's animation into its holder ahead of onEnter (which places it); a
    // character changed since is loaded again there.
    void prepareCharacter();
    eng::Node* getCharacterNode() const { return m_characterNode; }

    void setGameType(int gameType) { m_gameType = gameType; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setResult(const Json::Value& reply, bool challenge);
    void setLevel(int level);
    void updateScore(float dt);
    void SetDownloadImg(int gameType);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    void onOk(eng::Ref* sender, unsigned int event);
    void onReplay(eng::Ref* sender, unsigned int event);
    void onBoast(eng::Ref* sender, unsigned int event);
    void onChampion(eng::Ref* sender, unsigned int event);
    void onMessageOk();

    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cGameResultLayer"; }

    // What the count-ups stand at (tests and the debug dump).
    unsigned getShownScore() const { return m_shownScore; }
    unsigned getFinalScore() const { return m_finalScore; }
    int getBonusStep() const { return m_bonusStep; }
    int getCurrentPercent() const { return m_curPercent; }
    int getShownLevel() const { return m_level; }
    unsigned getPetExpShown() const { return m_petExpShown; }
    unsigned getPetExpStep() const { return m_petExpStep; }
    bool hasBonusPet() const { return m_bonusPet; }
    const std::string& getRivalUrl() const { return m_rivalUrl; }
    eng::ProgressTimer* getCharacterBar() const { return m_characterBar; }
    eng::ProgressTimer* getPetBar() const { return m_petBar; }

private:
    template <class T>
    bool bind(T*& slot, eng::Node* node, int line);
    eng::ProgressTimer* makeBar(eng::Node* holder, float percent);
    static int characterFileCode();
    void updatePetBar();
    void updateCharacterBar();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Node* m_characterNode = nullptr;                      // retained
    eng::ProgressTimer* m_characterBar = nullptr;              // retained
    eng::ProgressTimer* m_petBar = nullptr;                    // retained

    int m_layoutMode = 0;
    bool m_filled = false;
    int m_characterCode = 0;         // whose file m_characterNode is
    bool m_characterPlaced = false;  // the holder has been moved to the character's place
    int m_okX = 0;
    unsigned m_shownScore = 0;
    unsigned m_finalScore = 0;
    int m_remainBonus = 0;
    int m_bonusStep = 1;
    bool m_countSound = false;
    int m_curPercent = 0;
    int m_targetPercent = 0;
    int m_afterPercent = 0;
    int m_remainPercent = 0;
    int m_percentStep = 1;
    bool m_levelUp = false;
    int m_level = 1;
    bool m_bonusPet = false;
    int m_petLevel = 0;
    unsigned m_petExpShown = 0;
    unsigned m_petExpTarget = 0;
    unsigned m_petExpStep = 0;
    int m_gameType = 0;
    // Pacing of the two bars, in advances of 1.0 by 0.2 a frame; each popup starts from 0.
    float m_characterPace = 0;
    float m_petPace = 0;
    bool m_exiting = false;
    std::string m_rivalUrl;
    std::string m_rivalFile;

    eng::LabelBMFont* mScore = nullptr;
    eng::LabelBMFont* mBaseScore = nullptr;
    eng::LabelBMFont* mCharacterScore = nullptr;
    eng::Node* mPercentagePlusScoreNode = nullptr;
    eng::LabelBMFont* mPercentagePlusScore = nullptr;
    eng::LabelBMFont* mPetScore = nullptr;
    eng::LabelBMFont* mCombo = nullptr;
    eng::LabelBMFont* mCoin = nullptr;
    eng::LabelBMFont* mBestScore = nullptr;
    eng::Sprite* mBestStamp = nullptr;
    eng::Sprite* mRankedStamp = nullptr;
    eng::Sprite* scorebonus = nullptr;
    eng::Sprite* expbonus = nullptr;
    eng::Sprite* coinbonus = nullptr;
    eng::Sprite* petscorebonus = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::LabelTTF* mCharacterName = nullptr;
    eng::LabelTTF* mCharacterNameShadow = nullptr;
    eng::LabelTTF* mCharacterDesc = nullptr;
    eng::LabelBMFont* mCharacterLevel = nullptr;
    eng::Node* mMaxLevel = nullptr;
    eng::LabelTTF* mLevelUp = nullptr;
    eng::Node* mExpBarNode = nullptr;
    eng::LabelBMFont* mCharacterLevelPercent = nullptr;
    eng::Node* mCharacterLevelMax = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::Node* mPetNode2 = nullptr;
    eng::LabelTTF* mPetName = nullptr;
    eng::LabelTTF* mPetNameShadow = nullptr;
    eng::LabelTTF* mPetDesc = nullptr;
    eng::Sprite* mPetGrade = nullptr;
    eng::Sprite* mPetGrade2 = nullptr;
    eng::LabelBMFont* mPetLevel = nullptr;
    eng::Node* mMaxLevel_Pet = nullptr;
    eng::LabelTTF* mLevelUp_Pet = nullptr;
    eng::Node* mExpBarNode_Pet = nullptr;
    eng::LabelBMFont* mPetLevelPercent = nullptr;
    eng::Sprite* mPetScoreUp = nullptr;
    eng::Sprite* mPetCoinUp = nullptr;
    eng::LabelBMFont* mPetUpPercent = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::Node* mOk = nullptr;
    eng::Node* mReplay = nullptr;
    eng::Node* mBoast = nullptr;
    eng::Node* mChampion = nullptr;
};

class cGameResultLayerLoader : public eng::CustomLayerLoader<cGameResultLayer> {
public:
    static cGameResultLayerLoader* loader();
};
