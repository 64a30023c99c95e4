#pragma once
// The typing game's main layer and round clock (game type 8). A word of three to five
// characters stands on the dog's blackboard and its characters lie on the keyboard, shuffled or
// in reading order; the player taps them in order. A right tap scores by the combo and the
// fever, a finished word brings the next (longer the longer the run without a break), a wrong
// tap breaks the combo and brings a new three-character word, and every fifth word from the
// sixth on carries a rainbow bonus key that finishes it at once. The final score leaves through
// the shell's TimeOut.
#include "Classes/Keypad/KPQuizMain.h"

#include <string>

class TPDogLayer;
class TPGameWordData;
class TPKeyLayer;
class TPKeyboardLayer;
class TPPlayer;

class TPGameMain : public KPQuizMain {
public:
    enum State { kWaiting = 0, kPlaying = 1, kTimeUp = 2 };
    static constexpr int kGameType = 8;
    static constexpr int kOrderedEffect = 21;
    static constexpr int kOrderedWords = 3;
    static constexpr int kContinueWordsSinceBreak = 7;
    static constexpr int kHideTutorialScore = 6999;

    static TPGameMain* create();
    TPGameMain();
    ~TPGameMain() override;

    // --- building and the start ---
    bool Create() override;
    void Reset();
    void onStartReady() override;
    void StartGame(eng::Node* sender) override;

    // --- frames and the clock ---
    void FrameMove(float dt) override;
    void Update() {}
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- taps and scoring ---
    void onKey(const std::string& text, TPKeyLayer* key);
    void onBonus(const std::string& text, TPKeyLayer* key);
    void bonusWord();
    void correctCharacter(const std::string& text, TPKeyLayer* key);
    void correctWord(const std::string& text, TPKeyLayer* key);
    void wrongCharacter(const std::string& text, TPKeyLayer* key);
    void AddCombo(TPKeyLayer* key);
    void ResetCombo();

    // --- words and keys ---
    int getWordLength() const;
    void nextWord(int length);
    void setKeys();
    void showKeys();
    void clearKeys();
    std::string getCurWord() const;
    // Whether a served-word count gives a bonus word, or (without the item) an ordered one.
    static bool isBonusWord(int served) { return served > 1 && (served - 1) % 5 == 0; }
    static bool isOrderedWord(int served) { return !isBonusWord(served) && served > 1 && (served - 1) % 5 == 2; }

    bool isPlaying() const { return m_state == kPlaying; }
    int getState() const { return m_state; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getStartBonus() const { return m_startBonus; }
    int getShieldLeft() const { return m_shields; }
    int getWordsSinceBreak() const { return m_wordsSinceBreak; }
    int getWordsServed() const { return m_wordsServed; }
    int getOrderedWordsLeft() const { return m_orderedWordsLeft; }
    TPGameWordData* getWord() const { return m_word; }
    TPKeyboardLayer* getKeyboard() const { return m_keyboard; }
    TPDogLayer* getDog() const { return m_dog; }
    TPPlayer* getPlayer() const { return m_player; }
    const char* getClassName() const override { return "TPGameMain"; }

private:
    void playTapEffect();
    void finishWord();

    int m_state = kWaiting;
    int m_combo = 0;
    int m_startBonus = 0;
    int m_shields = 0;
    unsigned m_score = 0;
    TPGameWordData* m_word = nullptr;   // of the process-wide list
    TPKeyboardLayer* m_keyboard = nullptr;   // retained
    TPPlayer* m_player = nullptr;            // retained
    TPDogLayer* m_dog = nullptr;             // retained
    int m_wordsSinceBreak = 0;
    int m_orderedWordsLeft = 0;
    int m_wordsServed = 0;
    bool m_startedOnce = false;
};

// The most recently built typing round; null outside one.
extern TPGameMain* g_tpGameMain;
