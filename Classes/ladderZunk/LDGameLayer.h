#pragma once
// The ladder game (game type 28): the cat climbs an endless diagonal staircase of eight cloud
// ladders. A touch on the left half jumps one ladder, on the right half two; after the first jump
// the cat stays in place and the staircase slides down under it while new top ladders take their
// rungs from the pattern in use. What the landing rung carries is judged at the touch: a coloured
// bubble scores a combo, a trap breaks it, a bonus bubble pays the first bonus value, a rainbow
// item turns the rungs above into bonus bubbles, a wing item starts a flight of ten slots that
// pays the second bonus value per slot. From fever level 2 a high ladder bobs on the staircase: a
// jump at it while it is out of reach falls (a shield absorbs the combo break).
//
// The board and the staircase live in LDGameLayer.cpp, the jumps, rungs and the high ladder in
// LDGameLayerJump.cpp, the wing item and the flight in LDGameLayerFly.cpp.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/pattern/cPatternGameLayer.h"
#include "Classes/ladderZunk/LDPatternMaker.h"

class LDBubble;
class LDButton;
class LDGameBg;
class LDLadder;
class LDPlayer;
class cScoreFont;

namespace eng {
class LabelBMFont;
class Sprite;
} // namespace eng

class LDGameLayer : public cPatternGameLayer {
public:
    static constexpr int kGameType = 28;
    static constexpr int kGameItem = 46;
    static constexpr int kSlots = 8;
    static constexpr int kSoundCount = 24;
    static constexpr int kBursts = 5;
    enum { kSndRainbow = 16, kSndBonusStar, kSndBonusFly, kSndGoodJump01, kSndGoodJump03, kSndFallDown };
    enum Rung { kColour = 1, kTrap, kBonus, kRainbow, kEmpty, kAppear, kTurning, kHigh = 9, kHighTaken, kWing };

    LDGameLayer();
    ~LDGameLayer() override;

    // --- the board ---
    void ResetStage();
    void ResetPosition();
    void ObjectDataUpdate();
    void ObjectDoubleDataUpdate();
    void ObjectMove();
    void ObjectMove_Algin();
    void ObjectDoubleMove();
    void ObjectDoubleMove_Algin();
    void UpdateTimer(float dt) override;
    void FeverTimeUpdate(float dt) override;
    int GetNowLadderIndex() const { return m_nowLadderIndex; }
    void AddNowLadderIndex(int n) { m_nowLadderIndex += n; }
    static eng::Point ladderBase(int k);

    // --- jumps ---
    bool CheckTouch(const eng::Point& point) override;
    // The touch's end shows both buttons up again.
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    static bool CheckButton(const eng::Point& point);
    void PlayerJump(bool inPlace);
    void PlayerDoubleJump(bool inPlace);
    void CheckCorrect(bool twoStep);
    void Correct();
    void CorrectBonusBubble();
    void Miss();
    void Falling();
    void FinishMove();
    void FinishMoveOnLadder();
    void FinishMove_Algin();
    void FinishLadderMiss();
    void FinishLadderMiss_Algin();
    void FinishMissAni();
    void HighLadderStep();

    // --- the flight ---
    void Fly();
    void FlyAni();
    void FlyCorrect();
    void FlyCorrectSound();
    void FlyEndAni();
    void FlyFinishAni();

    // Names, when the host asks (LDGameLayerHostAim.cpp; the round never does), the button a
    // careful player would press now ("ld_go_1step", "ld_go_2step") and the cat while it must
    // wait for the high ladder ("ld_cat_waiting"), for a scripted player; the other names of
    // the board's nodes ("ld_btn_1step", "ld_cat", "ld_ladder", "ld_rung", "ld_fly_bubble") too.
    bool aimForHost();

