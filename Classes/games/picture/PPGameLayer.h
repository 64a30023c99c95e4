#pragma once
// The picture quiz (game type 18): two trees stand on the screen and one picture, or two one
// behind the other, run along a route that passes behind them; the player presses the one of
// three answer keys that shows a running picture. The keys always show three pictures of one
// shape class or of one colour class. A right answer scores and raises the combo, and through
// it the fever, which raises the multiplier, the pictures' speed and the chance of a
// two-picture quiz; completing a two-picture quiz earns the bonus unit on top. A wrong answer
// ends the quiz at once and is a miss. The pictures run back and forth, with a tree shaking at
// each start, until the quiz is answered; quizzes follow one another until the minute is up.
//
// The speed level rises with each fever level change and falls back to 0 only on a miss no
// shield absorbs: a fever that runs out keeps it.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/boardshell/cBoardGameLayer.h"
#include "Classes/games/picture/PPQuizMgr.h"
#include "Classes/games/picture/PPRouteMgr.h"

#include <vector>

class PPCover;
class PPKeyboard;
class PPObject;
class cScoreFont;

class PPGameLayer : public cBoardGameLayer {
public:
    static constexpr int kGameType = 18;
    static constexpr int kItemEffect = 33;
    static constexpr int kKeys = 3;
    static constexpr float kRunBehind = 100.0f;   // the second picture starts this far behind
    static constexpr float kSpin = 360.0f;

    enum Sound {
        kSndRight = 0, kSndRightFever, kSndBush, kSndQuizEnd, kSndCheer, kSndDouble, kSndMiss, kSndReady, kSndGo,
        kSndGameOver, kSndLastCount, kSoundCount
    };

    static PPGameLayer* create();
    // Whether the bytes are a data file a round can ask quizzes from: a JSON object whose routes
    // and pictures give at least one askable class at every fever index (the item screen asks
    // before the round is paid for).
    static bool isUsableScript(const unsigned char* bytes, size_t size);
    PPGameLayer();
    ~PPGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "PPGameLayer"; }
    // Names, when the host asks (PPGameLayerHostAim.cpp; the round never does), the keys by what
    // a player saw for a scripted player: "pp_answer" for a key whose picture ran and is not
    // answered yet, "pp_wrong" for the other keys of a shown quiz, "pp_key" while no quiz shows;
    // the running pictures "pp_running".
    void aimForHost();

    // --- the round ---
    void resetStage();
    void onStartReady() override;
    void start() override;
    void Update(float dt) override;
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void resetCombo() override;
    void resetFever() override;
    void processTouch(eng::Touch* touch) override;

    // --- the quiz ---
    void makeQuiz(float dt);
    void frameObject(float dt);
    void processShake();
    // The key (0 to 2) whose rectangle holds the design point strictly, or -1.
    static int keyAt(const eng::Point& at);
    void pressKey(int key);
    void clearQuiz(bool right);
    void hideObject(int pictureIndex);
    void calcScore(int key, bool bonus);

    void createBase();
    void destroyBase() {}
    void createCache() {}
    void destroyCache() {}

    // --- state, for the tests ---
    const sPPQuiz& getQuiz() const { return m_quiz; }
    const std::vector<PPObject*>& getObjects() const { return m_objects; }
    const sPPRoute* getRoute() const { return m_route; }
    PPQuizMgr& quizMgr() { return m_quizMgr; }
    PPRouteMgr& routeMgr() { return m_routeMgr; }
    PPKeyboard* getKeyboard() const { return m_keyboard; }
    PPCover* getCover() const { return m_cover; }
    cScoreFont* getScoreFont(int key) const { return key >= 0 && key < kKeys ? m_scoreFonts[key] : nullptr; }
    const sCCBINode& getDoubleBonus() const { return m_doubleBonusNode; }
    const sCCBINode& getRightAnswer() const { return m_rightAnswerNode; }
    const sCCBINode& getLeaves() const { return m_leavesNode; }
    eng::Node* getDoubleBonusLabel() const { return m_doubleBonusLabel; }
    bool isQuizShown() const { return m_isQuizShown; }
    bool isReverse() const { return m_isReverse; }
    bool isBonusPending() const { return m_bonusPending; }
    bool hasGameItem() const { return m_hasGameItem; }
    float getRepeatTimer() const { return m_repeatTimer; }
    int getCheerCount() const { return m_cheerCount; }
    int getAnswerCount() const { return m_answerCount; }
    int getHitCount() const { return m_hitCount; }
    int getSpeedLevel() const { return m_speedLevel; }
    int getBonusUnit() const { return m_bonusUnit; }
    const int* getDoubleChance() const { return m_doubleChance; }
    const float* getPictureSpeed() const { return m_pictureSpeed; }
    float getHintDelay() const { return m_hintDelay; }
    float getQuizDelay() const { return m_quizDelay; }
    float getClearDelay() const { return m_clearDelay; }
    int feverIndex() const { return m_feverState + 1; }
    void setShields(int shields) { m_shieldCount = shields; }
    void setSpeedLevel(int level) { m_speedLevel = level; }
    void setDoubleChance(const int chance[4]) {
        for (int i = 0; i < 4; ++i) m_doubleChance[i] = chance[i];
    }

protected:
    void loadGameKeys(const Json::Value& root) override;
    void loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) override;
    void onFeverLevelChanged(int level) override;

private:
    void createSoundLater(float dt);
    void removeObjects();
    float runSeconds() const;

    int m_bonusUnit = 0;
    bool m_hasGameItem = false;
    int m_doubleChance[4] = {0, 0, 0, 0};
    float m_pictureSpeed[4] = {0, 0, 0, 0};
    float m_hintDelay = 0;
    float m_quizDelay = 0;
    float m_clearDelay = 0;
    sCCBINode m_bgNode;   // nodes: children; managers: retained until the exit
    bool m_bonusPending = false;
    bool m_isQuizShown = false;
    float m_repeatTimer = 0;
    int m_cheerCount = 3;
    bool m_isFirstQuiz = true;
    std::vector<PPObject*> m_objects;   // children
    sPPQuiz m_quiz;
    PPRouteMgr m_routeMgr;
    PPQuizMgr m_quizMgr;
    PPKeyboard* m_keyboard = nullptr;   // children
    PPCover* m_cover = nullptr;
    cScoreFont* m_scoreFonts[kKeys] = {};
    sCCBINode m_rightAnswerNode;
    sCCBINode m_leavesNode;
    sCCBINode m_doubleBonusNode;
    eng::Node* m_doubleBonusLabel = nullptr;
    const sPPRoute* m_route = nullptr;
    bool m_isReverse = false;
    int m_answerCount = 0;
    int m_hitCount = 0;
    int m_speedLevel = 0;
    bool m_built = false;
};
