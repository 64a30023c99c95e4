/*
 * Shows how a friend challenge ended, with both players' names, scores, coins and pictures, filled
 * either from the reply of a round or from a message. The scene file has two sets of slots: the
 * winner goes into the f slots and the other player into the m slots, so each step that touches a
 * side first asks who won. A button press starts the exit timeline, whose end closes the popup
 * and, if asked for, sets up the rematch. The two scores and the bonus are static, so reading a
 * new popup resets them for one still open.
 */
#include "Classes/GameUI/cGameTogetherRank.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstring>

using namespace acctjson;

namespace {
const char* const kSource = "Classes/GameUI/cGameTogetherRank";
constexpr int kMainMusic = 0;

// A draw leaves by its own timeline, so both names count as the end of the exit.
bool isExit(const char* name) { return name && (std::strcmp(name, "exit") == 0 || std::strcmp(name, "exit_draw") == 0); }
} // namespace

int cGameTogetherRank::score = 0;
int cGameTogetherRank::score_friend = 0;
int cGameTogetherRank::score_bonus = 0;

cGameTogetherRankLoader* cGameTogetherRankLoader::loader() {
    auto* l = new cGameTogetherRankLoader();
    l->autorelease();
    return l;
}

cGameTogetherRank* cGameTogetherRank::create() {
    auto* p = new cGameTogetherRank();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The zeroing matters most for the bonus: setResult writes it just when the reply lists a "winner"
// entry, so a bonus left from an earlier popup would otherwise be offered again. It happens even
// if the layout then cannot be read.
cGameTogetherRank* cGameTogetherRank::readPopup(eng::Node* owner) {
    score = 0;
    score_friend = 0;
    score_bonus = 0;
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both for an unreadable file and for a root node of another type.
    auto* popup = dynamic_cast<cGameTogetherRank*>(
        readLayout(kLayout, owner, "cGameTogetherRank", cGameTogetherRankLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cGameTogetherRank - %s gives no popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

cGameTogetherRank* cGameTogetherRank::show(eng::Node* owner, const Json::Value& reply, const std::string& name) {
    cGameTogetherRank* popup = readPopup(owner);
    if (popup) popup->setResult(reply, name);
    return popup;
}

cGameTogetherRank* cGameTogetherRank::show(eng::Node* owner, const sMessage& message) {
    cGameTogetherRank* popup = readPopup(owner);
    if (popup) popup->setResultByMessage(message);
    return popup;
}

// Gives back the members bound in onAssignCCBMemberVariable; a slot added there needs its release
// here as well.
cGameTogetherRank::~cGameTogetherRank() {
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mRematch);
    eng::safeRelease(mNick);
    eng::safeRelease(mScore);
    eng::safeRelease(mCoin);
    eng::safeRelease(mCoinUnder);
    eng::safeRelease(fNick);
    eng::safeRelease(fScore);
    eng::safeRelease(fCoin);
    eng::safeRelease(fCoinUnder);
    eng::safeRelease(fProfile);
    eng::safeRelease(mProfile);
}

void cGameTogetherRank::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::LabelBMFont* cGameTogetherRank::getCoin(bool fSide, bool under) const {
    if (fSide) return under ? fCoinUnder : fCoin;
    return under ? mCoinUnder : mCoin;
}

// --- filling ---

void cGameTogetherRank::setResult(const Json::Value& reply, const std::string& name) {
    score = static_cast<int>(U(reply, "game_score"));
    score_friend = static_cast<int>(U(reply, "friendscore"));
    // The rival by the friend id of the challenge this round answered: nicknames may repeat.
    m_rival = rivalInfo();
    // Without a record, or with a friend no longer in the friend list, m_rival stays empty and the
    // rival's picture remains as the scene file has it. The name does not depend on this, as the
    // caller passes it in.
    const sChallenger* record = g_Challenge.getLastChallengeInfo(cMainmenuLayer::getGameType());
    if (const sAppFriend* f = record && !record->friendId.empty() ? g_Kakao.getAppFriend(record->friendId) : nullptr)
        m_rival = {f->profileImageUrl, f->imageFile};
    // If several entries are named "winner", the last one counts; amounts are not summed.
    if (const Json::Value* bonus = array(reply, "bonus"))
        for (const Json::Value& e : *bonus)
            if (S(e, "name") == "winner") score_bonus = static_cast<int>(U(e, "addcoin"));
    const sSide me{g_Kakao.getLocalUser().nickname, U(reply, "game_score"), U(reply, "game_coin")};
    const sSide rival{name, U(reply, "friendscore"), U(reply, "friendcoin")};
    fill(me, rival, false);
    // Has to follow fill(), which sets the m_result that decides whose sprite is whose.
    SetDownloadImg();
}

void cGameTogetherRank::setResultByMessage(const sMessage& message) {
    m_rival = rivalInfo();
    if (const sAppFriend* f = message.fusn.empty() ? nullptr : g_Kakao.getAppFriend(message.fusn))
        m_rival = {f->profileImageUrl, f->imageFile};
    score = static_cast<int>(message.myScore);
    score_friend = static_cast<int>(message.friendScore);
    m_message = message;
    m_fromMessage = true;
    const sSide me{g_Kakao.getLocalUser().nickname, message.myScore, message.myCoin};
    const sSide rival{message.nickname, message.friendScore, message.friendCoin};
    // The names are shortened when the player won. The comparison reads the two statics, so they
    // must be assigned before this call.
    fill(me, rival, score > score_friend);
    score_bonus = static_cast<int>(message.bonusCoin);
    SetDownloadImg();
    // Remembered so that finishExit restarts the music just for a popup that stopped it; one
    // filled from a round's reply leaves the music alone.
    m_musicStopped = true;
    g_SoundLobby.stopbg();
}

// Settles the result from the static scores and hands out the sides. With 1200 against 900 the
// player takes the f slots and the rival the m slots; with 900 against 1200 it is the other way
// round. A draw at 900 each is not a win, so the player takes the m slots as after a loss, but the
// "draw" timeline runs.
void cGameTogetherRank::fill(const sSide& me, const sSide& rival, bool shortenNames) {
    m_result = score > score_friend ? kWon : (score == score_friend ? kDraw : kLost);
    const bool won = m_result == kWon;
    setSide(won, me, shortenNames);
    setSide(!won, rival, shortenNames);
    runSequence(m_animationManager, m_result == kDraw ? "draw" : "Default Timeline");
}

void cGameTogetherRank::setSide(bool fSide, const sSide& side, bool shortenName) {
    if (eng::LabelTTF* nick = fSide ? fNick : mNick) {
        if (shortenName) {
            // The width is that of the text the label holds so far, so it must be measured before
            // the new name is set. The margin is taken off it, and a label narrower than the
            // margin gets 0 instead of a negative width.
            const eng::Size size = nick->getContentSize();
            nick->setDimensions(eng::Size(std::max(0.0f, size.width - kEllipsisMargin), 0));
            nick->setString(side.nick, eng::kLineBreakModeEllipsis);
        } else {
            nick->setString(side.nick);
        }
    }
    if (eng::LabelBMFont* s = fSide ? fScore : mScore) s->setString(cStringUtil::getStringFromUInt(side.score));
    const std::string coin = cStringUtil::getStringFromUInt(side.coin);
    // The amount is written to both coin labels of the side so that they agree; a label missing
    // from the scene file is skipped.
    for (eng::LabelBMFont* c : {getCoin(fSide, false), getCoin(fSide, true)})
        if (c) c->setString(coin);
}

// --- pictures ---

void cGameTogetherRank::SetDownloadImg() {
    const sLocalUser& me = g_Kakao.getLocalUser();
    const bool won = m_result == kWon;
    const struct {
        std::string url, file;
        eng::Sprite* sprite;
    } pictures[] = {{me.profileImageUrl, me.imageFile, won ? fProfile : mProfile},
                    {m_rival.profileUrl, m_rival.pictureFile, won ? mProfile : fProfile}};
    for (const auto& p : pictures) {
        if (p.file.empty() || p.url.empty()) continue;   // nothing to fetch or nowhere to keep it
        // A stored picture is shown at once; otherwise it is requested and onHttpRequestCompleted
        // places it later.
        if (eng::Texture2D* stored = cProfileImageStore::load(p.file)) {
            showPicture(p.sprite, stored);
            continue;
        }
        cProfileImageStore::request(p.url, p.file, this, httpresponse_selector(cGameTogetherRank::onHttpRequestCompleted));
    }
}

void cGameTogetherRank::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    if (file.empty()) return;
    const bool won = m_result == kWon;
    eng::Sprite* sprite = nullptr;
    // Two requests may be out together, so the reply is matched by its file name and not by the
    // order of arrival. A name that fits neither player is dropped before anything is stored.
    if (file == g_Kakao.getLocalUser().imageFile) sprite = won ? fProfile : mProfile;
    else if (file == m_rival.pictureFile) sprite = won ? mProfile : fProfile;
    if (!sprite) return;
    // The store drops a body that is not a picture; the sprite then stays as the file shows it.
    if (eng::Texture2D* texture = cProfileImageStore::storeReply(response)) showPicture(sprite, texture);
}

void cGameTogetherRank::showPicture(eng::Sprite* sprite, eng::Texture2D* texture) {
    if (!sprite || !texture) return;
    // Read before the texture is replaced, so that updateProfileScale gets the scale the sprite
    // had with its former picture.
    const float scale = sprite->getScale();
    sprite->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    // The rect covers the full new texture; the old one was meant for a picture that may have had
    // another size.
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    updateProfileScale(sprite, scale);
}

// --- on the scene ---

void cGameTogetherRank::onEnter() {
    cPopupLayer::onEnter();
    // A bonus has to be collected first: the rematch button stays off until onOk has shown the
    // coins.
    if (score_bonus != 0) setRematchEnabled(false);
    g_SoundLobby.playLobbyEffectSound(m_result == kWon ? kEffectWon : kEffectOther);
}

void cGameTogetherRank::onExit() {
    // Undoes the switch-off in startExit. Doing it here brings touches back however the popup
    // leaves the scene.
    setTouchDispatch(true);
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

void cGameTogetherRank::setRematchEnabled(bool on) {
    if (mRematch) mRematch->setEnabled(on);
}

// --- buttons ---

void cGameTogetherRank::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    // With a bonus, OK takes two presses. At a bonus of 500 the first press shows the 500 coins,
    // turns the rematch button on and sets the bonus to 0; the second one leaves. The bonus is
    // cleared even if the coin popup could not be made, so the player is not held here.
    if (score_bonus != 0) {
        if (cGiftCoinLayer* coins = cGiftCoinLayer::show(this, score_bonus, nullptr)) addChild(coins);
        setRematchEnabled(true);
        score_bonus = 0;
        return;
    }
    startExit();
}

void cGameTogetherRank::onRematch(eng::Ref*, unsigned int) {
    if (m_closing || m_cancelling || score_bonus != 0) return;
    // False means either that no rematch is possible or that a cancel request is under way; in the
    // second case onTogetherCancelN carries on from here.
    if (!togetherCancel()) return;
    m_rematch = true;
    startExit();
}

// Clears the old challenge out of the way of a new one. True lets the caller leave at once; false
// stops it, after a hint or with a request sent.
bool cGameTogetherRank::togetherCancel() {
    if (g_GameUILayer) return true;   // the round's own challenge was settled by its "gameover"
    const int game = static_cast<int>(m_message.value);
    // The range is tested on the unsigned value before the lookup, so a game number above kMaxGame
    // ends in the hint like a missing record.
    const sChallenger* record = m_message.value <= static_cast<uint32_t>(cChallenge::kMaxGame)
                                    ? g_Challenge.getChallengeInfo(game)
                                    : nullptr;
    if (!record) {
        cHintLayer::show(getCurrentMainLayer(), kNoRematchText, 1);
        return false;
    }
    // The state of the record decides under which key the friend's id is sent; in any other state
    // there is nothing to cancel and the rematch may go ahead.
    const char* key = record->state == cChallenge::kSent ? "fusn" : record->state == cChallenge::kReceived ? "cusn" : nullptr;
    if (!key) return true;
    cRequest request("cancelchallenge");
    request.put(key, record->friendId);
    request.put("game", game);
    // Set before sending, so that a reply handled inside send() could still clear it. Until then
    // onRematch ignores further presses.
    m_cancelling = true;
    request.send(this, callfuncND_selector(cGameTogetherRank::onTogetherCancelN), true, this);
    return false;
}

void cGameTogetherRank::onTogetherCancelN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Cleared before the result is looked at, so the player can try again after a failure.
    m_cancelling = false;
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // A popup already on its way out finishes as it began, without a rematch.
    if (m_closing) return;
    m_rematch = true;
    startExit();
}

// --- leaving ---

void cGameTogetherRank::startExit() {
    if (m_closing) return;
    // Must be set before the timeline starts, because completedAnimationSequenceNamed ignores the
    // end of an exit while this is false.
    m_closing = true;
    const char* exit = m_result == kDraw ? "exit_draw" : "exit";
    // Without the timeline the popup leaves at once, touches never switched off.
    if (!runSequence(m_animationManager, exit)) {
        finishExit();
        return;
    }
    // No button can be pressed while the exit plays; onExit turns touches on again.
    setTouchDispatch(false);
}

void cGameTogetherRank::completedAnimationSequenceNamed(const char* name) {
    if (isExit(name)) {
        if (m_closing) finishExit();
        return;
    }
    // The firework follows the opening timeline of a win; a draw runs another timeline and a loss
    // fails the score test.
    if (name && std::strcmp(name, "Default Timeline") == 0 && score > score_friend)
        if (eng::Node* firework = g_CCBIDataManager.load(kFirework, nullptr)) addChild(firework);
}

void cGameTogetherRank::finishExit() {
    // The members are still read after close(), so the reference is held until the last line.
    retain();   // closing drops the parent's reference
    close(this);
    if (m_rematch) {
        // After a round the opponent comes from the last challenge of the current game, and the
        // HUD is told to move on even if that record is gone. From a message, game and opponent
        // come from the message itself, and the game type is set before the main menu switches its
        // mode.
        if (!m_fromMessage && g_GameUILayer) {
            const int game = cMainmenuLayer::getGameType();
            if (sChallenger* last = g_Challenge.getLastChallengeInfo(game))
                g_Challenge.rematchChallenge(game, last->friendId, last->getName());
            g_GameUILayer->setNextScene(true);
        } else if (m_fromMessage) {
            const int game = static_cast<int>(m_message.value);
            g_Challenge.rematchChallenge(game, m_message.fusn, m_message.nickname);
            cMainmenuLayer::setGameType(game);
            if (m_inbox) cPopupLayer::close(m_inbox);
            m_inbox = nullptr;
            if (g_MainmenuLayer) g_MainmenuLayer->setModeByChallengeMessage();
        }
    }
    if (m_musicStopped) g_SoundLobby.playbg(kMainMusic);
    release();
}

// --- binding ---

eng::SEL_CCControlHandler cGameTogetherRank::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // Each macro returns the handler when the name matches, so nullptr is reached for unknown
    // names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cGameTogetherRank::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRematch", cGameTogetherRank::onRematch);
    return nullptr;
}

// Binds the scene file's nodes to the slots by exact name; false reports a name this popup does
// not use.
bool cGameTogetherRank::onAssignCCBMemberVariable(eng::Ref*, const char* name, eng::Node* node) {
    if (std::strcmp(name, "mRematch") == 0) return bindMember(mRematch, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mNick") == 0) return bindMember(mNick, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mScore") == 0) return bindMember(mScore, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mCoin") == 0) return bindMember(mCoin, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mCoinUnder") == 0) return bindMember(mCoinUnder, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "fNick") == 0) return bindMember(fNick, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "fScore") == 0) return bindMember(fScore, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "fCoin") == 0) return bindMember(fCoin, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "fCoinUnder") == 0) return bindMember(fCoinUnder, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "fProfile") == 0) return bindMember(fProfile, node, kSource, __FUNCTION__, __LINE__);
    if (std::strcmp(name, "mProfile") == 0) return bindMember(mProfile, node, kSource, __FUNCTION__, __LINE__);
    return false;
}
