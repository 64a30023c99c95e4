// The end of a round on the HUD: the end picture, the time offer, "gameover" and its reply,
// the post-round popup queue and the way back to the lobby; the hidden bonus game's end.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"

#include "Classes/GameUI/cDailyGiftPopupLayer.h"
#include "Classes/GameUI/cDailyGochaResultLayer.h"
#include "Classes/GameUI/cDailygatcharPopupLayer.h"
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cGameTogetherRank.h"
#include "Classes/GameUI/cGameTotalBestResultLayer.h"
#include "Classes/champion/cChampionRegisterLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/pet/cPetLevelUpLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cLevelUpLayer.h"
#include "Classes/popup/cMissionEventPopup.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRankChangeLayer.h"
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <memory>
#include <utility>

using namespace acctjson;

namespace {
// Used three times in a row, for fading in, holding and fading out: the end picture takes 4.5 s
// before the next step runs.
constexpr float kEndFade = 1.5f;
constexpr int kHintZ = 1000;
constexpr int kTextRetry = 93;

// The switch belongs to the director's dispatcher and so affects the whole game, not just the HUD.
// runEndSequence turns touches off; gameOverResult and BonusGameOverResult must turn them on
// again.
void setTouches(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }

// The server's name for the prize of a bonus game; a kind other than 1 or 2 is reported as gold.
const char* bonusPrizeName(int kind) {
    switch (kind) {
    case 1: return "ruby";
    case 2: return "gold";
    default: return "gold";
    }
}

// Looks up a key and returns a reference in either case. The empty value is static because a
// reference to a local one would dangle once the function returned.
const Json::Value& member(const Json::Value& v, const char* key) {
    static const Json::Value none;
    const Json::Value* m = find(v, key);
    return m ? *m : none;
}
} // namespace

// --- the end sequence ---

void cGameUILayer::runEndSequence(eng::SEL_CallFuncN then) {
    // Shared by the normal round and the bonus game: it freezes play and input, shows the end
    // picture and then calls the given step. Without a picture the step runs inside this call,
    // before the sound starts, so callers must store all it reads beforehand.
    finishUi();
    m_playing = false;
    setEnablePause(false);
    setTouches(false);
    eng::Director::getInstance()->setMultiTouch(false);
    if (m_gameOverImage) {
        if (m_blackFade) {
            m_blackFade->setVisible(true);
            if (m_blackFadeManager) m_blackFadeManager->runAnimationsForSequenceNamed("Default Timeline");
        }
        m_gameOverImage->setVisible(true);
        m_gameOverImage->setOpacity(0);
        m_gameOverImage->runAction(eng::Sequence::create(eng::FadeIn::create(kEndFade), eng::DelayTime::create(kEndFade),
                                                         eng::FadeOut::create(kEndFade),
                                                         eng::CallFuncN::create(this, then), nullptr));
    } else {
        (this->*then)(this);
    }
    playEffect(kEffectGameOver, 1);
}

void cGameUILayer::gameOver(int gameType, unsigned score) {
    // Games call this from every step after time-up: one end per round (a bought extension
    // makes the round play again and lets the next end through).
    if (m_ending || m_leaving) return;
    m_ending = true;
    // Game and score are kept in members because requestGameOver may have to send them again after
    // a lost reply.
    m_gameType = gameType;
    m_finalScore = score;
    runEndSequence(callfuncN_selector(cGameUILayer::gameOverResult));
    // The result screen is prepared while the end picture is still fading, so less is left to
    // build when the reply arrives.
    scheduleOnce(schedule_selector(cGameUILayer::buildResultAhead), kResultAheadDelay);
}

// Gives 1 for a round played under a sent, received or rematch challenge and 0 for any other,
// including one without a record. The reply handlers pass the same values to showResult.
int cGameUILayer::challengeModeOfRound() const {
    const sChallenger* record = g_Challenge.getChallengeInfo(m_gameType);
    const int state = (g_Challenge.isChallengeGame() && record) ? record->state : cChallenge::kNone;
    return (state == cChallenge::kSent || state == cChallenge::kRematch || state == cChallenge::kReceived) ? 1 : 0;
}

