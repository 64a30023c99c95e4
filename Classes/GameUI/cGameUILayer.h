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
#include "Classes/popup/cPopupQueue.h"

#include "engine/base/Geometry.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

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
class cGameResultLayer;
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

    static cGameUILayer* create();
    cGameUILayer();
    ~cGameUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- loading and attachment ---
    static const char* getccbfile() { return "game_ccb/ingame_ui.ccbi"; }
    // The HUD's sprite sheets (the characters' and the round items').
    static void addSheets();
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
    // Builds the HUD's own nodes, once (later calls return at once): at entry what the first
    // frames show, the rest one part a frame after it (finishUi builds what is left at once;
    // every operation that uses a part calls it).
    void addui();
    void finishUi();
    void addUiPartStep(float dt);   // one part, a frame at a time
    bool isUiComplete() const { return m_uiPartsBuilt >= kUiParts; }
    static constexpr int kUiParts = 6;
    static constexpr int kFeverPart = 2;   // the part addUiPart builds the fever effect in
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
    // Starts the re-arm delay: the pause button stays off until it has run.
    void startPauseRearmDelay();
    // After the pages opened from the pause popup: that popup again.
    void backToPause(eng::Ref* sender);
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
    // The rank as the player's language writes one (cLocaleFormat::rank): "1st", "2nd", "3rd",
    // "4th", "11th", "21st" in English, "1위", "1位", "1. sıra", "第1名" in the others.
    static std::string getRankString(unsigned rank);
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
    // False when the scene file gives no notice.
    bool openUpdate();
    bool closeTutorial(bool nextPage);
    // What a round's touch does while a tutorial page is up: it turns the page, and closing the
    // round-start tutorial starts the round (ready) while closing the paused one pauses the game
    // again. True when the touch went to a tutorial, false when the game may take it.
    bool tutorialTakesTouch(eng::Ref* game, const std::function<void()>& ready);
    bool closeUpdate();
    bool touchTutorialAndUpdate();
    void setTuClose(eng::Ref* target, eng::SEL_CallFunc callback);
    bool isShowTutorial() const { return m_updateInstead ? m_updateOpen : m_tutorialOpen; }
    bool isShowTutorialForce() const { return m_updateInstead ? m_updateForced : m_tutorialForced; }
    void gameStart();
    // Builds the round start's item strip ahead, unattached (the how-to page asks for it while
    // the player reads it), so the tap that starts the round only shows it.
    void prepareItemStrip();
    // A part of the round its game builds a few frames after the entry (its sounds' look-ups):
    // scheduled as a one-shot on target, and made behind the round-start pages should they
    // hold the round before it is due, instead of in the tap that closes them. The builder
    // must do its work once, however often it is called.
    void buildLater(eng::Node* target, eng::SEL_SCHEDULE builder, float delay);
    // buildLater on the round's HUD; a plain one-shot without one.
    static void scheduleBuilder(eng::Node* target, eng::SEL_SCHEDULE builder, float delay);
    // Runs the next builder still waiting (the round-start pages' quiet frames, one a frame);
    // false when none was left.
    bool runLaterBuilder();
    size_t getLaterBuilderCount() const { return m_laterBuilders.size(); }
    cGameItemSlotLayer* getPreparedItemStrip() const { return m_itemSlotAhead; }
    void PetTextSetting();
    bool checkTimePopup(unsigned score);
    bool showTimePopup();
    void timePurchased();
    cItemUseLayer* getItemUseLayer() const { return m_itemUseLayer; }
    cTimePurchaseLayer* getTimePurchaseLayer() const { return m_timePurchaseLayer; }
    // The open pages (round-start pages still to be built are built now).
    cGameTutorialLayer* getTutorialLayer() {
        openPendingTutorial();
        return m_tutorialLayer;
    }
    bool isTutorialPending() const { return m_tutorialPending; }
    // The pages are going (destroyed with their scene): the HUD stops pointing at them.
    void forgetTutorial(const cGameTutorialLayer* pages) {
        if (m_tutorialLayer == pages) m_tutorialLayer = nullptr;
    }
    cGameUpdateLayer* getUpdateLayer() const { return m_updateLayer; }
    cGameItemSlotLayer* getItemSlotLayer() const { return m_itemSlot; }
    bool isTimePopupShown() const { return m_timeOfferShown; }

    // --- end of the round ---
    // Every mini-game's end: play and pause stop, touches go off for the game-over picture
    // (1.5 s in, 1.5 s, 1.5 s out; at once without the picture), then gameOverResult.
    void gameOver(int gameType, unsigned score);
    // Touches back; the time offer when it is due, else the request.
    void gameOverResult(eng::Node* node);
    // Sends "gameover" with the round's result (the time offer's decline and the retry box
    // call it too); a challenge round adds "fusn" or "cusn".
    void requestGameOver();
    // The result popup's nodes, read behind the end picture (the character a frame later), so
    // that the reply's frame only fills and shows it; null until then and once taken.
    void buildResultAhead(float dt);
    void prepareResultCharacter(float dt);
    cGameResultLayer* getResultAhead() const { return m_resultAhead; }
    static constexpr float kResultAheadDelay = 0.2f;
    void onGameOverN(eng::Node* node, void* data);
    void onGameOverSendChallengeN(eng::Node* node, void* data);
    void onGameOverRecvChallengeN(eng::Node* node, void* data);
    void checkGameOverPopup();
    // The hidden bonus game's end with what it won, through "hiddengameover".
    void BonusGameOver(unsigned coinCount, unsigned rubyCount);
    void BonusGameOverResult(eng::Node* node);
    void BonusGameOverResultN(eng::Node* node, void* data);
    void BonusGameOverClose();
    unsigned getBonusCoinCount() const { return m_bonusCoin; }
    unsigned getBonusRubyCount() const { return m_bonusRuby; }
    unsigned getFinalScore() const { return m_finalScore; }
    int getFinalGameType() const { return m_gameType; }
    // Cancel of the retry box: the application ends.
    void endApplication();

    // --- the post-round popup queue ---
    // Retained and appended (or put in front); null is ignored.
    void storePopup(eng::Node* node);
    void storePopupFront(eng::Node* node);
    // Built when its turn comes (the popups after the result: only the result is seen at once);
    // the conditions are the caller's, taken now.
    void storePopupLater(std::function<eng::Node*()> build);
    // The front popup onto the running scene at z 999.
    void showStorePopup();
    // "popupopen" / "popupclose": open popups are counted by identity, so a close of a popup
    // never seen opening is ignored and the count cannot drop below zero.
    void onPopupOpen(eng::Ref* object);
    void onPopupClose(eng::Ref* object);
    void showNextPopup(float dt);
    void onNestScene(float dt);
    void openResult(eng::Node* node);
    size_t getQueuedPopupCount() const { return m_popupQueue.size(); }
    // Builds a popup queued for later (inspection).
    eng::Node* getQueuedPopup(size_t i) { return m_popupQueue.at(i); }
    int getOpenPopupCount() const { return static_cast<int>(m_openPopups.size()); }
    bool isResultOpened() const { return m_resultOpened; }
    // The loading picture, then after 0.1 s the lobby at item selection (true) or mode 0.
    void setNextScene(bool itemSelect);
    void goMainmenu(float dt);
    void goItemSelect(float dt);
    void ShowDailyGotch(int value) { m_pick = value; }
    void onMissionResult(const Json::Value& reply);
    void onMissionResultQuelbo(const Json::Value& reply);
    void onPetResult(const Json::Value& reply);
    void openRecomRewardPopup(const Json::Value& value);
    static constexpr float kPopupStepDelay = 0.1f;

    // --- daily pick accessors ---
    int SetGiftState(int state) { return m_giftState = state; }
    int GetGiftState() const { return m_giftState; }
    int GetPick() const { return m_pick; }

    // --- nodes, for the games and tests ---
    eng::ProgressTimer* getTimeBar() const { return m_timeBar; }
    eng::ProgressTimer* getFeverGauge(int i) const { return (i >= 0 && i < 3) ? m_feverGauge[i] : nullptr; }
    eng::Sprite* getFeverLabel(int i) const { return (i >= 0 && i < 3) ? m_feverLabel[i] : nullptr; }
    eng::Sprite* getFeverText(int i) {
        finishUi();
        return (i >= 0 && i < 3) ? m_feverText[i] : nullptr;
    }
    eng::Sprite* getFeverTop() const { return m_feverTop; }
    eng::Node* getFeverEffect() {
        finishUi();
        return m_feverEffect;
    }
    eng::Node* getComboNode() {
        finishUi();
        return m_comboNode;
    }
    eng::Node* getMissNode() {
        finishUi();
        return m_missNode;
    }
    eng::Node* getShieldNode() {
        finishUi();
        return m_shieldNode;
    }
    eng::Node* getTimeBonusNode() {
        finishUi();
        return m_timeBonusNode;
    }
    eng::Node* getBlackFade() {
        finishUi();
        return m_blackFade;
    }
    eng::Sprite* getGameOverImage() {
        finishUi();
        return m_gameOverImage;
    }
    eng::LabelBMFont* getBonusLabel() {
        finishUi();
        return m_bonusLabel;
    }
    cScoreFont* getScoreFont() {
        finishUi();
        return m_scoreFont;
    }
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
    void onFailureHintClosed(eng::Ref* object);
    // The end picture's sequence ending in then (gameOver and BonusGameOver).
    void runEndSequence(eng::SEL_CallFuncN then);
    // True when the reply failed; -2/-4 the retry box, 99/98 the session node, else a hint and
    // the lobby after it.
    bool gameOverFailed(int result, const std::string& error, eng::SEL_CallFunc retry);
    // The reply steps after the result popup that every kind of round shares.
    void queueCommonPopups(const Json::Value& reply);
    void queueDailyPick(const Json::Value& reply);
    void applyPlainReply(const Json::Value& reply);
    void resendBonusGameOver() { BonusGameOverResult(nullptr); }
    // The next part of the HUD's nodes; false when it was the last.
    bool addUiPart();
    void stopUiStepper();
    int m_uiPartsBuilt = -1;          // -1 before addui, kUiParts once all are built
    eng::Node* m_uiStepper = nullptr;  // its child that builds them, while it does
    // The result popup for a reply of this kind of round: the one built ahead when it was read
    // for that kind, else a new one.
    cGameResultLayer* showResult(const Json::Value& reply, int challengeMode);
    // 1 when the round's "gameover" names a friend of a challenge (its reply fills the
    // challenge result), else 0.
    int challengeModeOfRound() const;
    bool m_ending = false;   // the end sequence or its request is under way
    void clearPopupQueue();
    void closePausedTutorial();
    bool openTutorialNow();
    void openPendingTutorial();
    cGameItemSlotLayer* buildItemStrip(uint32_t petSerial);   // autoreleased, or null
    bool m_tutorialPending = false;   // round-start pages asked for, built at the next frame
    unsigned m_roundSerial = 0;       // this HUD's number among the HUDs made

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
    bool m_leaving = false;
    bool m_resultOpened = false;
    bool m_observing = false;
    cPopupQueue m_popupQueue;
    std::set<eng::Ref*> m_openPopups;       // identities only, not retained
    eng::Node* m_guidePopup = nullptr;      // not owned; compared only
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
    cGameTutorialLayer* m_tutorialLayer = nullptr;   // not retained; the pages forget themselves
    cGameUpdateLayer* m_updateLayer = nullptr;       // retained while open
    cGameItemSlotLayer* m_itemSlot = nullptr;   // retained
    cGameItemSlotLayer* m_itemSlotAhead = nullptr;   // retained: built, not shown yet
    uint32_t m_itemSlotAheadPet = 0;                  // the pet it was built for
    struct LaterBuilder {
        eng::Node* target;   // retained until it has run or the round starts
        eng::SEL_SCHEDULE builder;
    };
    std::vector<LaterBuilder> m_laterBuilders;
    void dropLaterBuilders();
    cGameResultLayer* m_resultAhead = nullptr;  // retained until the reply takes it
    eng::Ref* m_tuCloseTarget = nullptr;
    eng::SEL_CallFunc m_tuClose = nullptr;
};

class cGameUILayerBuilderLoader : public eng::CustomLayerLoader<cGameUILayer> {
public:
    static cGameUILayerBuilderLoader* loader();
};

// The HUD of the running round; null when no round is running.
extern cGameUILayer* g_GameUILayer;
