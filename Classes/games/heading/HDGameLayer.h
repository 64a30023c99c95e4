#pragma once
// The heading game (game type 37): the player drags a character along the bottom of the screen and
// keeps a ball in the air by heading it. Every heading adds to the combo, and the combo decides how
// high the ball flies (the four up powers); every 13th heading since a combo break, a reset or a
// time extension is the special heading, which carries the ball out through the top and starts a
// special wave: a level-3 layout of special balls comes down, straight or on jump arcs, and each
// one headed scores without touching the combo. Bonus balls stand in the air and pay when the ball
// flies through them; during fever a bird crosses the screen and knocks the ball off its path.
// A ball that falls to the ground is a miss.
//
// Motion is counted per frame (fixed amounts, no time step); only fever time and the curve wave's
// launch timer count seconds. The stage and the frame step live in HDGameLayer.cpp, the main
// ball, the drag, the bird and the bonus balls in HDGameLayerPlay.cpp, the waves in
// HDGameLayerSpecial.cpp.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/heading/HDPatternMaker.h"
#include "Classes/games/pattern/cPatternGameLayer.h"

#include <vector>

class HDBall;
class HDPlayer;
class cScoreFont;
namespace eng {
class LabelBMFont;
}

enum eHD_GAME_STATE {
    HD_GAME_STATE_READY = 0,
    HD_GAME_STATE_GO,
    HD_GAME_STATE_START,
    HD_GAME_STATE_PLAY,
    HD_GAME_STATE_OVER
};

class HDGameLayer : public cPatternGameLayer {
public:
    static constexpr int kGameType = 37;
    static constexpr int kGameItem = 56;
    static constexpr int kSoundCount = 13;
    static constexpr int kBonusBalls = 6;
    static constexpr int kSpecialEvery = 13;
    static constexpr float kBallHalf = 38;     // half the 76-point ball
    static constexpr float kPlayerHalf = 34;   // half the 68-point character
    static constexpr float kPlayerY = 80;
    enum { kSndThrow = 5, kSndHeading, kSndPop, kSndBird, kSndWall, kSndSpecialA, kSndSpecialB, kSndHint };

    HDGameLayer();
    ~HDGameLayer() override;

    // --- the stage and the frame ---
    void ResetStage();
    void UpdateTimer(float dt) override;
    void GameOver() override;
    void onShowTimePopup() override;

    // --- the main ball ---
    void MakeBall();
    void ReadyBall();
    void UpdateBall();
    void Heading();
    void Correct();
    void Miss();
    void AddCombo();
    void AddScore() { cPatternGameLayer::AddScore(sPatternHit()); }

    // --- the drag ---
    bool CheckTouch(const eng::Point& point) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the bird and the bonus balls ---
    void MakeMissBall();
    void UpdateMissBall();
    void MakeRandBonus(int count, int keep);
    bool CheckNoBonus() const;
    void UpdateBonusBall();

    // --- the special waves ---
    void MakeSpecialBall();
    void UpdateSpecialMode();
    void UpdateSpecialCurveMode(float dt);
    void EndSpecial();

    // Places, when the host asks (HDGameLayerHostAim.cpp; the round never does), the mark a
    // scripted player drags the character to: where the ball, or in a wave the first special
    // ball, will come down to the head ("hd_move" while the character stands off it,
    // "hd_landing" once under it). A child that draws nothing, made at the first ask. The
    // character is named "hd_player" there too.
    eng::Node* aimForHost();