void cGameUILayer::buildResultAhead(float) {
    // The timer may fire after the result has opened or the HUD has begun to leave; a screen built
    // then would serve nobody.
    if (m_leaving || m_resultOpened) return;
    const int mode = challengeModeOfRound();
    // A screen already prepared in the right layout is kept. One for the other layout is released
    // and built anew, as its mode was fixed when it was built.
    if (m_resultAhead && m_resultAhead->getLayoutMode() == mode) return;
    eng::safeRelease(m_resultAhead);
    if (cGameResultLayer* popup = cGameResultLayer::build(this, mode)) eng::assignRetained(m_resultAhead, popup);
    // The character is left for a later timer call, so that the screen and the character are not
    // both built in one frame.
    if (m_resultAhead) scheduleOnce(schedule_selector(cGameUILayer::prepareResultCharacter), kResultAheadDelay);
}

void cGameUILayer::prepareResultCharacter(float) {
    // showResult may have taken the prepared screen since this was scheduled, which leaves the
    // member null.
    if (m_resultAhead) m_resultAhead->prepareCharacter();
}

cGameResultLayer* cGameUILayer::showResult(const Json::Value& reply, int challengeMode) {
    cGameResultLayer* ahead = m_resultAhead;
    // The HUD's own reference is given up through autorelease, so the screen lives on until the
    // queue has taken it. Clearing the member keeps the timers from touching a screen the HUD no
    // longer owns.
    if (ahead) {
        // Handed on as a popup just built would be: the queue retains what it keeps.
        ahead->autorelease();
        m_resultAhead = nullptr;
    }
    return cGameResultLayer::show(this, reply, challengeMode, m_gameType, ahead);
}

void cGameUILayer::gameOverResult(eng::Node*) {
    // Touches must come back before the time offer opens, or the player could not answer it.
    setTouches(true);
    if (m_blackFade) m_blackFade->setVisible(false);
    // While the offer is open the round stays ended; buying time lets the next end through.
    if (m_gameTimer && checkTimePopup(m_finalScore)) return;
    requestGameOver();
}

// Builds the whole request from members and account data, so it can serve as the retry step too:
// gameOverFailed calls it again after a lost reply.
void cGameUILayer::requestGameOver() {
    if (m_leaving) return;
    m_ending = true;
    m_playing = false;
    // A retry comes through here again. The flag keeps the two observers from being registered
    // twice; together they maintain m_openPopups, which decides when the queue moves on.
    if (!m_observing) {
        auto* center = eng::NotificationCenter::getInstance();
        center->addObserver(this, callfuncO_selector(cGameUILayer::onPopupClose), "popupclose", nullptr);
        center->addObserver(this, callfuncO_selector(cGameUILayer::onPopupOpen), "popupopen", nullptr);
        m_observing = true;
    }
    setEnablePause(false);

    cRoundWatch::end(m_gameType);
    cRequest request("gameover");
    request.put("game", m_gameType);
    request.put("score", static_cast<int>(m_finalScore));
    request.put("gamekey", g_Account.getGameKey());
    request.put("new1", g_GameType.getNew(0));
    request.put("new2", g_GameType.getNew(1));
    // In a round with a trial character the server is also told which character it was and under
    // which serial.
    if (g_freeData.getIsExperienceUsing()) {
        request.put("character-serial", g_freeData.getExperienceCode());
        request.put("experience", g_freeData.getExperienceSerial());
    }
    request.put("recom_game", g_GameType.getGameCategoryType(0, 0));
    const sLocalUser& me = g_Kakao.getLocalUser();
    request.put("katalk_picture", me.profileImageUrl);
    request.put("katalk_name", me.nickname);
    request.put("katalk_id", me.userId);
    request.put("log_serial", g_Account.getLogSerial());
    // Whole seconds, rounded down and never negative: 61.8 is sent as 61, and anything below 0 as
    // 0.
    request.put("game_play_time", static_cast<int>(std::max(0.0f, m_timePlayed)));
    request.put("continue_play", m_continue ? 1 : 0);
    for (int effect : g_Account.getItemEffectList()) request.put("effect", effect);

    // The reply handler is chosen along with the friend's field, so a challenge round is answered
    // by the handler for its kind and the rest by onGameOverN.
    SEL_ReplyMethod reply = callfuncND_selector(cGameUILayer::onGameOverN);
    const sChallenger* record = g_Challenge.getChallengeInfo(m_gameType);
    // Without a challenge or a record the state is kNone. Any of the challenge states below
    // therefore implies a record, and friendId can be read without another check.
    const int state = (g_Challenge.isChallengeGame() && record) ? record->state : cChallenge::kNone;
    if (state == cChallenge::kSent || state == cChallenge::kRematch) {
        // The player's own challenge, or a rematch the player asked for, names the friend as "fusn".
        request.put("fusn", record->friendId);
        reply = callfuncND_selector(cGameUILayer::onGameOverSendChallengeN);
    } else if (state == cChallenge::kReceived) {
        request.put("cusn", record->friendId);
        reply = callfuncND_selector(cGameUILayer::onGameOverRecvChallengeN);
    } else {
        request.put("usn", me.userId);   // the facade leaves it out of this command
    }
    request.send(this, reply, true, this);
}

