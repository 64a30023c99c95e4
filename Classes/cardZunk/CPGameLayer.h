#pragma once
// The card-pair memory game (game type 15): a one-minute round on a 4 x 4 board. Each stage
// lays out a pattern face up for a short look, turns it back, and the player taps the cards
// two by two; the second card of a pair must show the first one's picture. A wrong card is a
// miss that, unless a shield takes it, ends the combo, drops the level back to the start and
// deals a fresh stage. Every fifth normal stage carries an item pair (paint or bomb), a
// special stage follows 40 matched cards, and the game item makes the first stage special.
#include "Classes/GameUI/cTapBoardRound.h"
#include "Classes/cardZunk/CPQueMaker.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

#include <vector>

class CPQuizCard;
class CPUserCatSet;
class cScoreFont;

namespace eng {
class Sprite;
}

enum eCPGameState { kCPReady = 0, kCPGo, kCPStart, kCPPlaying, kCPGameOver };

class CPGameLayer : public cTapBoardRound {
public:
    static constexpr int kGameType = 15;
    static constexpr int kCells = 16;
    static constexpr int kNoCard = 99;
    static constexpr int kMaxStep = 3000;
    static constexpr int kTouchPriority = 128;
    static constexpr float kCellSize = 117;
    static constexpr float kLookTime = 1.2f;
    static constexpr float kHintIdle = 1.5f;
    static constexpr float kHintShown = 1.2f;
    static constexpr float kGraceTime = 3.0f;
    static constexpr float kDefaultHyperTime = 5.0f;
    static constexpr int kGameItemEffect = 28;
    static constexpr int kPaintValue = 6;
    static constexpr int kBombValue = 7;

    // The sound table, in preload order.
    enum {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndPang01,
        kSndFever = 13, kSndFever2, kSndFever3, kSndLevelUp, kSndClear, kSndLegend, kSndFriend,
        kSndPaint, kSndBomb, kSoundCount
    };

    CPGameLayer();
    ~CPGameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- cGameTimer ---
    void updateTime(float dt) override;
    void onLastCount(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onStartReady() override;

    // --- the round ---
    void ready();
    void setGameState(int state) override;
    void setGameStateReady(float dt);
    void MakeQuestionNote(float dt);
    void Update(float dt);
    bool CheckTouch(const eng::Point& point);
    void addCombo(CPQuizCard* card, int value);
    void addScore(CPQuizCard* card);
    void Stage_Clear(float dt);
    void resetCombo(float dt);
    void HintCardOpen();
    void HideCard(int mode);
    void PaintItemEffect(float dt);
    void BoombItemEffect(float dt);
    void EffectClear();
    void setFeverState(int level) override;
    void setNextFever();
    void updateFeverGage();
    void setUserAniHide(float dt);
    void GameOver();
    bool IsTimeOver() const { return getGameTime() <= 0; }
    void loadBalanceTable();
    void ResetStage();
    // The music and the effect table, looked up two frames after the entry.
    void CreateSounds() override;
    void PlayBGM();
    void playSound(int index, int flag);

    // Where cell i sits on the board (design points).
    static eng::Point cellPosition(int i);

    // --- state, for the HUD and the tests ---
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getLevel() const { return m_level; }
    int getStageCount() const { return m_stageCount; }
    int getMatchedTotal() const { return m_matchedTotal; }
    int getScoreStep() const { return m_scoreStep; }
    int getStartBonus() const { return m_startBonus; }
    int getShields() const { return m_shields; }
    int getScoreUnit() const { return m_scoreUnit; }
    int getFeverMultiplier(int level) const { return m_feverMag[level & 3]; }
    float getHyperDuration() const { return m_hyperDuration; }
    float getHyperTimeLeft() const { return m_hyperTimeLeft; }
    float getGraceClock() const { return m_graceClock; }
    int getTapsInStage() const { return m_tapsInStage; }
    int getCardsToMatch() const { return m_cardsToMatch; }
    int getFirstCard() const { return m_firstCard; }
    int getPhase() const { return m_phase; }
    int getGameState() const { return m_gameState; }
    bool isSpecialStage() const { return m_specialStage; }
    bool isMissPending() const { return m_missPending; }
    bool isPaintActive() const { return m_paintActive; }
    bool isHintShown() const { return m_hintShown; }
    const std::vector<int>& getCells() const { return m_cells; }
    CPQuizCard* getCard(int i) const { return (i >= 0 && i < kCells) ? m_cards[i] : nullptr; }
    CPUserCatSet* getCat() const { return m_cat; }
    const sCCBINode& getBoardBackground() const { return m_background; }
    const CPQueMaker& getPatterns() const { return m_queMaker; }
    CPQueMaker& patterns() { return m_queMaker; }
    const char* getClassName() const override { return "CPGameLayer"; }

private:
    void readyForGame(float dt) { readyforgame(dt); }
    void turnBackAndReset();
    void restartStages();
    void buildBoard();
    void chooseItemPair(int item);
    void shuffleCells();
    void choosePictures(int kinds);

    unsigned m_score = 0;
    float m_hintClock = 0;
    float m_idleClock = 0;
    float m_hyperTimeLeft = 0;
    float m_graceClock = 0;
    int m_combo = 0;
    int m_startBonus = 0;
    int m_scoreStep = 0;
    int m_cardsToMatch = 0;
    int m_firstCard = kNoCard;
    int m_scoreUnit = 0;
    int m_gameItemPending = 0;
    int m_shields = 0;
    int m_feverMag[4] = {1, 1, 1, 1};
    std::vector<int> m_cells;
    int m_gameState = kCPReady;
    int m_phase = 0;
    CPQueMaker m_queMaker;
    cScoreFont* m_scoreFonts[kCells] = {};    // children
    CPQuizCard* m_cards[kCells] = {};         // children
    CPUserCatSet* m_cat = nullptr;            // a child
    sCCBINode m_firstEffects[kCells];         // nodes: children; managers: retained
    sCCBINode m_paintEffect;
    sCCBINode m_secondEffects[kCells];
    sCCBINode m_background;
    float m_hyperDuration = kDefaultHyperTime;
    bool m_specialStage = false;
    bool m_lastCountShown = false;
    bool m_bombRunning = false;
    bool m_hintShown = false;
    bool m_missPending = false;
    bool m_paintActive = false;
    int m_matchedTotal = 0;
    int m_stageCount = 0;
    int m_level = 0;
    int m_tapsInStage = 0;

    int m_pictures[6] = {0, 1, 2, 3, 4, 5};   // picture of group v at [v - 1], this stage
    bool m_built = false;
    bool m_gameOverSent = false;
};