    // --- state, for the tests ---
    HDPatternMaker& patterns() { return m_patternMaker; }
    HDPlayer* player() const { return m_player; }
    HDBall* ball() const { return m_ball; }
    HDBall* missBall() const { return m_missBall; }
    HDBall* bonusBall(int i) const { return m_bonusBalls[i]; }
    const std::vector<HDBall*>& specialBalls() const { return m_specialBalls; }
    const HDPattern* getCurPattern() const { return m_curPattern; }
    void setCurPattern(const HDPattern* p) { m_curPattern = p; }
    const sCCBINode& bonusNode() const { return m_bonusNode; }
    const sCCBINode& dustNode() const { return m_dustNode; }
    const sCCBINode& bonusScoreNode() const { return m_bonusScoreNode; }
    eng::LabelBMFont* bonusScoreLabel() const { return m_bonusScoreLabel; }
    cScoreFont* scoreFont() const { return m_scoreFont; }
    bool isBallReady() const { return m_isBallReady; }
    bool isBallFall() const { return m_isBallFall; }
    float getFallSpeed() const { return m_fallSpeed; }
    const eng::Point& getBallSpeed() const { return m_ballSpeed; }
    void setBallSpeed(const eng::Point& s) { m_ballSpeed = s; }
    void setBallFall(bool fall) { m_isBallFall = fall; }
    void setBallReady(bool ready) { m_isBallReady = ready; }
    const float* getUpPower() const { return m_upPower; }
    bool isSpecialNext() const { return m_isSpecialNext; }
    bool isSpecialWait() const { return m_isSpecialWait; }
    bool isSpecialMode() const { return m_isSpecialMode; }
    bool isCurveWait() const { return m_isCurveWait; }
    bool isCurveMode() const { return m_isCurveMode; }
    bool inWave() const { return m_isSpecialWait || m_isSpecialMode || m_isCurveWait || m_isCurveMode; }
    float getCurveTime() const { return m_curveTime; }
    int getCurveIndex() const { return m_curveIndex; }
    bool isMissBallFlying() const { return m_isMissBall; }
    int getMissBallSide() const { return m_missBallSide; }
    bool isBonusMode() const { return m_isBonusMode; }
    bool isFeverBonus() const { return m_isFeverBonus; }
    bool isItemBonus() const { return m_isItemBonus; }
    bool isExtendBonus() const { return m_isExtendBonus; }
    int getHeadingCount() const { return m_headingCount; }
    int getBonusScore() const { return m_bonusScore; }
    bool isTouch() const { return m_isTouch; }
    void setShieldCount(int n) { m_shieldCount = n; }
    void setCombo(int n) { m_combo = n; }
    void setHeadingCount(int n) { m_headingCount = n; }
    void setSpecialNext(bool on) { m_isSpecialNext = on; }
    const char* getClassName() const override { return "HDGameLayer"; }

protected:
    void buildStage() override;
    bool canPlay() const override { return m_patternMaker.isValid(); }
    void useGameItem() override { m_isItemBonus = true; }
    void placeSigns() override;
    void onStartState() override { MakeBall(); }
    void extendBefore() override;
    void extendFeverLevel() override { setFeverState(3); }
    void showPoints(const sPatternHit& hit, int points, int mult) override;
    void onShieldSpent() override { throwInAgain(); }
    void onComboBreakFirst() override;
    void onComboBreakLast() override;
    void onFeverStateBefore(int level) override;
    void onFeverStateAfter(int level) override;
    bool feverClockHeld() const override { return m_isSpecialMode; }

private:
    void loadEffect(sCCBINode& node, const char* file, int z, const char* timeline);
    HDBall* makeBall(const char* file, int z, int type, int ani);
    void throwInAgain();
    void hideBonusBalls();
    // One frame of a special ball, falling or headed; true while it stays in play.
    void stepSpecialBall(HDBall* b, bool straight);
    void headSpecialBall(HDBall* b);
    void moveHeaded(HDBall* b);
    void leavePlay(HDBall* b);
    bool anySpecialLive() const;
    void playHeadingAni(int outside);
    // Where special ball i, still coming down, reaches the height y, and in how many frames; false
    // for a ball that is not in play, cannot be headed or does not come down that far.
    bool specialLanding(size_t i, float y, float& x, float& frames) const;

    HDPatternMaker m_patternMaker;
    const HDPattern* m_curPattern = nullptr;
    HDPlayer* m_player = nullptr;
    HDBall* m_ball = nullptr;
    HDBall* m_missBall = nullptr;
    HDBall* m_bonusBalls[kBonusBalls] = {};
    std::vector<HDBall*> m_specialBalls;
    cScoreFont* m_scoreFont = nullptr;
    bool m_built = false;

    sCCBINode m_bgNode;
    sCCBINode m_dogNode;
    sCCBINode m_catNode;
    sCCBINode m_dustNode;
    sCCBINode m_bonusNode;
    sCCBINode m_bonusScoreNode;
    eng::LabelBMFont* m_bonusScoreLabel = nullptr;

    bool m_isBallReady = false;
    bool m_isBallFall = true;
    float m_fallSpeed = 0;
    eng::Point m_ballSpeed;
    float m_upPower[4] = {0, 0, 0, 0};

    bool m_isSpecialNext = false;
    bool m_isSpecialWait = false;
    bool m_isSpecialMode = false;
    bool m_isCurveWait = false;
    bool m_isCurveMode = false;
    float m_curveTime = 0;
    int m_curveIndex = 0;

    bool m_isMissBall = false;
    int m_missBallSide = 0;

    bool m_isBonusMode = false;
    bool m_isFeverBonus = false;
    bool m_isItemBonus = false;
    bool m_isExtendBonus = false;
    int m_headingCount = 0;
    int m_bonusScore = 0;

    bool m_isTouch = false;
    eng::Point m_touchPos;
};
