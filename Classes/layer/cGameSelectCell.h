#pragma once
// One game cell of the game grid: the game's icon and name, the player's best score and rank,
// the tournament box and marks for new and updated games, free play, a friend challenge, the
// recommended game and the hit order. Every mark is a tagged descendant of the cell's layout,
// found depth first; optional ones are skipped when the layout lacks them. Touching the cell
// chooses the game and switches the main menu to item selection (no request is sent).
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class ControlButton;
}

// The game icon frames by game type (0 to 41; entries 0 and 41 are empty), from the sheet
// "lb_tps/lb_main_01.plist". Shared by the grid, the new-game cell and the tournament screens.
extern const char* const g_gameIcons[42];
// The icon frame of a game type, or nullptr when the table has none.
const char* gameIconFor(int gameType);

class cGameSelectCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "lb_ccb/game_selectcell.ccbi";

    // Tags of the cell's layout.
    enum Tag {
        kButton = 10000, kName = 10001, kIcon = 10002, kIconPlaceholder = 10003, kRank = 10004,
        kScore = 10005, kNoScore = 10006, kNew = 10007, kUpdate = 10008, kChallenge = 10009,
        kRankDecoration = 10010, kChampion = 10011, kChampionBox = 10012, kChampionText = 10013,
        kFreePlay = 10014, kRankSilver = 10015, kRankGold = 10016,
        kRecommendDone = 100001, kRecommend = 100002, kHitGroup = 200001,
    };

    static cGameSelectCell* create();
    cGameSelectCell() = default;
    ~cGameSelectCell() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Fills the whole cell for the game at that position of the category.
    void onRefresh(int type, int position, int category);
    // The friend challenge mark.
    void onRefreshChallenge();
    // The cell's button takes touches exactly when touchable.
    void setNewGameLockMode(bool touchable);
    void onGameSelect(eng::Ref* sender, unsigned int event);
    void requestChallengeInfo();
    // Releases the animation manager.
    void Release();
    // Keeps a manager already retained for the cell.
    void setAni(eng::CCBAnimationManager* manager);
    int getGameType() const { return m_gameType; }

    static std::string getRankString(int rank);
    // Comma-grouped; "" for 0.
    static std::string getScoreString(unsigned score);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;

    const char* getClassName() const override { return "cGameSelectCell"; }

    eng::Node* mGame = nullptr;                   // retained
    eng::Node* mLock = nullptr;                   // retained
    eng::ControlButton* mSelectButton = nullptr;  // retained

private:
    eng::Node* tagged(int tag) const { return getChildByTagByChildren(tag); }
    void show(int tag, bool visible) const;
    void setText(int tag, const std::string& text) const;

    int m_gameType = 0;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};

class cGameSelectCellBuilderLoader : public eng::CustomLayerLoader<cGameSelectCell> {
public:
    static cGameSelectCellBuilderLoader* loader();
};
