#pragma once
// The garbage-sorting game (game type 22): a pile of eight garbage pieces, drawn in perspective
// from the bottom of the screen up, that the player sorts into the red, yellow and blue bins by
// touching the left, middle or right third of the screen. A double garbage needs a right touch
// for each of its two halves, in either order. A bonus item (rainbow) at the front is used by
// any touch and throws itself and the next seven garbage away by itself. What enters the pile
// comes from the pattern feed (DVPatternMaker), by fever level and bonus items.
//
// The pile is kept in five sets of eight pieces: the slot pieces hold each slot's data (and its
// resting place), the moving pieces are what the player sees and what glides one slot forward
// on each advance, and the thrown pieces fly into the bins, used in turn. The board and the pile
// live in DVGameLayer.cpp, the touches, answers, bonus and feed in DVGameLayerPlay.cpp.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/divideZunk/DVPatternMaker.h"
#include "Classes/games/pattern/cPatternGameLayer.h"

#include <vector>

class DVButton;
class DVCat;
class cScoreFont;

enum eDV_GAME_STATE {
    DV_GAME_STATE_READY = 0,
    DV_GAME_STATE_GO,
    DV_GAME_STATE_START,
    DV_GAME_STATE_PLAY,
    DV_GAME_STATE_OVER
};

class DVGameLayer : public cPatternGameLayer {
public:
    static constexpr int kGameType = 22;
    static constexpr int kGameItem = 37;
    static constexpr int kSlots = 8;
    static constexpr int kThrown = 7;   // thrown pieces used in turn
    static constexpr int kSoundCount = 19;
    enum { kSndBlock02 = 16, kSndBonus = 17, kSndSpeedLine = 18 };
    static constexpr float kFastStep = 0.05f;
    static constexpr int kFastSteps = 8;

    DVGameLayer();
    ~DVGameLayer() override;

    // --- the board and the pile ---
    void ResetStage();
    void ChangeGabege();
    void MissAni();
    void CorrectPaticle(bool right);
    void BonusPaticle();
    static float GetGabegeY(int slot);
    static float GetGabegeScale(int slot);
    static int GetGabegeLX(int slot);
    static int GetGabegeRX(int slot);
    void SingleSettingPos(int slot);
    void DoubleSettingPos(int slot);

    // --- play ---
    static int GetTouch(const eng::Point& point);
    bool CheckTouch(const eng::Point& point) override;
    bool CheckAnswer(int type);
    void Correct(int bin);
    void OnceCorrect(int type);
    void DoubleCorrect(int type);
    void Miss(int bin);
    void UseBonusItem();
    void UseFastBonus();
    void AddCombo(int label) { cPatternGameLayer::AddCombo(hitOn(label)); }
    void AddScore(int label) { cPatternGameLayer::AddScore(hitOn(label)); }
    void AddNoComboScore();
    bool EffectClear() { return true; }
    void UpdateTimer(float dt) override;

    // Names, when the host asks (DVGameLayerHostAim.cpp; the round never does), the pieces that
    // show the front garbage by the bin they go to ("dv_front_red"...), the other pieces, the
    // thrown ones and the bins, for a scripted player.
    bool aimForHost();

    // --- state, for the tests ---
    DVPatternMaker& patterns() { return m_patternMaker; }
    const DVPattern* getCurPattern() const { return m_curPattern; }
    const std::vector<int>* getSelectList() const { return m_selectList; }
    int getPatternPos() const { return m_patternPos; }
    int getBonusFever() const { return m_bonusFever; }
    int getBonusPos() const { return m_bonusPos; }
    int getBonusItemCount() const { return m_bonusItemCount; }
    bool isFastBonus() const { return m_fastBonus; }
    bool isBonusUsing() const { return m_bonusUsing; }
    bool isAdvanced() const { return m_advanced; }
    bool isDoubleTouch() const { return m_doubleTouch; }
    bool isMissed() const { return m_missed; }
    int getThrowIndex() const { return m_throwIndex; }
    int frontType() const;
    int frontSecondType() const;
    DVCat* slotPiece(int i) const { return m_gabege[i]; }
    DVCat* rightSlotPiece(int i) const { return m_gabegeRight[i]; }
    DVCat* movingPiece(int i) const { return m_moveGabege[i]; }
    DVCat* movingRightPiece(int i) const { return m_moveGabegeRight[i]; }
    DVCat* thrownPiece(int i) const { return m_throwGabege[i]; }
    DVButton* bin(int j) const { return m_bins[j]; }
    cScoreFont* scoreLabel(int i) const { return m_scoreFont[i]; }
    const sCCBINode& correctEffect() const { return m_correctEffNode; }
    const sCCBINode& rainbowEffect() const { return m_rainbowEffNode; }
    const char* getClassName() const override { return "DVGameLayer"; }

protected:
    void buildStage() override;
    bool touchGateOpen() const override { return !m_bonusUsing && !m_fastBonus; }
    void useGameItem() override;
    void showPoints(const sPatternHit& hit, int points, int mult) override;
    void onComboBreakFirst() override { EffectClear(); }
    void onFeverStateBefore(int level) override;
    void onFeverRunOut() override;
    bool canPlay() const override { return m_patternMaker.isValid(); }

private:
    static sPatternHit hitOn(int label) {
        sPatternHit h;
        h.label = label;
        return h;
    }
    DVCat* loadCat(int z, float scale, bool visible);
    void advanceAnimation();
    void throwPiece(int sequence);
    void backReveal();
    void startFeedOver();
    // Entry k of the selection row in force (0 past its end).
    int rowAt(int k) const;
    // Feed steps of one advance: the pattern in force, then the garbage read from it.
    void feedSwitchPattern();
    void feedNextGarbage(int& type, int& second);
    void feedAdvancePosition();
    void feedBonusUsed();
    void feedMiss();
    void clearAnswerFlags();

    sCCBINode m_bgNode;
    sCCBINode m_correctEffNode;
    sCCBINode m_rainbowEffNode;
    DVButton* m_bins[3] = {};
    DVCat* m_gabege[kSlots] = {};
    DVCat* m_gabegeRight[kSlots] = {};
    DVCat* m_moveGabege[kSlots] = {};
    DVCat* m_moveGabegeRight[kSlots] = {};
    DVCat* m_throwGabege[kSlots] = {};
    cScoreFont* m_scoreFont[3] = {};
    int m_throwIndex = 0;
    bool m_advanced = false;
    bool m_built = false;
    DVPatternMaker m_patternMaker;

    // The feed.
    const std::vector<int>* m_selectList = nullptr;
    const DVPattern* m_curPattern = nullptr;
    int m_patternPos = 0;
    int m_bonusFever = 0;
    int m_bonusPos = 0;
    int m_bonusItemCount = 0;

    // Answers and the fast bonus.
    bool m_doubleTouch = false;
    bool m_leftTouch = false;
    bool m_rightTouch = false;
    bool m_onceCorrect = false;
    bool m_missed = false;
    bool m_fastBonus = false;
    float m_fastBonusTime = 0;
    int m_fastBonusCount = 0;
    bool m_bonusUsing = false;
};