void cGameUILayer::endApplication() { eng::Director::getInstance()->end(); }

// Returns true when the reply was a failure and has been dealt with here; the caller must then
// stop, since there is no round result to apply. The retry step must rebuild its own request,
// because nothing of the old one is kept.
bool cGameUILayer::gameOverFailed(int result, const std::string& error, eng::SEL_CallFunc retry) {
    if (result == 0) return false;
    if (cResponse::isLost(result)) {
        // Whether the server ended the round is unknown: the same request again, from the round
        // data still kept (the server answers a repeat of the round it ended with that reply).
        cPopupOkCancel::show(this, this, retry, this, callfunc_selector(cGameUILayer::endApplication),
                             VUMPString::Get(kTextRetry));
    } else if (result == 99 || result == 98) {
        if (!g_ResumeDelegate) eng::log("cGameUILayer: the session ended (%d) without a session node", result);
        else if (result == 99) g_ResumeDelegate->onSessionExpired();
        else g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    } else {
        // The round is over whatever the server says: once the hint has been read, the lobby.
        eng::NotificationCenter::getInstance()->addObserver(
            this, callfuncO_selector(cGameUILayer::onFailureHintClosed), "hintclose", nullptr);
        // The observer above waits for the hint to close. If no hint could be made, that notice
        // would not come, so the HUD leaves at once.
        if (cHintLayer* hint = cHintLayer::show(this, error, 1)) hint->setResponseResult(result);
        else setNextScene(false);
    }
    return true;
}

void cGameUILayer::onFailureHintClosed(eng::Ref*) {
    // The observer is meant for one hint only, so it is taken off before leaving.
    eng::NotificationCenter::getInstance()->removeObserver(this, "hintclose");
    setNextScene(false);
}

// --- replies ---

void cGameUILayer::onGameOverN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (gameOverFailed(result, response.getError(), callfunc_selector(cGameUILayer::requestGameOver))) return;
    applyPlainReply(response.getValue());
}

// Applies the reply of a round without a challenge, or of one whose challenge was canceled. The
// order of the calls matters: popups are shown in the order they are queued, and openResult has to
// come last because it starts the queue.
void cGameUILayer::applyPlainReply(const Json::Value& reply) {
    // Read before the account takes in the reply, so the steps at the end still go by how the
    // round was played.
    const bool trial = g_freeData.getIsExperienceUsing();
    int playCount = 0;
    if (const Json::Value* freeItem = object(reply, "free-item")) playCount = I(*freeItem, "playcount");
    if (has(reply, "recomGameReward")) openRecomRewardPopup(member(reply, "recomGameReward"));
    if (has(reply, "hit")) g_Account.setHitGameChange(member(reply, "hit"));
    // The popup is remembered as well as queued, so that showStorePopup can recognise it when its
    // turn comes and put the regular store popup right behind it.
    m_guidePopup = g_Account.getRegularGuidePopup(0, playCount);
    storePopup(m_guidePopup);
    // The account takes the reply in two steps, one before the result screen is made and one
    // after. The champion and bonus questions further down are asked only after the second.
    g_Account.onGameOverPre(reply, m_gameType);
    if (const Json::Value* every = object(reply, "everyRank")) {
        g_everyrank.onEveryRank(*every);
        g_everyrank.checkForcedTopRank();
    }
    storePopup(showResult(reply, 0));
    g_Account.onGameOver(reply, m_gameType);
    const unsigned gameScore = U(reply, "game_score");
    if (g_Account.isChampionRegist(m_gameType, static_cast<int>(gameScore)))
        storePopupLater([this, gameScore, type = m_gameType]() -> eng::Node* {
            // Asked again at its turn: the result screen's own button may have registered the
            // score meanwhile, and the server refuses it a second time.
            if (!g_Account.isChampionRegist(type, static_cast<int>(gameScore))) return nullptr;
            return cChampionRegisterLayer::show(this, gameScore, type);
        });
    queueCommonPopups(reply);
    queueDailyPick(reply);
    checkGameOverPopup();
    onMissionResult(reply);
    onPetResult(reply);
    openResult(this);
    g_rcdata.setRequestable(true);
    // A trial lasts for one round: its end is noted and the borrowed character is taken away from
    // the account.
    if (trial) {
        g_freeData.setExperienceGameEndPlay(true);
        g_Account.setFreeExperienceCharacter(0);
    }
    g_Account.setInventoryFromJson(reply);
}

