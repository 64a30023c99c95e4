#pragma once
// The colour-toggle game's round (game type 26): one short turn after another, each a square
// board of cats in two colours to make one colour by touching (or sliding over) them. A cleared
// board scores its flips at a hit value that grows with the combo, times the fever level's
// magnification, plus a clear bonus; touching an iced cat while a combo runs is a miss (a shield
// takes it). When the clock runs out the player has 3 s to finish the board on show.
#include "Classes/games/puzzleround/cPuzzleGameLayer.h"
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"

class TFOBubbleLayer;
class TFOUILayer;

class TFOGameLayer : public cPuzzleGameLayer {
public:
    static constexpr int kGameType = 26;
    static constexpr int kItemEffect = 43;
    enum EndReason { kEndCleared = 0, kEndMiss = 1, kEndUnfinished = 2 };

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the clock ---
    void onStartReady() override;
    void onGameExtended() override;

    // --- the round ---
    void loadBalanceTable();
    void ResetStage();
    void resetAllData();
    void ready();
    void setGameStateReady(float dt);
    void startGame();
    void MakeTurn(float dt);
    void checkTouched(const eng::Point& point);
    void addCombo(TFOBubbleLayer* cell);
    void paintAct();
    void turnClear();
    void turnClearedScoreGet(bool showBonus);
    void addScore(TFOBubbleLayer* cell);
    void setBonusScore(int bonus);
    void resetCombo();
    void setFeverMaxCombo(int level) override;
    void setUILayer(TFOUILayer* controller) { m_controller = controller; }
    unsigned getClearTurnCnt() const { return m_clearCount; }
    // The level the next board is drawn from: the fever level (2 while the game item works), or
    // level 0 when that level holds no board.
    int drawLevel() const;

    // --- state, for tests ---
    int getTurnScore() const { return m_turnScore; }
    int getCombo() const { return m_combo; }
    int getShields() const { return m_shields; }
    bool isItemActive() const { return m_itemActive; }
    int getEndReason() const { return m_endReason; }
    bool isPaintUsed() const { return m_paintUsed; }
    int getTouchCounter() const { return m_touchCounter; }
    TFOPatternLoadLayer& patterns() { return m_patterns; }
    TFOUILayer* getUILayer() const { return m_controller; }
    const char* getClassName() const override { return "TFOGameLayer"; }

protected:
    int gameType() const override { return kGameType; }
    cPuzzleUILayer* controller() const override;
    int gaugeSound(bool second) const override;
    // A board left unfinished stays for an extension, and its clear then does not count.
    void onGraceOver() override;
    // The game item ends where fever level 3 begins.
    void onFeverRise(int level) override;

private:
    void playClick(bool withSound);

    int m_turnScore = 0;
    int m_combo = 0;
    int m_itemCount = 0;
    int m_shields = 0;
    bool m_itemActive = false;
    int m_bubbleClear[4] = {};
    int m_paintFlags[4] = {};
    int m_endReason = kEndCleared;
    TFOUILayer* m_controller = nullptr;
    TFOPatternLoadLayer m_patterns;
    bool m_paintUsed = false;
    bool m_skipGaugeStep = false;
    bool m_clickAlt = false;
    int m_columns = 0;
    int m_rows = 0;
    int m_turnCounts[2] = {0, 0};
    unsigned m_clearCount = 1;
    int m_touchCounter = 0;
    bool m_swallow = false;
};
