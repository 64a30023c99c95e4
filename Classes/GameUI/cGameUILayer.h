#pragma once
// The in-round HUD every mini-game adds for the length of a round: score, time label and bar,
// the next friend to beat, combo, fever gauges, number pop-ups and item effects; the pause
// button and its popup; the round-start offers, tutorial and update notice; the end of the
// round. One exists at a time: from construction to destruction it is g_GameUILayer (and the
// current main layer, on which the shared popups open during the round). The clock and the
// games reach it only through that global.
//
// Games load it from getccbfile() with cGameUILayerBuilderLoader, add it to their HUD layer,
// register their layers with setGameLayer/setGameLayer2 and let their clock register itself
// through initGameTimer. Every operation that needs a node it has not got does nothing.
#include "Classes/GameUI/cGameScoreRank.h"

#include "engine/base/Geometry.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class HttpClient;
class HttpResponse;
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Sprite;
class Texture2D;
} // namespace eng

class cGameTimer;
class cGameItemSlotLayer;
class cGameTutorialLayer;
class cGameUpdateLayer;
class cItemUseLayer;
class cPauseLayer;
class cScoreFont;
class cTimePurchaseLayer;

class cGameUILayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    // Effect table indexes (playEffect).
    enum Effect {
        kEffectItemTime = 0,
        kEffectItemShield,
        kEffectItemPoint,
        kEffectResult02,
        kEffectFever,
        kEffectSuperFever,
        kEffectHyperFever,
        kEffectLastCount,
        kEffectGameOver,
        kEffectGameOver2,
        kEffectSingleClear,
        kEffectSingleFail,
        kEffectCount
    };
    static const char* getEffectName(int index);
    static constexpr float kPauseRearmDelay = 0.5f;
    static constexpr int kPopupZ = 999;
    // Drawn frames between the end of the round and the lobby (least round end).
    static constexpr int kLobbyDelayFrames = 6;

    static cGameUILayer* create();
    cGameUILayer();
    ~cGameUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- loading and attachment ---
    static const char* getccbfile() { return "game_ccb/ingame_ui.ccbi"; }
    void setGameLayer(eng::Layer* layer) { setGameLayer2(layer, nullptr); }
    void setGameLayer2(eng::Layer* first, eng::Layer* second);
    eng::Layer* getGameLayer1() const { return m_gameLayer1; }
    eng::Layer* getGameLayer2() const { return m_gameLayer2; }
    void setGameTimer(cGameTimer* timer) { m_gameTimer = timer; }
    cGameTimer* getGameTimer() const { return m_gameTimer; }
    // The bonus game's HUD file's manager (its "coin_ani" and "ruby_ani"); retained.
    void SetAniManager(eng::CCBAnimationManager* manager);
    void SetIsBonusGame(bool on) { m_bonusGame = on; }
    bool IsBonusGame() const { return m_bonusGame; }
    eng::Layer* getMainLayer() const { return mMain; }
    // Builds the HUD's own nodes, once (later calls return at once).
    void addui();
    void addKeyboard(eng::Node* node);

    // --- time ---
    // Label shows `shown`; the bar shows shown/total (a total of 0 gives an empty bar).
    void setTime(int shown, int total);
    void addTimePlayed(float dt) { m_timePlayed += dt; }
    float getTimePlayed() const { return m_timePlayed; }
    void setExtended() { m_continue = true; }
    bool isExtended() const { return m_continue; }
    bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing) { m_playing = playing; }

    // --- pause ---
    void setEnablePause(bool on) { m_pauseEnabled = on; }
    bool isEnablePause() const { return m_pauseEnabled; }
    void setEnablePauseDelay(bool on) { m_pauseRearmed = on; }
    void setEnablePauseDelay(float dt);   // the one-shot re-arm
    bool isPauseRearmed() const { return m_pauseRearmed; }
    void setPauseTutorial(bool on) { m_pauseTutorial = on; }
    bool isPauseTutorial() const { return m_pauseTutorial; }
    // The pause button and the games' back key; sender may be null.
    void onPause(eng::Ref* sender);
    // The pause popup has closed; charge: it closed by continuing, restarting, leaving or
    // cancelling a challenge (not to open the tutorial).
    void onPauseClose(bool charge);
    cPauseLayer* getPauseLayer() const { return m_pauseLayer; }
    // Whether going to the background must open the pause popup.
    bool isBackgroundResume() const;
    void resetStage();

    // --- sounds ---
    void preloadEffects();
    void unloadEffects();
    // Plays the entry once when effects are on; value goes to the platform's player unchanged.
    void playEffect(int index, int value);
    void playResultBgm();

    // --- score, combo, fever, effects ---
    void setScore(unsigned score, bool flag);
    unsigned getScore() const { return m_shownScore; }
    void setCoin(unsigned amount);
    void setRuby(unsigned amount);
    void setCombo(unsigned combo);
    void setCombo(unsigned combo, const eng::Point& point);
    void increaseCombo();
    void increaseCombo(const eng::Point& point);
    void setComboBreak();
    int getCombo() const { return m_combo; }
    int getMaxCombo() const { return m_maxCombo; }
    void setFeverMode(int level, bool withSound);
    void setFeverModeText(int level, const eng::Point& point);
    void setFeverPercent(float percent, int gauge);
    // value/max of the gauge; a max of 0 gives an empty gauge.
    void setFever(int value, int max, int gauge);
    void setFeverZero();
    void showZunkPoint(int points, int multiplier, const eng::Point& point, bool bonus);
    void setZunkPointPos(const eng::Point& point, bool flag);
    void showZunkBonus(const eng::Point& point, bool withSound);
    void showBonusScore(const eng::Point& point, unsigned amount);
    void showBonusEffect(const eng::Point& point);
    void playBonusEffect();
    void setMissUiPos(const eng::Point& point);
    void showShield(const eng::Point& point);
    void showTimeExtend(int seconds, bool withSound);
    void playLastCount();

    // --- next goal and profile picture ---
    void setNextGoalScore(unsigned score);
    const sGameRankData* getNextGoal() const { return m_hasGoal ? &m_goal : nullptr; }
    // "%dst" for 0 and 1, "%dnd" for 2, "%drd" for 3 and for every rank whose last digit is
    // 1, 2 or 3 outside the teens; "%dth" otherwise. buffer holds at least 16 bytes.
    static char* getRankString(unsigned rank, char* buffer);
    void setTextureProfileImage(eng::Texture2D* texture);
    void setDefaultProfilImage();
    void downloadImage(const std::string& address, const std::string& fileName);
    void onHttpRequestProfileCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    static float getProfileBaseScale();
    static void resetProfileBaseScale();   // tests

    // --- round start ---
    bool showItemPopup();
    bool showItemPopupLine();
    void CloseItemPopup();
    bool showTutorial(bool forced, bool second);
    bool openTutorial();
    bool showUpdate(bool forced, bool second);
    void openUpdate();
    bool closeTutorial(bool nextPage);
    bool closeUpdate();
    bool touchTutorialAndUpdate();
    void setTuClose(eng::Ref* target, eng::SEL_CallFunc callback);
    bool isShowTutorial() const { return m_updateInstead ? m_updateOpen : m_tutorialOpen; }
    bool isShowTutorialForce() const { return m_updateInstead ? m_updateForced : m_tutorialForced; }
    void gameStart();
    void PetTextSetting();
    bool checkTimePopup(unsigned score);
    bool showTimePopup();
    void timePurchased();
    cItemUseLayer* getItemUseLayer() const { return m_itemUseLayer; }
    cTimePurchaseLayer* getTimePurchaseLayer() const { return m_timePurchaseLayer; }
    cGameTutorialLayer* getTutorialLayer() const { return m_tutorialLayer; }
    cGameUpdateLayer* getUpdateLayer() const { return m_updateLayer; }
    cGameItemSlotLayer* getItemSlotLayer() const { return m_itemSlot; }
    bool isTimePopupShown() const { return m_timeOfferShown; }

    // --- end of the round (least form, grown by the round end) ---
    // Ends the round: play and pause stop, the score and type are kept, and the lobby comes
    // back at mode 0 (2 after a replay asked for in the pause popup).
    void gameOver(int gameType, unsigned score);
    // The hidden bonus game's end with what it won; the same least form.
    void BonusGameOver(unsigned coinCount, unsigned rubyCount);
    unsigned getBonusCoinCount() const { return m_bonusCoin; }
    unsigned getBonusRubyCount() const { return m_bonusRuby; }
    // A declined time offer ends the round the same way.
    void requestGameOver();
    // The pause popup's replay (true) or exit (false).
    void setNextScene(bool replay);
    unsigned getFinalScore() const { return m_finalScore; }
    int getFinalGameType() const { return m_gameType; }

    // --- daily pick accessors ---
    int SetGiftState(int state) { return m_giftState = state; }
    int GetGiftState() const { return m_giftState; }
    int GetPick() const { return m_pick; }

    // --- nodes, for the games and tests ---
    eng::ProgressTimer* getTimeBar() const { return m_timeBar; }
    eng::ProgressTimer* getFeverGauge(int i) const { return (i >= 0 && i < 3) ? m_feverGauge[i] : nullptr; }
    eng::Sprite* getFeverLabel(int i) const { return (i >= 0 && i < 3) ? m_feverLabel[i] : nullptr; }
    eng::Sprite* getFeverText(int i) const { return (i >= 0 && i < 3) ? m_feverText[i] : nullptr; }
    eng::Sprite* getFeverTop() const { return m_feverTop; }
    eng::Node* getFeverEffect() const { return m_feverEffect; }
    eng::Node* getComboNode() const { return m_comboNode; }
    eng::Node* getMissNode() const { return m_missNode; }
    eng::Node* getShieldNode() const { return m_shieldNode; }
    eng::Node* getTimeBonusNode() const { return m_timeBonusNode; }
    eng::Node* getBlackFade() const { return m_blackFade; }
    eng::Sprite* getGameOverImage() const { return m_gameOverImage; }
    eng::LabelBMFont* getBonusLabel() const { return m_bonusLabel; }
    cScoreFont* getScoreFont() const { return m_scoreFont; }
    eng::LabelBMFont* getTimeLabel() const { return mTimeLabel; }
    eng::LabelBMFont* getScoreLabel() const { return mScore; }
    eng::LabelTTF* getFriendName() const { return mFriendName; }
    eng::LabelTTF* getFriendScore() const { return mFriendScore; }
    eng::LabelTTF* getFriendRank() const { return mFriendRank; }
    eng::LabelTTF* getMyRank() const { return mMyRank; }
    eng::Sprite* getFriendImage() const { return mFriendImage; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;

    const char* getClassName() const override { return "cGameUILayer"; }

private:
    // Adds a scene file's tree to the HUD at z, hidden unless visible; its manager is kept.
    eng::Node* addEffectFile(const char* file, int z, bool visible, eng::CCBAnimationManager*& manager);
    eng::Sprite* addFrameSprite(eng::Node* parent, const char* frame, int z, bool visible);
    void showProfileFromStore(const std::string& fileName);
    void returnToLobby();
    void closePausedTutorial();

    // Values.
    unsigned m_finalScore = 0;
    int m_gameType = 0;
    unsigned m_bonusCoin = 0;
    unsigned m_bonusRuby = 0;
    unsigned m_shownScore = 0;
    unsigned m_ruby = 0;
    unsigned m_coin = 0;
    int m_combo = 0;
    int m_maxCombo = 0;
    float m_timePlayed = 0;
    bool m_continue = false;
    bool m_playing = true;
    bool m_pauseEnabled = true;
    bool m_pauseRearmed = true;
    bool m_pauseTutorial = false;
    bool m_bonusGame = false;
    bool m_tutorialOpen = false;
    bool m_tutorialForced = false;
    bool m_updateInstead = false;
    bool m_updateOpen = false;
    bool m_updateForced = false;
    bool m_itemStripShown = false;
    bool m_timeOfferMade = false;
    bool m_timeOfferShown = false;
    bool m_replay = false;
    bool m_leaving = false;
    int m_pick = 0;
    int m_giftState = 0;

    // Bound members (retained).
    eng::LabelBMFont* mScore = nullptr;
    eng::LabelBMFont* mScoreCoin = nullptr;
    eng::LabelBMFont* mScoreRuby = nullptr;
    eng::Node* mFeverNode = nullptr;
    eng::Node* mTimeNode = nullptr;
    eng::LabelBMFont* mTimeLabel = nullptr;
    eng::LabelTTF* mFriendName = nullptr;
    eng::LabelTTF* mFriendScore = nullptr;
    eng::LabelTTF* mFriendRank = nullptr;
    eng::LabelTTF* mMyRank = nullptr;
    eng::Sprite* mFriendImage = nullptr;
    eng::Layer* mMain = nullptr;
    eng::Node* mBottom = nullptr;

    // Nodes the HUD builds (retained).
    eng::ProgressTimer* m_timeBar = nullptr;
    eng::Node* m_blackFade = nullptr;
    eng::Node* m_missNode = nullptr;
    eng::Node* m_feverEffect = nullptr;
    eng::Node* m_comboNode = nullptr;
    eng::LabelBMFont* m_comboLabel = nullptr;   // inside the combo counter (tag 1001)
    eng::ProgressTimer* m_feverGauge[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* m_feverLabel[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* m_feverTop = nullptr;
    eng::Sprite* m_feverText[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* m_gameOverImage = nullptr;
    cScoreFont* m_scoreFont = nullptr;
    eng::Node* m_shieldNode = nullptr;
    eng::Node* m_timeBonusNode = nullptr;
    eng::LabelBMFont* m_bonusLabel = nullptr;
    eng::Layer* m_keyboard = nullptr;

    // Animation managers of the effect files (retained until onExit).
    eng::CCBAnimationManager* m_blackFadeManager = nullptr;
    eng::CCBAnimationManager* m_missManager = nullptr;
    eng::CCBAnimationManager* m_feverManager = nullptr;
    eng::CCBAnimationManager* m_comboManager = nullptr;
    eng::CCBAnimationManager* m_shieldManager = nullptr;
    eng::CCBAnimationManager* m_timeBonusManager = nullptr;
    eng::CCBAnimationManager* m_hudManager = nullptr;   // retained

    // Links (not owned).
    cGameTimer* m_gameTimer = nullptr;
    eng::Layer* m_gameLayer1 = nullptr;
    eng::Layer* m_gameLayer2 = nullptr;
    sGameRankData m_goal;   // a copy: the ranking may be read again under it
    bool m_hasGoal = false;
    cPauseLayer* m_pauseLayer = nullptr;
    cItemUseLayer* m_itemUseLayer = nullptr;
    cTimePurchaseLayer* m_timePurchaseLayer = nullptr;
    cGameTutorialLayer* m_tutorialLayer = nullptr;   // retained while open
    cGameUpdateLayer* m_updateLayer = nullptr;       // retained while open
    cGameItemSlotLayer* m_itemSlot = nullptr;   // retained
    eng::Ref* m_tuCloseTarget = nullptr;
    eng::SEL_CallFunc m_tuClose = nullptr;
};

class cGameUILayerBuilderLoader : public eng::CustomLayerLoader<cGameUILayer> {
public:
    static cGameUILayerBuilderLoader* loader();
};

// The HUD of the running round; null when no round is running.
extern cGameUILayer* g_GameUILayer;