// Partner-game missions, level-up, new total best and the better weekly rank; each built at its
// turn, from what the reply and the account say now.
void cGameUILayer::queueCommonPopups(const Json::Value& reply) {
    // Called by all three reply handlers, after onGameOver, since the level-up popup depends on a
    // bonus held by the account.
    onMissionResultQuelbo(reply);
    if (g_Account.isBonus("newlevel")) {
        const cAccount::sBonus* bonus = g_Account.getBonus("newlevel");
        // Level and cash are worked out now and captured by value, because the reply is gone by
        // the time the popup is built. Without a bonus entry the cash is 1.
        storePopupLater([this, level = cLevelUpLayer::shownLevel(reply), cash = bonus ? bonus->addcash : 1u] {
            return cLevelUpLayer::show(this, level, cash);
        });
    }
    // Only a higher total counts as a new best; an equal one queues nothing. The popup needs the
    // whole reply, so a shared copy is captured, which outlives the response and is not duplicated
    // when the function object is copied.
    if (U(reply, "total_maxscore") > U(reply, "total_beforemaxscore"))
        storePopupLater([this, kept = std::make_shared<const Json::Value>(reply)] {
            return cGameTotalBestResultLayer::show(this, *kept);
        });
    // The old rank must be read before setAppFriends takes over the new ranking; afterwards both
    // reads would give the same rank and no change would be noticed.
    const int before = g_Kakao.getMyRank();
    g_Kakao.setAppFriends(reply, "ranking");
    const int after = g_Kakao.getMyRank();
    if (cRankChangeLayer::isWanted(before, after))
        storePopupLater([this, before, after] { return cRankChangeLayer::wanted(this, before, after); });
}

// The board, the roll and the result, in that order, when the reply offers a pick at a step
// from 0 to 3: only then does the board have a gift that closes it.
void cGameUILayer::queueDailyPick(const Json::Value& reply) {
    const Json::Value* pick = object(reply, "every-pick");
    int step = -1;
    if (!pick || !B(*pick, "pick-possible")) return;
    const Json::Value* given = find(*pick, "step");
    // A step that is missing, not a whole number or outside 0 to 3 drops all three popups
    // together, so neither the roll nor its result can appear without the board.
    if (!given || !given->isIntegral() || !toI(*given, step) || step < 0 || step > 3) {
        eng::log("[W] cGameUILayer - a daily pick offered at no step the board can close; not shown");
        return;
    }
    storePopupLater([this, step] { return cDailyGiftPopupLayer::show(this, step); });
    storePopupLater([this] { return cDailygatcharPopupLayer::show(this); });
    storePopupLater([this] { return cDailyGochaResultLayer::show(this); });
}

