#pragma once
// The lobby's game selection panel (the main menu's panel mode 1): the game grid in a scroll
// view, folded to its first category until the more button unfolds it; the new-game cell; the
// care panel with the character in the mood of the cat's wish and the care bonus; the
// character change and back buttons; and the lives widget. While the account has played
// neither new game, the grid ignores touches under a lock overlay, so only the new-game cell
// starts a game. The main menu loads it once and keeps it; each entry refreshes the lock, the
// new-game cell, the care panel and the character and folds the grid again.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <cstddef>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class ScrollView;
class Sprite;
} // namespace eng

class cFootStampLayer;
class cMainmenuLayer;
class cNewGameSelectScrollLayer;

class cNewGameSelectLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "lb_ccb/game_select.ccbi";

    // The new-game cell's bound members and the game it shows.
    struct sCellMemberValue {
        int gameType = 0;
        eng::LabelBMFont* mRank_Cell2 = nullptr;
        eng::Node* mRankText_Cell2 = nullptr;
        eng::LabelBMFont* mScore_Cell2 = nullptr;
        eng::Sprite* mNoScore_Cell2 = nullptr;
        eng::LabelTTF* mName_Cell2 = nullptr;
        eng::Sprite* mGameIcon_Cell2 = nullptr;
        eng::Sprite* mFreePlay_Cell2 = nullptr;
        eng::Sprite* mChallengeIcon_Cell2 = nullptr;
        eng::Sprite* mNew_Cell2 = nullptr;
        eng::Sprite* mBlack_Cell2 = nullptr;
        eng::Sprite* mRankbgSilver_Cell2 = nullptr;
        eng::Sprite* mRankbgGold_Cell2 = nullptr;
        eng::ControlButton* mBtn_Cell2 = nullptr;
        eng::Node* mChampionNode2 = nullptr;

        // Fills the cell for the game (the flag is not used).
        void setData(int type, bool flag);
        // Binds a member by name; false when the name is none of the cell's.
        bool assign(const char* name, eng::Node* node);
        void Release();
    };

    static cNewGameSelectLayer* create();
    // Reads the panel's layout with the owner as file owner; the panel, not attached (nullptr
    // when the layout does not give it).
    static cNewGameSelectLayer* load(cMainmenuLayer* owner);

    cNewGameSelectLayer() = default;
    ~cNewGameSelectLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The grid's scroll view with the cells of its first view (built when the panel shows, unless
    // built ahead already).
    void setScrollLayer();
    // Builds ahead, off screen, the next part of what the taps on "game select" and then on a
    // game need, one part a call: the grid's scroll view, the cells of its first view (a few a
    // call), the lives widget, the item screen's layout halves (made a few nodes a call, then
    // built one a call), the item screen's widgets. False when nothing was left to build.
    bool buildAheadStep();
    void setScrollLocked(bool locked);
    void setCareState();
    void updateCareBonusTime(float dt);
    // Builds the main menu's item screen ahead of the tap on a game while the grid shows, a
    // part a frame (nothing when it is whole).
    void prepareItemScreen(float dt);
    // How long after the grid's entry the item screen is built: past the entry frames.
    static constexpr float kItemScreenDelay = 0.1f;
    void setCareState(int wish);
    void onRefreshCharacter(eng::Ref* object);
    void setNewGameNode();
    void setGameLockMode();

    void onSelectBack(eng::Ref* sender, unsigned int event);
    void onSelectNewGame(eng::Ref* sender, unsigned int event);
    void onSelectCareInfo(eng::Ref* sender, unsigned int event);
    void onSelectCharacterChange(eng::Ref* sender, unsigned int event);
    void onCareInfoN(eng::Node* node, void* data);

    void Release();
    void removeAnimation();
    void setMainmenuLayer(cMainmenuLayer* menu) { m_mainmenu = menu; }
    void setAnimation(eng::CCBAnimationManager* manager) { m_animationManager = manager; }

    eng::ScrollView* getScrollView() const { return m_scrollView; }
    cNewGameSelectScrollLayer* getScrollLayer() const { return m_scrollLayer; }
    cFootStampLayer* getFootStamp() const { return m_footStamp; }
    float getContentHeight() const { return m_height; }
    float getUnfoldedOffset() const { return m_unfoldedOffset; }
    const sCellMemberValue& getNewGameCell() const { return m_cell; }
    eng::ProgressTimer* getCareBar() const { return m_careBar; }
    eng::Node* getCharacter() const { return m_character; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;

    const char* getClassName() const override { return "cNewGameSelectLayer"; }

    eng::Node* mLock = nullptr;
    eng::LabelTTF* mLockText = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::Sprite* mCareBar = nullptr;
    eng::LabelTTF* mCareRemain = nullptr;
    eng::LabelTTF* mLoveText = nullptr;
    eng::LabelTTF* mLoveTextOut = nullptr;
    eng::Node* mProgressNode = nullptr;
    eng::Node* mCell1 = nullptr;
    eng::Node* mCell2 = nullptr;
    eng::Node* mTableNode = nullptr;
    eng::Node* mFootStampNode = nullptr;
    // mPlay, mHungry, mSleep, mWorkOut, mWash, mBonus, mMeow: wish marks 0 to 6.
    eng::Node* mWish[7] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

private:
    // Ahead: the cells of the first view are laid out only, for buildAheadStep's next frames.
    void makeScrollLayer(bool ahead);
    static constexpr size_t kAheadCellsPerFrame = 3;
    static constexpr unsigned kAheadLayoutNodesPerFrame = 20;
    void addFootStamp();
    int m_aheadStep = 0;   // the next part buildAheadStep builds
    void showCareValue(uint32_t value);

    eng::Node* m_character = nullptr;                    // retained, child of mCharacterNode
    eng::ProgressTimer* m_careBar = nullptr;             // retained, child of mProgressNode
    eng::ScrollView* m_scrollView = nullptr;             // child of mTableNode
    cNewGameSelectScrollLayer* m_scrollLayer = nullptr;  // the scroll view's container
    sCellMemberValue m_cell;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained (by the load)
    cMainmenuLayer* m_mainmenu = nullptr;                // not retained
    cFootStampLayer* m_footStamp = nullptr;              // child of mFootStampNode
    float m_height = 0;
    float m_unfoldedOffset = 0;
};

class cNewGameSelectLayerBuilderLoader : public eng::CustomLayerLoader<cNewGameSelectLayer> {
public:
    static cNewGameSelectLayerBuilderLoader* loader();
};
