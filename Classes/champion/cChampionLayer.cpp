/*
 * Shows the running tournament and leads on to its game, its detail page and the hall of fame.
 * show picks one of two scene files, so the set of labels can differ and onEnter tests each member
 * before filling it. The ok and today's-game buttons both end in leave, which blocks touches and
 * plays the exit timeline; completedAnimationSequenceNamed then closes the popup and, if the game
 * was chosen, moves the lobby to item selection. The hall of fame goes through a server request
 * whose reply arrives in onHallofFameN.
 */
#include "Classes/champion/cChampionLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChampionHallofFameLayer.h"
#include "Classes/popup/cEulaLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/champion/cChampionLayer";
const int kMemberLine = 230;
const int kTextTopPercent = 329;
const int kTextCoinsWon = 331;
const int kTextNotRanked = 333;
const int kTextNoCoinYet = 335;
const int kTextGameLocked = 336;
const int kTextPeriod = 355;
const int kTextNoCoin = 371;
const int kModeItemSelect = 2;
} // namespace

cChampionLayer* cChampionLayer::create() {
    auto* p = new cChampionLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChampionLayerBuilderLoader* cChampionLayerBuilderLoader::loader() {
    auto* l = new cChampionLayerBuilderLoader();
    l->autorelease();
    return l;
}

bool cChampionLayer::init() { return cPopupLayer::init(); }

cChampionLayer* cChampionLayer::show(eng::Node* owner) {
    // A score of 0 counts as not registered here and selects the scene file without the registered
    // block.
    const char* layout = g_Account.getChampionGameScore() != 0 ? kLayoutRegistered : kLayoutNotRegistered;
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cChampionLayer*>(
        readLayout(layout, owner, "cChampionLayer", cChampionLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cChampionLayer - %s does not give the popup", layout);
        return nullptr;
    }
    // Done only after the cast has succeeded, because the manager is kept in the popup's own
    // field. The destructor and onExit drop it again.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

cChampionLayer::~cChampionLayer() {
    dropAnimationManager(m_animationManager, this);
    // Holds the nodes bound in onAssignCCBMemberVariable. Unbound ones are still null, which is
    // normal for the smaller scene file.
    eng::Node* members[] = {mGameName, mHour, mMin, mGameProfile, mMedal, mDate, mScore, mPercent, mNoCoin};
    for (eng::Node* node : members) eng::safeRelease(node);
}

// The percentage goes into the text as a string, not a number, so text 329 must expect a string.
// Sixteen characters hold any 32-bit value with its sign.
std::string cChampionLayer::percentText(bool entered, int percentage) {
    if (!entered) return VUMPString::Get(kTextNotRanked);
    char number[16];
    std::snprintf(number, sizeof number, "%d", percentage);
    return VUMPString::Format(kTextTopPercent, std::string(number));
}

// The order of the tests matters: without an entry the coins are ignored. Not entered with 50
// coins gives text 335, entered with 0 gives 371, entered with 50 gives 331 with the number filled
// in.
std::string cChampionLayer::coinText(bool entered, int coins) {
    if (!entered) return VUMPString::Get(kTextNoCoinYet);
    if (coins == 0) return VUMPString::Get(kTextNoCoin);
    return VUMPString::Format(kTextCoinsWon, cStringUtil::getStringFromUInt(static_cast<unsigned>(coins)));
}

// Both times are in seconds, and an end that has passed counts as 0. Whole days drop out of the
// hours: 100000 seconds left become 13600 after the day is taken off, so 3 hours, and the 2800
// seconds beyond the full hours give 46 minutes. Leftover seconds are cut, so 59 seconds show as
// 00:00.
void cChampionLayer::timeLeft(long long endTime, long long now, int& hours, int& minutes) {
    const long long left = endTime > now ? endTime - now : 0;
    hours = static_cast<int>((left % 86400) / 3600);
    minutes = static_cast<int>((left % 3600) / 60);
}

// Brackets count from 0, so bracket 0 is "lb_tmedal_1.png" and bracket 4 is "lb_tmedal_5.png".
// cChampionMedalGet::medalFrame uses the same pictures but counts from 1; the two arguments cannot
// be swapped.
const char* cChampionLayer::medalFrame(int bracket) {
    static const char* const kFrames[] = {"lb_tmedal_1.png", "lb_tmedal_2.png", "lb_tmedal_3.png",
                                          "lb_tmedal_4.png", "lb_tmedal_5.png"};
    if (bracket < 0 || bracket > 4) return nullptr;
    return kFrames[bracket];
}

void cChampionLayer::onEnter() {
    cPopupLayer::onEnter();
    const cAccount::sChampion& record = g_Account.getChampion();
    // The score label stands for the whole registered block: without it the standing and the coins
    // are not filled either.
    if (mScore) {
        mScore->setString(cStringUtil::getStringFromUInt(static_cast<unsigned>(record.score)));
        if (mPercent) mPercent->setString(percentText(record.entered, record.percentage));
        if (mNoCoin) mNoCoin->setString(coinText(record.entered, g_Account.getChampionCoin()));
    }
    int hours = 0;
    int minutes = 0;
    timeLeft(record.endOfDay, static_cast<long long>(eng::Clock::now()), hours, minutes);
    char text[16];
    // One buffer serves both labels, so the hours are handed over before the minutes overwrite it.
    // Two digits are padded with zero, as in 03 and 46.
    std::snprintf(text, sizeof text, "%02d", hours);
    if (mHour) mHour->setString(text);
    std::snprintf(text, sizeof text, "%02d", minutes);
    if (mMin) mMin->setString(text);
    const int gameType = g_Account.getChampionGameType();
    if (mGameName) mGameName->setString(cMainmenuLayer::getGameName(gameType));
    // The range test must stay ahead of the table access. A game type outside 1 to 40, or an icon
    // missing from the frame cache, leaves the picture of the scene file.
    if (mGameProfile && gameType >= 1 && gameType <= 40)
        if (eng::SpriteFrame* icon = eng::SpriteFrameCache::getInstance()->spriteFrameByName(g_gameIcons[gameType]))
            mGameProfile->setDisplayFrame(icon);
    if (mMedal) {
        const char* frame = record.entered ? medalFrame(record.getMedal()) : nullptr;
        eng::SpriteFrame* picture = frame ? eng::SpriteFrameCache::getInstance()->spriteFrameByName(frame) : nullptr;
        if (picture) mMedal->setDisplayFrame(picture);
        // Visibility follows the frame name, not the loaded picture. Without an entry or a medal
        // the sprite is hidden; with a medal whose picture is not in the cache it stays visible
        // with the scene file's image.
        mMedal->setVisible(frame != nullptr);
    }
    if (mDate)
        mDate->setString(cLocaleFormat::dateRange(kTextPeriod, record.startMonth, record.startDay, record.endMonth, record.endDay));
}

void cChampionLayer::onExit() {
    // Done without asking whether leave switched touches off, so a popup taken off the stage by
    // another way ends in the same state.
    setTouchDispatch(true);
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
}

// Nothing may be touched while the popup closes; touch delivery comes back when it leaves the
// stage. Without the closing timeline the popup ends at once, the way the timeline's end would.
void cChampionLayer::leave() {
    // Two buttons lead here, and only the first press may start the exit.
    if (m_closing) return;
    m_closing = true;
    // Off stage there is no leaving to switch it on again.
    if (isRunning()) setTouchDispatch(false);
    // Calling the end handler, instead of just closing, keeps the step to today's game on this
    // path too. The popup may be gone afterwards, so nothing may follow this line.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cChampionLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    leave();
}

void cChampionLayer::onTodayGame(eng::Ref*, unsigned int) {
    // Tested before anything else: otherwise a press during the exit started by ok would still set
    // m_playToday and send the player into the game. A locked game only brings up a message, and
    // this popup stays open.
    if (m_closing) return;
    if (g_GameType.isGameLock(g_Account.getChampionGameType())) {
        cPopupOk::show(this, VUMPString::Get(kTextGameLocked));
        return;
    }
    g_SoundLobby.playBtn();
    // Must be set before leave, which may run the whole closing within the call.
    m_playToday = true;
    leave();
}

void cChampionLayer::onDetail(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!g_MainmenuLayer) return;
    // The page is hung on the lobby, not on this popup, so it does not go away when the popup
    // closes. Without a lobby the button only clicks.
    if (cEulaLayer* web = cEulaLayer::loadWebNotice(g_MainmenuLayer, 1)) {
        web->setUrl(g_Config.getChampionUrl());
        g_MainmenuLayer->addChild(web);
    }
}

void cChampionLayer::onHallofFame(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    sendHalloffame();
}

void cChampionLayer::sendHalloffame() {
    cRequest request("halloffame");
    request.send(this, callfuncND_selector(cChampionLayer::onHallofFameN), true, this);
}

// Result 0 means success. A failure is reported over the lobby or, without one, over the current
// main layer, and this popup stays as it is.
void cChampionLayer::onHallofFameN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer ? g_MainmenuLayer : getCurrentMainLayer());
        return;
    }
    // Unlike the detail page, the hall of fame becomes a child of this popup and leaves the stage
    // with it, although the lobby is given as owner.
    if (cChampionHallofFameLayer* popup = cChampionHallofFameLayer::show(g_MainmenuLayer, response.getValue()))
        addChild(popup);
}

void cChampionLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0) return;
    // The choice and the game type are copied before close, because the popup's members may not be
    // read after it.
    const bool playToday = m_playToday;
    const int gameType = g_Account.getChampionGameType();
    close(this);
    if (playToday && g_MainmenuLayer) {
        // The game type is set first, so that it is already in place when the lobby switches to
        // item selection.
        cMainmenuLayer::setGameType(gameType);
        g_MainmenuLayer->setMode(kModeItemSelect);
    }
}

// The buttons of this popup are controls, so no menu item name is resolved.
eng::SEL_MenuHandler cChampionLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChampionLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChampionLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTodayGame", cChampionLayer::onTodayGame);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetail", cChampionLayer::onDetail);
    // The string is the name used in the scene file and differs in case from the method; renaming
    // the method must not change it.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHalloffame", cChampionLayer::onHallofFame);
    return nullptr;
}

bool cChampionLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Names meant for another target are refused, and the null test guards the string built next.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mGameName") return bindMember(mGameName, pNode, kSource, fn, kMemberLine);
    if (name == "mHour") return bindMember(mHour, pNode, kSource, fn, kMemberLine);
    if (name == "mMin") return bindMember(mMin, pNode, kSource, fn, kMemberLine);
    if (name == "mGameProfile") return bindMember(mGameProfile, pNode, kSource, fn, kMemberLine);
    if (name == "mMedal") return bindMember(mMedal, pNode, kSource, fn, kMemberLine);
    if (name == "mDate") return bindMember(mDate, pNode, kSource, fn, kMemberLine);
    if (name == "mScore") return bindMember(mScore, pNode, kSource, fn, kMemberLine);
    if (name == "mPercent") return bindMember(mPercent, pNode, kSource, fn, kMemberLine);
    if (name == "mNoCoin") return bindMember(mNoCoin, pNode, kSource, fn, kMemberLine);
    return false;
}
