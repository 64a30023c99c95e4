#pragma once
// The bingo event: nine mini-games on a 3 x 3 board inside a vertical scroll view. Played cells,
// completed lines and the rewards won come from the account's bingo record, which the popup
// only reads, except that it takes the reward flag when it opens (the new reward is told once
// the board has scrolled in). A tapped cell asks for confirmation; OK closes the popup and the
// lobby moves to item selection with that cell's game. The lobby's back key is off while it is
// open; the board takes taps only once its scroll-in has ended.
//
// Opened by the lobby's entry queue, the mission list's bingo row and the bingo reward popup:
// `cBingoEventLayer::show(owner)` and attach the result (it may be null).
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class ControlButton;
class ScrollView;
} // namespace eng
class cBingoEventScrollLayer;

class cBingoEventLayer : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "event_ccb/event_bingopopup.ccbi";
    static constexpr const char* kLoaderName = "cBingoEventLayer";
    static constexpr int kTagFrame = 20000;
    static constexpr int kTagAbove = 1001;
    static constexpr int kTextReward = 514;

    // Built unattached with owner as the layout's owner; nullptr when the layout cannot be read.
    static cBingoEventLayer* show(eng::Node* owner);
    static cBingoEventLayer* create();
    ~cBingoEventLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onClose();
    void setGameMode(int gameType);
    void onScrollAnimationEnd();
    void onCloseButton(eng::Ref* sender, unsigned int event);

    eng::ScrollView* getScrollView() const { return m_scrollView; }
    cBingoEventScrollLayer* getScrollLayer() const { return m_scrollLayer; }
    bool isRewardNotice() const { return m_isRewardNotice; }
    bool isGameSelected() const { return m_isGameSelected; }
    int getGameType() const { return m_gameType; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cBingoEventLayer"; }

private:
    // Closes the popup; a confirmed cell then moves the lobby to item selection.
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::ScrollView* m_scrollView = nullptr;                   // a child
    cBingoEventScrollLayer* m_scrollLayer = nullptr;           // the scroll view's container
    eng::ControlButton* mClose = nullptr;                      // retained
    int m_gameType = 0;
    bool m_isGameSelected = false;
    bool m_isRewardNotice = false;
};

class cBingoEventLayerLoader : public eng::CustomLayerLoader<cBingoEventLayer> {
public:
    static cBingoEventLayerLoader* loader();
};
