#pragma once
// A card of the number-order board ("game_ccb/number.ccbi"): the number in a bitmap-font label
// over the card sprite, its face (first, second, line-up), and two flags whose accessors are
// crossed as the round has always called them: SetFliped sets the done flag that GetClicked
// reads, SetClicked the pressed flag that GetFliped reads.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

#include <string>

namespace eng {
class LabelBMFont;
class Sprite;
} // namespace eng

enum eNB_CARD_COLOR { kNBFirstFace = 0, kNBSecondFace = 1, kNBLineUpFace = 2 };

class NBNumCard : public eng::Node,
                  public eng::CCBMemberVariableAssigner,
                  public eng::CCBSelectorResolver,
                  public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kAnimations = 34;

    static NBNumCard* create();
    ~NBNumCard() override;
    bool init() override;
    void onExit() override;

    void SetNumber(int n);
    int GetNumber() const { return m_number; }
    std::string GetStringNumber() const;
    // Within content width / 1.6 (wide) or / 2 of the card's position.
    bool IsTouchIn(const eng::Point& point, bool wide) const;
    // The card timeline n (0..33); other values run nothing.
    void SetAni(int n);
    static const char* animationName(int n);

    void SetFliped(bool done) { m_done = done; }
    bool GetClicked() const { return m_done; }
    void SetClicked(bool pressed) { m_pressed = pressed; }
    bool GetFliped() const { return m_pressed; }
    void SetCardColor(int face) { m_face = face; }
    int GetCardColor() const { return m_face; }
    void SetLineUp(bool on) { m_lineUp = on; }
    bool GetLineUp() const { return m_lineUp; }
    // The manager is retained.
    void SetAniMgr(eng::CCBAnimationManager* manager);

    void completedAnimationSequenceNamed(const char*) override {}
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "NBNumCard"; }

private:
    eng::Sprite* m_cardSprite = nullptr;            // retained
    eng::CCBAnimationManager* m_manager = nullptr;  // retained
    eng::LabelBMFont* m_Num = nullptr;              // retained
    int m_face = kNBFirstFace;
    bool m_done = false;
    bool m_pressed = false;
    bool m_lineUp = false;
    int m_number = 0;
};

class NBCardLoader : public eng::CustomNodeLoader<NBNumCard> {
public:
    static NBCardLoader* loader();
};