void cGameUILayer::onGameOverSendChallengeN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (gameOverFailed(result, response.getError(), callfunc_selector(cGameUILayer::requestGameOver))) return;
    const Json::Value& reply = response.getValue();
    // When the server reports the challenge as canceled, the round counts as an ordinary one:
    // plain result layout and plain popups, and no challenge is sent.
    if (B(reply, "challenge-canceled")) {
        applyPlainReply(reply);
        return;
    }
    g_Account.onGameOverPre(reply, m_gameType);
    storePopup(showResult(reply, 1));
    g_Challenge.sendChallengeToKakao(m_gameType, this, nullptr);
    // The hint goes on the running scene rather than into the queue, so it shows at once and does
    // not wait for the result screen.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        cHintLayer::show(scene, VUMPString::Get(129), kHintZ);
    g_Account.onGameOver(reply, m_gameType);
    // Unlike a plain round, a challenge queues no champion registration, daily pick or guide
    // popup.
    queueCommonPopups(reply);
    checkGameOverPopup();
    onMissionResult(reply);
    onPetResult(reply);
    openResult(this);
}

void cGameUILayer::onGameOverRecvChallengeN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (gameOverFailed(result, response.getError(), callfunc_selector(cGameUILayer::requestGameOver))) return;
    const Json::Value& reply = response.getValue();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // The friend may have withdrawn the challenge while the round was being played. The player is
    // told so, and the round is then settled as a plain one.
    if (B(reply, "friend-challenge-canceled")) {
        if (scene) cHintLayer::show(scene, VUMPString::Get(189), kHintZ);
        applyPlainReply(reply);
        return;
    }
    if (scene) cHintLayer::show(scene, VUMPString::Get(130), kHintZ);
    // The challenger's display name ("player" and the id's end for a friend without one).
    sChallenger* record = g_Challenge.getChallengeInfo(m_gameType);
    // The name is copied out before the account takes in the reply, so the popup queued below does
    // not rely on the challenge record still being there or unchanged. It stays empty if the
    // record is no longer a received challenge.
    const std::string name = (record && record->state == cChallenge::kReceived) ? record->getName() : std::string();
    g_Account.onGameOverPre(reply, m_gameType);
    storePopup(showResult(reply, 1));
    g_Account.onGameOver(reply, m_gameType);
    queueCommonPopups(reply);
    checkGameOverPopup();
    // Comes after the common popups and keeps its own copy of the reply, since the response ends
    // with this method.
    storePopupLater([this, kept = std::make_shared<const Json::Value>(reply), name] {
        return cGameTogetherRank::show(this, *kept, name);
    });
    onMissionResult(reply);
    onPetResult(reply);
    openResult(this);
}

void cGameUILayer::checkGameOverPopup() {
    // The text with the coin count is made now, while the bonus entry is at hand; only the box
    // itself waits for its turn.
    if (const cAccount::sBonus* sleep = g_Account.getBonus("sleep-addcoin"))
        storePopupLater([this, text = VUMPString::Format(222, sleep->addcoin)] { return cPopupOk::get(this, text); });
    if (g_Account.isBonus("playeveryday"))
        storePopupLater([this, text = VUMPString::Get(68)] { return cPopupOk::get(this, text); });
}

// --- reply steps ---

void cGameUILayer::onMissionResult(const Json::Value& reply) {
    const Json::Value& daily = member(reply, "daily-mission");
    const bool cleared = B(daily, "cleared");
    const bool before = B(daily, "before-cleared");
    g_Account.setTodayMission(I(daily, "game"), I(daily, "score"));
    // The message is earned only by the round that clears the mission. If it was already cleared
    // before, the reply still says "cleared" but nothing is added.
    if (cleared && !before) {
        g_Account.clearTodayMission();
        char text[512];
        if (g_Account.getTodayMissionClearMessage(text, sizeof text)) g_Account.addMessage(1, text);
    }
    // A reference into the account, not a copy: the test further down reads the state as it stands
    // after the assignments in between.
    cAccount::sMission& mission = g_Account.GetMission();
    // While the play state is 1, the new daily counts are taken over only if the reply says the
    // reward was given; in other states they always are.
    if (mission.playState != 1 || B(reply, "rewarded")) g_Account.assignGameCntMissionData(member(reply, "dailyplay"));
    g_Account.assignAllGameMissionData(reply);
    g_Account.assignSixMissionData(reply);
    // A count of 3 with the state back at 0 marks the play-count mission as done, so it is cleared
    // and its message added.
    if (mission.playState == 0 && mission.playCount == 3) {
        g_Account.clearGameCntMission();
        char text[512];
        if (g_Account.getMissionGameCntMessage(text, sizeof text)) g_Account.addMessage(9, text);
    }
}

