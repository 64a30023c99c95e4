#pragma once
// One card of the card-pair board, built from "game_ccb/card.ccbi". It shows a picture on its
// front, knows whether it was tapped this stage and runs its own flip and check timelines;
// the round decides what a tap means.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

namespace eng {
class Sprite;
}

class CPQuizCard : public eng::Node,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate {
public:
    // Timelines by number (SetAni).
    enum {
        kBackIdle = 0, kFrontIdle, kBackToFront, kFrontToBack, kSuccess, kMissEmpty, kMissWrong,
        kItemIdle, kItemReadingGlass, kPaintFront, kBombFront
    };
    static constexpr int kPictures = 8;
    static constexpr int kPaintPicture = 6;

    static CPQuizCard* create();
    bool init() override;
    void onExit() override;

    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    // The card keeps (retains) the manager of its own timelines.
    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    bool IsClicked() const { return m_clicked; }
    bool IsShowCard() const { return m_faceUp; }
    bool IsSuccessed() const { return m_successful; }

    void SetAni(int n);
    // Face up; the picture's frame unless keepPicture; item pictures end on their item idle.
    void ShowQue(int picture, bool keepPicture);
    void HideQue();
    void Success(int value, bool mark);
    // 5: an empty cell (stays face down and free), 6: a wrong card (stays face up, clicked).
    void Failed(int n);
    void Reset();
    void CardTypeReSetting(int picture);
    void BombEffAct();
    bool IsTouchIn(const eng::Point& point, bool wide) const;

    static const char* pictureFrame(int picture);
    eng::Sprite* getCardSprite() const { return m_cardSprite; }
    const sCCBINode& getBombEffect() const { return m_bombEffect; }
    const char* getClassName() const override { return "CPQuizCard"; }
    // Names the picture for the host (CPQuizCardHostAim.cpp; the round never does): a scripted
    // player tells the cards still to take ("cp_open") from the taken ones ("cp_taken") by the
    // picture's name, as a person sees which cards are turned.
    void aimForHost();

protected:
    ~CPQuizCard() override;

private:
    void setClicked(bool clicked);

    eng::Sprite* m_cardSprite = nullptr;            // retained
    sCCBINode m_bombEffect;                        // node: a child; manager: retained
    eng::CCBAnimationManager* m_aniMgr = nullptr;  // retained
    bool m_successful = false;
    bool m_clicked = false;
    bool m_faceUp = false;
    int m_index = 0;
};

// The card's loader, registered by the round under the class name "CPQuizCard".
using CPQuizQueLoader = eng::CustomNodeLoader<CPQuizCard>;
