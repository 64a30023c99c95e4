#pragma once
// The own profile ("lb_ccb/werank_myinfo.ccbi", custom class "cMyInfoLayer"), filled from a
// "friendinfo" reply: picture and nickname, the week's and the all-time best score, the medals of
// three tabs (all-player ranking, weekly friend ranking, tournament), the current character and
// the current pet. From it the player changes character or pet, buys a character level, levels
// the pet up and enters the cat care scene. Only the player's own profile offers the character
// and pet changes, shows the own medals and follows "changecharacter"; the level-up, pet level-up
// and care buttons act on the player's own account in any case.
//
// The picture is read only through the ranking's picture store, which keeps every stored name
// inside its own folder whatever the user id holds.
//
// Reuse: show(owner, payload) gives it unattached (null when the layout cannot be read); the
// caller adds it.
#include "Classes/data/cAccount.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <cstdint>
#include <string>

namespace eng {
class LabelBMFont;
class MenuItemImage;
class ProgressTimer;
class Sprite;
} // namespace eng

struct sUserInfoData {
    std::string userId;
    uint32_t medals[3] = {0, 0, 0};
    uint32_t weeklyMaxScore = 0;
    uint32_t maxScore = 0;
    cAccount::sCharacter character;
};

class cUserInfoLayer : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/werank_myinfo.ccbi";
    enum Tab { kTabEvery = 0, kTabFriend = 1, kTabOlympic = 2 };

    static cUserInfoLayer* show(eng::Ref* owner, const Json::Value& profile);
    static cUserInfoLayer* create();
    cUserInfoLayer() = default;
    ~cUserInfoLayer() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    void setData(const Json::Value& profile);
    void onRefreshCharacter();
    void onRefreshPet();
    void setTab(int tab);
    void onRank();
    void onOlympic();
    void PetLevelUp();
    void onShop();
    void onChangeCharacter(eng::Ref* sender);

    const sUserInfoData& getData() const { return mData; }
    bool isOwnProfile() const { return mOwn; }
    bool isOlympicView() const { return mOlympicView; }
    eng::ProgressTimer* getCharacterBar() const { return mCharacterBar; }
    eng::ProgressTimer* getPetBar() const { return mPetBar; }
    eng::Node* getCharacterFigure() const { return mFigure; }
    int getFigureNumber() const { return mFigureNumber; }
    // A bound member by its layout name (tests and scripts), or nullptr.
    eng::Node* member(const std::string& name) const;

    void onOk(eng::Ref* sender, unsigned int event);
    void onCare(eng::Ref* sender, unsigned int event);
    void onCharacterChange(eng::Ref* sender, unsigned int event);
    void onChangePet(eng::Ref* sender, unsigned int event);
    void onCharLevelUp(eng::Ref* sender, unsigned int event);
    void onPetLevelUp(eng::Ref* sender, unsigned int event);
    void onSelectEvery(eng::Ref* sender);
    void onSelectFriend(eng::Ref* sender);
    void onSelectOlympic(eng::Ref* sender);
    void onRankMenu(eng::Ref* sender);
    void onOlympicMenu(eng::Ref* sender);
    void onPetLevelUpN(eng::Node* node, void* data);
    void onCareN(eng::Node* node, void* data);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cUserInfoLayer"; }

private:
    void setPicture();
    eng::ProgressTimer* makeBar(eng::Node* holder);

    sUserInfoData mData;
    bool mOwn = false;
    bool mOlympicView = false;
    bool mClosing = false;
    int mFigureNumber = 0;
    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    eng::ProgressTimer* mCharacterBar = nullptr;             // retained
    eng::ProgressTimer* mPetBar = nullptr;                   // retained
    eng::Node* mFigure = nullptr;                            // retained

    eng::Sprite* mProfile = nullptr;
    eng::LabelTTF* mNickName = nullptr;
    eng::Sprite* mTitle = nullptr;
    eng::LabelTTF* mWeekScore = nullptr;
    eng::LabelTTF* mWeekScoreUnder = nullptr;
    eng::LabelTTF* mBestScore = nullptr;
    eng::LabelTTF* mBestScoreUnder = nullptr;
    eng::LabelTTF* mWeekMedal[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mWeekMedalUnder[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mMedal[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::LabelTTF* mEveryMedal[4] = {nullptr, nullptr, nullptr, nullptr};
    eng::MenuItemImage* mTab[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mTapText[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mTapTextUnder[3] = {nullptr, nullptr, nullptr};
    eng::Node* mMedalNode[3] = {nullptr, nullptr, nullptr};
    eng::Node* mRankNode = nullptr;
    eng::Node* mOlympicNode = nullptr;
    eng::MenuItemImage* mRankMenu = nullptr;
    eng::MenuItemImage* mOlympicMenu = nullptr;
    eng::LabelTTF* mCharacterName = nullptr;
    eng::LabelTTF* mCharacterNameUnder = nullptr;
    eng::LabelTTF* mCharacterText = nullptr;
    eng::LabelBMFont* mCharacterLevel = nullptr;
    eng::Node* mMaxLevel_ = nullptr;
    eng::LabelTTF* mMaxLevel = nullptr;
    eng::LabelTTF* mMaxLevelUnder = nullptr;
    eng::Node* mCharacterLevelNode = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::LabelTTF* mPetName = nullptr;
    eng::LabelTTF* mPetNameUnder = nullptr;
    eng::Sprite* mPetGrade = nullptr;
    eng::Sprite* mPetGradeBg = nullptr;
    eng::LabelTTF* mPetDesc = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::LabelBMFont* mPetLevel = nullptr;
    eng::LabelBMFont* mPetLevelText = nullptr;
    eng::Node* mPetLevelUp = nullptr;
    eng::Node* mMaxLevel_Pet = nullptr;
    eng::LabelTTF* mPetLevelPercent = nullptr;
    eng::LabelTTF* mPetLevelPercentUnder = nullptr;
    eng::Node* mPetLevelNode = nullptr;
};

class cMyInfoLayerLoader : public eng::CustomLayerLoader<cUserInfoLayer> {
public:
    static cMyInfoLayerLoader* loader();
};
