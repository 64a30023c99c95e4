#pragma once
// The memory game's round (game type 9). Sixteen boxes stand in a 4 x 4 grid; each phrase shows
// a sequence from the table step by step (a step may open several boxes, a dog is a fake note),
// then the player touches every box that showed a real note, in any order. Touching them all
// clears the phrase: the level rises, the fever rises by one (hyper fever wraps to none) and the
// clear bonus is paid. A touch on an empty box or a dog is a miss: a shield absorbs it, else the
// combo, level, fever and per-hit score start over. The first sequence after hyper fever began
// has a rainbow box, whose touch clears the phrase at once. The show speeds up with the fever,
// and in the last ten seconds every sequence is a special one shown at the fastest pace.
//
// Every node is made once when the layer enters the stage; a frame touches at most the boxes
// of one show step and allocates nothing.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "games/memory/cSEQNoteMaker.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Event;
class LabelBMFont;
class Sprite;
class Touch;
} // namespace eng

class cGameUILayer;
class cScoreFont;
class cSEQCat;
class cSEQSlot;
class cSeqEffect;

enum eSEQGameState : int {
    SEQ_STATE_READY = 0,
    SEQ_STATE_GO = 1,
    SEQ_STATE_START = 2,
    SEQ_STATE_PLAY = 3,
    SEQ_STATE_OVER = 4,
};

enum eSEQPhraseState : int {
    SEQ_PHRASE_SHOW = 0,
    SEQ_PHRASE_ANSWER = 1,
    SEQ_PHRASE_CHANGE = 2,
};

class cSEQLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 9;
    static constexpr int kBoxes = 16;
    static constexpr int kPops = 8;
    static constexpr int kClearEffects = 8;
    static constexpr int kHitScoreCap = 3000;
    static constexpr float m_NoteShowTime[4] = {0.4f, 0.35f, 0.3f, 0.25f};
    static constexpr float m_NoteShowTimeSpecial = 0.18f;
    static constexpr float m_PhraseChangeTime = 0.45f;
    static constexpr float kHintTime = 2.0f;
    static constexpr float kTimeUpWait = 3.0f;
    static constexpr float kSpecialTime = 10.0f;
    static constexpr int kFastItemEffect = 22;

    static cSEQLayer* create();
    cSEQLayer();
    ~cSEQLayer() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- cGameTimer ---
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- the round ---
    void ResetStage();
    void loadScript();
    void ready();
    void ready(float dt);
    void setGameState(eSEQGameState state);
    void setGameStateBySender(eng::Node* node, void* data);
    void Update(float dt);
    void SetNextPhrase(float dt);
    void GameOver();
    void ShowNote(int box, int kind);
    void DidShowNote();
    void HideNote();
    void CheckTouch(const eng::Point& point);
    void ClearStage();
    void addCombo(cSEQSlot* box, bool withCatAndSound, bool checkClear);
    void addScore(cSEQSlot* box);
    bool checkClearPhrase(bool advanceFever);
    void resetCombo();
    void setFeverState(int level, bool announce);
    void setNextFever();
    void showClearBonus();
    void ShowHint();
    void ResetHintTimer() { m_hintTimer = 0; }
    void PlayBGM();
    // The round's sounds are looked up two frames after the entry, behind the item offer; any
    // sound asked for before makes sure of them first.
    void ensureSounds();
    bool areSoundsMade() const { return m_soundsMade; }
    // The clear effects follow a few a frame behind the ready screen; the start, or a phrase's
    // first clear, makes any left.
    void ensureClearEffects();
    int clearEffectsMade() const { return m_clearEffectsMade; }
    void playSound(int index, int value);

    // --- queries ---
    bool IsGameOver() const { return m_gameState == SEQ_STATE_OVER; }
    bool IsGameState(eSEQGameState state) const { return m_gameState == state; }
    bool IsTimeOver() const { return getGameTime() <= 0; }
    bool IsFever() const { return m_feverState != 0; }
    int GetFeverState() const { return m_feverState; }
    int GetNoteCount() const { return m_note ? m_note->noteCount : 0; }
    bool IsSpecialNote() const;

    // --- state, for the tests and the benchmark ---
    static eng::Point boxPosition(int i);
    static const char* soundName(int index);
    eSEQPhraseState getPhraseState() const { return m_phraseState; }
    cSEQSlot* getBox(int i) const { return (i >= 0 && i < kBoxes) ? m_slots[i] : nullptr; }
    cSEQCat* getCat() const { return m_cat; }
    cSEQNoteMaker& getNoteTable() { return m_noteTable; }
    // Replaces the current sequence (a copy the layer keeps), as a prepare step would set it.
    void setNote(const sSEQNote& note);
    const sSEQNote* getNote() const { return m_note; }
    void setRainbowOrder(int order) { m_rainbowOrder = order; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getLevel() const { return m_level; }
    int getOrder() const { return m_order; }
    int getHitScore() const { return m_hitScore; }
    int getShieldCount() const { return m_shieldCount; }
    int getStartBonus() const { return m_startBonus; }
    int getHyperCount() const { return m_hyperCount; }
    int getExItemCount() const { return m_exItemCount; }
    int getRainbowOrder() const { return m_rainbowOrder; }
    bool isRainbowPending() const { return m_rainbowPending; }
    float getShowInterval() const { return m_showInterval; }
    float getTimeUpWait() const { return m_timeUpWait; }
    float getHintTimer() const { return m_hintTimer; }
    int getLastTouched() const { return m_lastTouched; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    eng::LabelBMFont* getBonusLabel() const { return m_bonusLabel; }
    const char* getClassName() const override { return "cSEQLayer"; }

private:
    void createSoundsLater(float dt);
    bool makeNextClearEffect();
    void buildStage();
    void prepareSequence();
    void endAnswer();
    void readyforgameOnce(float dt);
    void runCue(eng::Sprite* cue, eSEQGameState next);
    eng::Node* loadNode(const char* file, sCCBINode& out, int z);
    bool tutorialUp() const;
    static cGameUILayer* hud();

    eSEQGameState m_gameState = SEQ_STATE_READY;
    float m_timeUpWait = kTimeUpWait;
    float m_hintTimer = 0;
    int m_phraseHits = 0;
    int m_combo = 0;
    unsigned m_score = 0;
    int m_noteCount = 0;
    int m_exItemCount = 0;
    int m_feverState = 0;
    int m_shieldCount = 0;
    int m_startBonus = 0;
    int m_hitScore = 0;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    sCCBINode m_bg;
    sCCBINode m_turnClear;
    sCCBINode m_bonusScore;
    eng::LabelBMFont* m_bonusLabel = nullptr;   // below m_bonusScore
    cSEQCat* m_cat = nullptr;
    cSEQSlot* m_slots[kBoxes] = {};
    cScoreFont* m_scoreFonts[kPops] = {};
    int m_scoreFontIndex = 0;
    sCCBINode m_touchEffect;
    cSeqEffect* m_clearEffects[kClearEffects] = {};
    eSEQPhraseState m_phraseState = SEQ_PHRASE_CHANGE;
    int m_soundStep = 0;
    std::vector<int> m_shownSlots;
    bool m_phraseCleared = false;
    int m_lastTouched = -1;
    int m_hyperCount = 0;
    sSEQNote* m_note = nullptr;
    sSEQNote m_setNote;   // a sequence a test or the benchmark handed in
    int m_level = 0;
    int m_order = 1;
    float m_showTimer = 0;
    float m_showInterval = m_NoteShowTime[0];
    bool m_rainbowPending = false;
    int m_rainbowOrder = -1;
    cBalanceTable::sBalanceData m_balance;
    cSEQNoteMaker m_noteTable;
    bool m_built = false;
    bool m_soundsMade = false;
    int m_clearEffectsMade = 0;
};

// The running memory round's game layer (the boxes read the fever level through it); null
// when none exists.
extern cSEQLayer* g_SeqLayer;
