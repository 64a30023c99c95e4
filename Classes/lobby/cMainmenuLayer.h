#pragma once
// The lobby's main layer: the root of the lobby layout "lb_ccb/main.ccbi". While it lives it is
// g_MainmenuLayer and the current main layer. What other parts need of it without an instance
// lives here as class-wide operations: the game type chosen for the next round, the display
// names of the game types, and the flags that mark the first lobby entry after connecting.
//
// So far the layer holds the frame of the lobby: the coin and ruby labels, the panel holder
// and the two bars, and the panel mode; entering it takes the platform's loading picture down.
// The panels, the entry popups and the buttons grow here.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class LabelBMFont;
}

class cItemSelectLayer;
class cNewGameSelectLayer;

class cMainmenuLayer : public eng::Layer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/main.ccbi";

    static cMainmenuLayer* create();
    cMainmenuLayer();
    ~cMainmenuLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Stores and retains the layout's animation manager.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    // 0 the weekly friend ranking, 1 the game list, 2 item selection. The game list is loaded
    // on its first use and kept; the chosen panel goes into mRoot, the others leave it without
    // clean-up.
    void setMode(int mode);
    int getMode() const { return m_mode; }
    // The game list panel, once loaded.
    cNewGameSelectLayer* getGameSelectLayer() const { return m_gameSelect; }
    // Loads and retains the item selection panel when it does not exist yet.
    void insertChild();
    cItemSelectLayer* getItemSelectLayer() const { return m_itemSelect; }
    // Item selection's coins (the balance less the checked items; negative when short), the
    // balance itself without the panel.
    int getCoin() const;
    // The coin label shows getCoin().
    void updateCoin();
    // The hand-over at a round start once "startgame" is applied: touch off, the footstamp (and
    // the magic item reveal when the reply drew one), then the loading image and the round.
    void replaceGameScene(bool challenge);
    void showLoading();
    void gameStart(float dt);
    static constexpr float kGameStartDelay = 0.05f;
    // The lives widget's default buy action: the button sound, then the shop on its lives tab.
    void onBallBuy(eng::Ref* sender, unsigned int event);
    // The coin and ruby labels from the account.
    void onRefresh();
    // Takes the platform's loading picture down.
    void removeLoading(float dt);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::LabelBMFont* getCoinLabel() const { return mCoin; }
    eng::LabelBMFont* getMilkLabel() const { return mMilk; }

    // The game type (1 to 40) of the next round, or of the round being played; 16 at start.
    static void setGameType(int type) { mGameType = type; }
    static int getGameType() { return mGameType; }

    // The game's display name: a UI text chosen by the type; empty for a type not listed.
    static std::string getGameName(int type);
    // The name as used inside invitation and boast texts (the same text).
    static std::string getGameNameWithJosa_sms(int type) { return getGameName(type); }
    // The UI text number of the game's name; -1 for a type not listed.
    static int getGameNameString(int type);

    // True at process start; the connect layer sets it on entry and the lobby clears it at the
    // end of its entry: the first lobby entry after connecting sees it.
    static bool s_OnceFlag;
    // Set by the cat care scene on entry; cleared with s_OnceFlag.
    static bool s_BeforeSceneCare;

    const char* getClassName() const override { return "cMainmenuLayer"; }

private:
    eng::LabelBMFont* mCoin = nullptr;                         // retained
    eng::LabelBMFont* mMilk = nullptr;                         // retained
    eng::Node* mRoot = nullptr;                                // retained
    eng::Node* mTopLayer = nullptr;                            // retained
    eng::Node* mBottomLayer = nullptr;                         // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained
    cNewGameSelectLayer* m_gameSelect = nullptr;              // retained
    cItemSelectLayer* m_itemSelect = nullptr;                 // retained
    bool m_startPending = false;                              // a round start waits for its animation
    int m_mode = 0;

    static int mGameType;
};

class cMainmenuBuilderLoader : public eng::CustomLayerLoader<cMainmenuLayer> {
public:
    static cMainmenuBuilderLoader* loader();
};

// The main menu on screen; null while there is none.
extern cMainmenuLayer* g_MainmenuLayer;
