#pragma once
// The number-order game (game type 19): a one-minute round on a 4 x 4 board of number cards.
// The player touches 1, 2, 3 ... 48 in order, by taps or by sliding from card to card; a board
// shows sixteen consecutive numbers shuffled, a finished board deals the next sixteen, and after
// 48 the count starts at 1 again with a bonus. Every fourth deal marks a line-up card that
// lays the rest out in reading order along a snake. A wrong card is a miss only while a combo
// runs; a hint flashes the next number's card when the player hesitates; the fever levels
// rise with correct numbers and drain again when the player is slow.
#include "Classes/GameUI/cTapBoardRound.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

class NBHintNum;
class NBNumCard;
class NBPlayer;
class cScoreFont;

namespace eng {
class Sprite;
}

enum eNB_GAME_STATE { kNBReady = 0, kNBGo, kNBStart, kNBPlaying, kNBGameOver };

class NBGameLayer : public cTapBoardRound {
public:
    static constexpr int kGameType = 19;
    static constexpr int kCells = 16;
    static constexpr float kCellSize = 117;
    static constexpr int kTouchPriority = 128;
    static constexpr int kLastNumber = 48;
    static constexpr int kMaxStep = 3000;
    static constexpr int kLineUpEffect = 34;
    static constexpr float kDefaultHintDelay = 2.0f;
    enum Sound {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndPang, kSndFever1, kSndFever2, kSndFever3,
        kSndLineUp, kSndBonus, kSndHint, kSoundCount
    };

    NBGameLayer();
    ~NBGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the clock ---
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onStartReady() override;

    // --- the round ---
    void ready();
    void setGameState(int state) override;
    void setGameStateReady(float dt);
    void UpdateTimer(float dt);
    void CheckTouch(const eng::Point& point);
    bool CheckAnswer(int cell) const;
    bool FlipCheck(int cell) const;
    bool TouchCheck(int cell) const;
    void Correct(int cell);
    void Miss(int cell);
    void AddCombo(int cell);
    void AddScore(int cell);
    void MakeReverse();
    void MakeRandomBoard();
    void InitCard();
    void LineUp();
    void LineUpZigWidth();
    bool CheckAllFlip() const;
    bool Over48ResetCard() const { return m_nextNumber > kLastNumber; }
    void AnswerUpdate(float dt);
    void HintUpdate(float dt);
    void FeverTimeUpdate(float dt);
    void resetCombo();
    void setNextFever();
    void updateFeverGage();
    void EffectClear();
    // Reads the next card effect; false once all are read.
    bool loadEffect();
    void GameOver();
    bool IsTimeOver() const { return getGameTime() <= 0 && getExtendTime() <= 0; }
    void LoadBallanceTable();
    void ResetStage();
    // The music and the effect table, looked up at the entry.
    void CreateSounds() override;
    void PlayBGM();
    void playSound(int index, int flag);

    static eng::Point cellPosition(int cell);
    static const char* soundName(int index);

    // --- state, for tests ---
    int getGameState() const { return m_gameState; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getScoreStep() const { return m_scoreStep; }
    int getShields() const { return m_shields; }
    int getStartBonus() const { return m_startBonus; }
    int getNextNumber() const { return m_nextNumber; }
    const std::vector<int>& getBoard() const { return m_board; }
    NBNumCard* getCard(int cell) const { return cell >= 0 && cell < kCells ? m_cards[cell] : nullptr; }
    NBHintNum* getHintNum() const { return m_hintNum; }
    int getLineUpCard() const { return m_lineUpActive ? m_lineUpCard : -1; }
    int getDealCount() const { return m_dealCount; }
    bool isHintActive() const { return m_hintActive; }
    float getHintIdle() const { return m_hintIdle; }
    float getHintDelay() const { return m_hintDelay; }
    float getFeverTime(int level) const { return level >= 0 && level < 4 ? m_feverTimes[level] : 0; }
    int getFeverMultiplier(int level) const { return level >= 0 && level < 4 ? m_feverMag[level] : 1; }
    int getScoreUnit() const { return m_scoreUnit; }
    int getBonusValue() const { return m_bonusValue; }
    const char* getClassName() const override { return "NBGameLayer"; }

private:
    void build();
    void readyforgameLater(float dt) { readyforgame(dt); }
    void showEffect(sCCBINode& effect, int cell);
    void dealBoard();

    unsigned m_score = 0;
    int m_combo = 0;
    int m_startBonus = 0;
    int m_scoreStep = 0;
    int m_shields = 0;
    std::vector<int> m_board;
    int m_gameState = kNBReady;
    int m_effectsLoaded = 0;   // the cards' effects read so far (three a card)
    cScoreFont* m_scoreFonts[kCells] = {};
    NBNumCard* m_cards[kCells] = {};
    NBHintNum* m_hintNum = nullptr;
    int m_nextNumber = 1;
    sCCBINode m_firstEffects[kCells];
    sCCBINode m_secondEffects[kCells];
    sCCBINode m_clearEffects[kCells];
    NBPlayer* m_player = nullptr;
    sCCBINode m_background;
    sCCBINode m_bonus;
    float m_feverDecay = 0;
    float m_feverElapsed = 0;
    bool m_feverExpired = false;
    float m_hintIdle = 0;
    bool m_hintActive = false;
    float m_hintBlink = 0;
    int m_dealCount = 0;
    int m_lineUpCard = -1;
    bool m_lineUpActive = false;
    float m_hintSound = 0;
    bool m_hintSoundPlayed = false;
    int m_scoreUnit = 100;
    int m_feverMag[4] = {1, 1, 1, 1};
    float m_feverTimes[4] = {3, 3, 3, 5};
    int m_bonusValue = 0;
    float m_hintDelay = kDefaultHintDelay;
    bool m_built = false;
};