void cGameUILayer::onMissionResultQuelbo(const Json::Value& reply) {
    // The two flags are independent: a reply with both queues two popups, kind 7 before kind 8,
    // and adds both messages.
    if (B(reply, "quelbo-clear-play1")) {
        storePopupLater([this] { return cMissionEventPopup::showQuelbo(this, 7); });
        g_Account.addMessage(21, "");
    }
    if (B(reply, "quelbo-clear-todaygames-200")) {
        storePopupLater([this] { return cMissionEventPopup::showQuelbo(this, 8); });
        g_Account.addMessage(22, "");
    }
}

void cGameUILayer::onPetResult(const Json::Value& reply) {
    // Serial 0 means no pet popup is due. Any other is captured by value for the popup built
    // later.
    if (const uint32_t serial = g_Account.onPetGameOver(reply))
        storePopupLater([this, serial] { return cPetLevelUpLayer::show(this, serial); });
}

void cGameUILayer::openRecomRewardPopup(const Json::Value& value) {
    const int addCoin = I(value, "addCoin");
    // The count is stored even when no coins were added, and it must be stored before the popup
    // below reads it back. This popup is built right away, not at its turn.
    g_Account.setRecomGameCount(value);
    if (addCoin != 0) storePopup(cReadyforGameRecomPopupLayer::show(this, false, g_Account.getRecomGameCount()));
}

// --- the queue ---

void cGameUILayer::storePopup(eng::Node* node) { m_popupQueue.push(node); }

// The node goes ahead of everything waiting, so it is the next one shown.
void cGameUILayer::storePopupFront(eng::Node* node) { m_popupQueue.pushFront(node); }

// Only the builder is queued and it runs when its turn comes, so it can look at the account as it
// is then. It may return null if the popup is no longer wanted, as the champion registration does.
void cGameUILayer::storePopupLater(std::function<eng::Node*()> build) { m_popupQueue.pushLater(std::move(build)); }

void cGameUILayer::showStorePopup() {
    eng::Node* node = m_popupQueue.takeNext();
    if (!node) return;
    // The guide popup brings a follower: the regular store popup goes to the front, so it comes
    // next, before the rest of the queue. The member is cleared so that this happens once.
    if (node == m_guidePopup) {
        m_guidePopup = nullptr;
        storePopupFront(g_Account.getRegularStorePopup());
    }
    // The queue hands the node over with a reference this method must drop. The scene takes its
    // own in addChild, so the release has to come after it; without a running scene the node is
    // simply let go.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(node, kPopupZ);
    node->release();
}

void cGameUILayer::onPopupOpen(eng::Ref* object) {
    if (object) m_openPopups.insert(object);
}

void cGameUILayer::onPopupClose(eng::Ref* object) {
    // Only popups that announced themselves count, and only the last one to close moves things on.
    // With A and B open, closing A does nothing; closing B empties the set and goes on to the next
    // step.
    if (!object || m_openPopups.erase(object) == 0 || !m_openPopups.empty()) return;
    // The queue runs from the result on (openResult starts it): a box closed before that, the
    // retry of a lost round end, must not put a queued popup over the result its reply opens.
    if (!m_resultOpened) return;
    // With nothing left to show, the last close leads to the lobby; otherwise the next popup
    // follows after a short delay.
    if (m_popupQueue.empty())
        scheduleOnce(schedule_selector(cGameUILayer::onNestScene), kPopupStepDelay);
    else
        scheduleOnce(schedule_selector(cGameUILayer::showNextPopup), kPopupStepDelay);
}

void cGameUILayer::showNextPopup(float) {
    showStorePopup();
    // A queued popup that did not open (a popup of another kind) must not stall the queue.
    if (m_openPopups.empty() && m_resultOpened) {
        if (m_popupQueue.empty()) scheduleOnce(schedule_selector(cGameUILayer::onNestScene), kPopupStepDelay);
        else scheduleOnce(schedule_selector(cGameUILayer::showNextPopup), kPopupStepDelay);
    }
}

void cGameUILayer::onNestScene(float) { setNextScene(false); }