    // --- state, for the tests ---
    LDPatternMaker& patterns() { return m_patternMaker; }
    const LDPattern* getCurPattern() const { return m_curPattern; }
    void setCurPattern(const LDPattern* p, int index) {
        m_curPattern = p;
        m_patternIndex = index;
    }
    int getPatternIndex() const { return m_patternIndex; }
    LDLadder* ladder(int k) const { return m_ladders[k]; }
    LDBubble* rung(int k) const { return m_rungBubbles[k]; }
    LDBubble* flyBubble(int k) const { return m_flyBubbles[k]; }
    LDBubble* pushedTrap() const { return m_pushedTrap; }
    LDPlayer* player() const { return m_player; }
    LDButton* button(int j) const { return m_buttons[j]; }
    LDGameBg* sky() const { return m_gameBg; }
    int getBgScroll() const { return m_bgScroll; }
    int getCorrectCount() const { return m_correctCount; }
    void setCorrectCount(int n) { m_correctCount = n; }
    int getFeverCycleCount() const { return m_feverCycleCount; }
    void setFeverCycleCount(int n) { m_feverCycleCount = n; }
    int getRainbowBonusLeft() const { return m_rainbowBonusLeft; }
    void setRainbowBonusLeft(int n) { m_rainbowBonusLeft = n; }
    int getBonusRunCount() const { return m_bonusRunCount; }
    bool isBonusRun() const { return m_isBonusRun; }
    bool isBlankNext() const { return m_isBlankNext; }
    void setBlankNext(bool on) { m_isBlankNext = on; }
    bool isHighLadderNext() const { return m_isHighLadderNext; }
    bool isHighLadderActive() const { return m_isHighLadderActive; }
    bool isRaisedLayout() const { return m_isRaisedLayout; }
    void setRaisedLayout(bool on) { m_isRaisedLayout = on; }
    float getHighLadderRise() const { return m_highLadderRise; }
    void setHighLadder(float rise, bool rising) {
        m_highLadderRise = rise;
        m_isRising = rising;
    }
    int getHighJumpResult() const { return m_highJumpResult; }
    void setHighJumpResult(int r) { m_highJumpResult = r; }
    bool isOnHighLadder() const { return m_isOnHighLadder; }
    bool isJumping() const { return m_isJumping; }
    bool isFalling() const { return m_isFalling; }
    bool isFlying() const { return m_isFlying; }
    bool isScrollSingle() const { return m_isScrollSingle; }
    bool isScrollDouble() const { return m_isScrollDouble; }
    void setShieldCount(int n) { m_shieldCount = n; }
    const sCCBINode& jumpMark() const { return m_jumpMark; }
    const sCCBINode& sun() const { return m_sun; }
    // Puts a rung type (and the ladder colour the generator would give it) on a slot.
    void setRung(int slot, int type);
    const char* getClassName() const override { return "LDGameLayer"; }

protected:
    void buildStage() override;
    bool touchGateOpen() const override;
    void useGameItem() override;
    void showPoints(const sPatternHit& hit, int points, int mult) override;
    void onShieldSpent() override;
    void onComboBreakFirst() override;
    void onComboBreakMiddle() override;
    void onFeverStateAfter(int level) override;
    void extendAfter() override;
    bool canPlay() const override { return m_patternMaker.isValid(); }
    void onShowTimePopup() override { ResetPosition(); }

private:
    static sPatternHit noHit() { return sPatternHit(); }
    LDBubble* loadBubble(float scale, const eng::Point& at, int z = 11);
    void loadEffect(sCCBINode& node, const char* file, int z, const char* timeline, bool shown);
    void fillTop(int slot);
    void showRung(int k);
    void moveNode(eng::Node* node, const eng::Point& to, float scale);
    void moveSpecial(int i, const eng::Point& ladderTo);
    void glideRest(int from, int back, float dy);
    // A plain move after the cat has left the high ladder lifts that ladder to where it bobbed.
    void liftLeftHighLadder();
    void fall(const eng::Point& point, float arc, void (LDGameLayer::*move)(), void (LDGameLayer::*update)(),
              void (LDGameLayer::*finish)());
    void jumpOntoHigh(int ahead, bool twoStep);
    void bounce(int i);
    void landingPuff(int i);
    void comboBreakBoard();
    int level() const { return m_feverCycleCount < 1 ? 0 : 1; }
    void nextPattern(int fever, int lvl);
    int readPattern();

    LDPatternMaker m_patternMaker;
    const LDPattern* m_curPattern = nullptr;
    int m_patternIndex = 0;
    LDButton* m_buttons[2] = {};
    LDLadder* m_ladders[kSlots] = {};
    LDBubble* m_rungBubbles[kSlots] = {};
    LDBubble* m_flyBubbles[kSlots] = {};
    LDBubble* m_pushedTrap = nullptr;
    LDPlayer* m_player = nullptr;
    LDGameBg* m_gameBg = nullptr;
    int m_bgScroll = 0;
    sCCBINode m_skyBgNode;
    eng::Sprite* m_skySprite = nullptr;
    eng::Point m_skySpritePos, m_skySpriteStartPos;
    sCCBINode m_sun;
    cScoreFont* m_scoreFont = nullptr;
    sCCBINode m_bonusScore;
    eng::LabelBMFont* m_bonusScoreLabel = nullptr;
    sCCBINode m_bonusEffects[kBursts];
    int m_bonusEffectIndex = 0;
    sCCBINode m_flyEffect, m_landCloud, m_dustEffect, m_jumpMark, m_alignRainbow;
    bool m_built = false;

    int m_nowLadderIndex = 0;
    int m_colorCount = 0;
    int m_correctCount = 0;
    int m_feverCycleCount = 0;
    int m_rainbowBonusLeft = 0;
    bool m_isScrollSingle = false, m_isScrollDouble = false;
    bool m_isHighLadderNext = false, m_isRainbowNext = false, m_isBlankNext = false;
    bool m_isBonusRun = false;
    int m_bonusRunCount = 0;
    bool m_isHighLadderActive = false, m_isRaisedLayout = false, m_isRising = false;
    float m_highLadderRise = 150;
    int m_highJumpResult = 1;
    bool m_isOnHighLadder = false, m_isLeavingHighLadder = false;
    bool m_isSingleMoving = false, m_isDoubleMoving = false;
    bool m_isJumping = false, m_isFalling = false, m_isFlying = false;
    bool m_trapMiss = false;
    eng::Point m_fallPoint;
};
