#pragma once
// The card-sliding game's round (game type 30): one board after another, each cleared when the
// cards of every colour touch as one group. A drag makes one swap (the card under the finger,
// or the direction after 15 points); a cleared board scores a hit value that grows with the
// combo, times the fever level's magnification, plus a clear bonus by the board's swap count.
// At fever, every few clears bring a bonus stage or the paint item (the paint item first),
// which sorts the board at once; the game item gives the paint item to the first three boards.
// When the clock runs out the player has 3 s to finish the board on show.
#include "Classes/games/cardslide/COPPatternLoadLayer.h"
#include "Classes/games/puzzleround/cPuzzleGameLayer.h"

class COPUILayer;

// The round's own data; the grace, the balance row's values and the gauge are the shared round's.
struct games_data {
    int bonusStageCycle = 0;
    int paintCycle = 0;
    int colours = 0;
    int bonusValues[4] = {};
    int sinceBonusStage = 0;
    int sincePaint = 0;
    bool turnLocked = false;
    bool clickAlt = true;
};

struct moving_if {
    int source = 101;       // 101: no card held
    int lastTarget = 100;
    eng::Point start;
    eng::Point current;
};

struct neighbor_press {
    int target = 101;       // 100: blocked by a black card; -1: no move
    bool flag = false;
};

class COPGameLayer : public cPuzzleGameLayer {
public:
    static constexpr int kGameType = 30;
    static constexpr int kItemEffect = 47;
    static constexpr int kPaintTurns = 3;
    static constexpr int kNoSource = 101;
    static constexpr float kDragStep = 15;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    void onStartReady() override;
    void onGameExtended() override;

    void loadBalanceTable();
    void ResetStage();
    void resetAllData();
    void ready();
    void setGameStateReady(float dt);
    void startGame();
    void MakeTurn(float dt);
    int checkTouched(const eng::Point& point) const;
    neighbor_press isMovingCheck(const eng::Point& start, const eng::Point& current, int source) const;
    void paintAct();
    void turnClear(float dt);
    void turnClearedScoreGet(bool showBonus);
    void addScore();
    void setBonusScore(int bonus);
    void setFeverMaxCombo(int level) override;
    // The clear bonus of a board cleared with that many swaps.
    int clearBonus(int moves) const;
    void setUILayer(COPUILayer* controller) { m_controller = controller; }

    // --- state, for tests ---
    unsigned getTurnScore() const { return m_turnScore; }
    unsigned getCombo() const { return m_combo; }
    int getMoves() const { return m_moves; }
    int getPaintTurnsLeft() const { return m_paintTurnsLeft; }
    int getItemCount() const { return m_itemCount; }
    bool isTurnLocked() const { return m_data.turnLocked; }
    bool isBonusStage() const { return m_bonusStage; }
    bool hasPaintItem() const { return m_paintItem; }
    int sinceBonusStage() const { return m_data.sinceBonusStage; }
    int sincePaint() const { return m_data.sincePaint; }
    int bonusStageCycle() const { return m_data.bonusStageCycle; }
    int paintCycle() const { return m_data.paintCycle; }
    void setCounters(int sinceBonusStage, int sincePaint) {
        m_data.sinceBonusStage = sinceBonusStage;
        m_data.sincePaint = sincePaint;
    }
    const moving_if& drag() const { return m_drag; }
    COPPatternLoadLayer& patterns() { return m_patterns; }
    COPUILayer* getUILayer() const { return m_controller; }
    const char* getClassName() const override { return "COPGameLayer"; }

protected:
    int gameType() const override { return kGameType; }
    cPuzzleUILayer* controller() const override;
    int gaugeSound(bool second) const override;

private:
    bool isSlot(int i) const { return i >= 0 && i < 25; }
    void playSwap();

    unsigned m_turnScore = 0;
    unsigned m_combo = 0;
    int m_itemCount = 0;
    int m_shields = 0;
    int m_paintTurnsLeft = 0;
    int m_moves = 0;
    COPUILayer* m_controller = nullptr;
    COPPatternLoadLayer m_patterns;
    games_data m_data;
    moving_if m_drag;
    bool m_bonusStage = false;
    bool m_paintItem = false;
    bool m_swallow = false;
};