void cGameUILayer::openResult(eng::Node*) {
    playResultBgm();
    // Set before the first popup is shown, because onPopupClose ignores closes until then. It also
    // keeps buildResultAhead from preparing another screen.
    m_resultOpened = true;
    showStorePopup();
    // If no popup announced itself, no close will follow to drive the queue, so the next step is
    // scheduled from here.
    if (m_openPopups.empty()) {
        if (m_popupQueue.empty()) scheduleOnce(schedule_selector(cGameUILayer::onNestScene), kPopupStepDelay);
        else scheduleOnce(schedule_selector(cGameUILayer::showNextPopup), kPopupStepDelay);
    }
}

void cGameUILayer::clearPopupQueue() { m_popupQueue.clear(); }

// --- back to the lobby ---

void cGameUILayer::setNextScene(bool itemSelect) {
    // The first call wins: later ones, such as a hint closing while the queue runs out, change
    // nothing. The flag also stops any further round end or request.
    if (m_leaving) return;
    m_leaving = true;
    m_playing = false;
    setEnablePause(false);
    cAsynLoad::sharedAsynLoad()->showLoadingImage();
    // The change of scene waits a moment, so that the loading picture is up before the lobby is
    // built.
    scheduleOnce(itemSelect ? schedule_selector(cGameUILayer::goItemSelect) : schedule_selector(cGameUILayer::goMainmenu),
                 kPopupStepDelay);
}

// The two exits differ only in the argument given to the lobby scene: 0 here, 2 for item
// selection. If the scene cannot be created, the current one stays.
void cGameUILayer::goMainmenu(float) {
    if (cMainmenuScene* lobby = cMainmenuScene::create(0)) eng::Director::getInstance()->replaceScene(lobby);
}

void cGameUILayer::goItemSelect(float) {
    if (cMainmenuScene* lobby = cMainmenuScene::create(2)) eng::Director::getInstance()->replaceScene(lobby);
}

// --- the hidden bonus game ---

void cGameUILayer::BonusGameOver(unsigned coinCount, unsigned rubyCount) {
    // The same guard as in gameOver, so repeated calls from the bonus game end it once. The counts
    // are kept in members because they are sent only after the end picture.
    if (m_ending || m_leaving) return;
    m_ending = true;
    m_bonusCoin = coinCount;
    m_bonusRuby = rubyCount;
    runEndSequence(callfuncN_selector(cGameUILayer::BonusGameOverResult));
}

void cGameUILayer::BonusGameOverResult(eng::Node*) {
    // Input was turned off by runEndSequence and must be back before the request, as a failure
    // opens a box the player has to answer.
    setTouches(true);
    if (m_blackFade) m_blackFade->setVisible(false);
    cRequest request("hiddengameover");
    request.put("cointype", bonusPrizeName(g_Account.GetBonuseGameType()));
    request.put("count", static_cast<int>(m_bonusCoin));
    request.put("ruby", static_cast<int>(m_bonusRuby));
    request.send(this, callfuncND_selector(cGameUILayer::BonusGameOverResultN), true, this);
}

void cGameUILayer::BonusGameOverResultN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A refused report (no round offered, or not the one offered) pays nothing: the roulette
    // gets no coin and the hint leads back to the lobby.
    if (result != 0 && !cResponse::isLost(result))
        eng::log("[W] cGameUILayer - \"hiddengameover\" refused (%d): %u coins not paid", result, m_bonusCoin);
    if (gameOverFailed(result, response.getError(), callfunc_selector(cGameUILayer::resendBonusGameOver))) return;
    const Json::Value& reply = response.getValue();
    g_Account.takeCoin(reply, false);
    // What the server paid, not what the client counted; every bonus game's count is
    // multiplied, the second of a run too.
    g_rouletteGacha.ArmBonusMultiplier();
    // The client's own count is used only when the reply has none. The value is capped before the
    // cast, or a count such as 3000000000 would turn negative; it becomes 2147483647 instead.
    g_rouletteGacha.SetCurBonusCoin(static_cast<int>(std::min<uint32_t>(U(reply, "count", m_bonusCoin), INT32_MAX)));
    g_Account.addMessage(27, "");
    BonusGameOverClose();
}

// A bonus game has no result screen and no popup queue, so it goes to the lobby directly after the
// delay.
void cGameUILayer::BonusGameOverClose() { scheduleOnce(schedule_selector(cGameUILayer::goMainmenu), kPopupStepDelay); }
