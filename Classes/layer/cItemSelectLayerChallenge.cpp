// The item screen's friend challenge: the panel with the friend's name and picture for the chosen
// game, the challenge button's popups (answer a received challenge, take or drop a rematch),
// "cancelchallenge" for a refusal and "challengestatus" for a fresh look at the states.
#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cChallengeLayer.h"
#include "Classes/popup/cChallengeingLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

// Zero means no scale has been taken yet. The first setProfileImage call with a sprite stores that
// sprite's scale, and every later call, also from another screen object, reuses it.
float cItemSelectLayer::s_profileScale = 0.0f;

namespace {
const int kEffectStart = 2;
const float kNameWidth = 220.0f;
const float kNameFontSize = 20.0f;

// Takes null so that the refresh can run over nodes the layout did not bind.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Cuts a long name to 220 wide, measured at font size 20, before it goes into a popup's sentence;
// the game's name is put in uncut.
std::string fitted(const std::string& name) { return getStringWithEllipsisJni(name, kNameWidth, kNameFontSize); }

// Looked up anew in each step rather than kept, because the challenge can change or be cleared
// between a popup and its answer. The result may be null, so each caller has to test it.
sChallenger* currentChallenge() { return g_Challenge.getChallengeInfo(cMainmenuLayer::getGameType()); }
} // namespace

void cItemSelectLayer::onTogether(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    fillCheckedItems();
    g_SoundLobby.playLobbyEffectSound(kEffectStart);
    // Every way on from here (the friend list's challenge, an accepted challenge, a rematch)
    // sends "startgame".
    if (refuseUnstartableGame()) return;
    const sChallenger* c = currentChallenge();
    eng::Node* main = menuParent();
    // No record counts as kNone and lands in the default branch, so a game without a challenge
    // opens the friend list.
    switch (c ? c->state : cChallenge::kNone) {
    case cChallenge::kSent:
        // Without a main menu node, or when the panel does not load, the tap ends here with
        // nothing added.
        if (cChallengeingLayer* panel = main ? cChallengeingLayer::load(main, this) : nullptr) main->addChild(panel);
        break;
    case cChallenge::kReceived: onTogetherByRecvPopup(); break;
    case cChallenge::kRematch: onTogetherByRematchPopup(); break;
    default:
        if (cChallengeLayer* list = main ? cChallengeLayer::load(main) : nullptr) {
            list->insertChild();
            main->addChild(list);
        }
        break;
    }
}

void cItemSelectLayer::onTogetherByRecvPopup() {
    sChallenger* c = currentChallenge();
    if (!c) return;
    const std::string game = cMainmenuLayer::getGameName(cMainmenuLayer::getGameType());
    const std::string message = VUMPString::Format(102, fitted(c->getName()).c_str(), game.c_str());
    cPopupOkCancel::show(menuParent(), this,
                         callfunc_selector(cItemSelectLayer::onTogetherByRecv), this,
                         callfunc_selector(cItemSelectLayer::onTogetherByRecvRefuse), message);
}

// Accepting joins the start chain at the free and sale window instead of going through
// onGameStart. The start type (1 here, 2 for a rematch) and the challenge flag are set before that
// call, since the call carries on towards the round.
void cItemSelectLayer::onTogetherByRecv() {
    mTogetherStartType = 1;
    g_Challenge.setChallengeGame(true);
    freeServiceTimeCheck();
}

// Only asks the server; the local challenge stays until onTogetherByRecvRefuseN has a successful
// reply, so a failed request leaves it there to be answered again.
void cItemSelectLayer::onTogetherByRecvRefuse() {
    const sChallenger* c = currentChallenge();
    if (!c) return;
    cRequest request("cancelchallenge");
    request.put("cusn", c->friendId);
    request.put("game", cMainmenuLayer::getGameType());
    request.send(this, callfuncND_selector(cItemSelectLayer::onTogetherByRecvRefuseN), true,
                 menuParent());
}

void cItemSelectLayer::onTogetherByRecvRefuseN(eng::Node*, void* data) {
    cResponse response(data);
    if (!succeeded(response)) return;
    g_Challenge.clearChallenge(cMainmenuLayer::getGameType());
    onRefreshChallenge(this);
}

void cItemSelectLayer::onTogetherByRematchPopup() {
    sChallenger* c = currentChallenge();
    if (!c) return;
    // The name stored with the challenge and text 179 are the fallback for someone who is not in
    // the app friend list.
    std::string name = c->getName();
    int textId = 179;
    if (const sAppFriend* f = g_Kakao.getAppFriend(c->friendId)) {
        // A listed friend's own record wins. For example, an empty nickname with messages blocked
        // gives the userId and text 178; a set nickname without the block gives the nickname and
        // text 179.
        name = f->nickname.empty() ? f->userId : f->nickname;
        textId = f->messageBlocked ? 178 : 179;
    }
    const std::string game = cMainmenuLayer::getGameName(cMainmenuLayer::getGameType());
    const std::string message = VUMPString::Format(textId, fitted(name).c_str(), game.c_str());
    cPopupOkCancel::show(menuParent(), this,
                         callfunc_selector(cItemSelectLayer::onTogetherByRematch), this,
                         callfunc_selector(cItemSelectLayer::onTogetherByRematchRefuese), message);
}

void cItemSelectLayer::onTogetherByRematch() {
    mTogetherStartType = 2;
    g_Challenge.setChallengeGame(true);
    freeServiceTimeCheck();
}

void cItemSelectLayer::onTogetherByRematchRefuese() {
    // A rematch lives on the device only: dropping it asks nobody.
    g_Challenge.clearChallenge(cMainmenuLayer::getGameType());
    onRefreshChallenge(this);
}

void cItemSelectLayer::onRefreshChallenge(eng::Ref*) {
    // All three marks are hidden first, so whatever an earlier state showed is gone and each path
    // below turns on just the one it needs.
    show(mChallengeWith, false);
    show(mChallengeIng, false);
    show(mChallengeResult, false);
    sChallenger* c = currentChallenge();
    const int state = c ? c->state : cChallenge::kNone;
    // kNone has to stay outside this range: this early return is what keeps a null c from being
    // dereferenced further down.
    if (state < cChallenge::kSent || state > cChallenge::kRematch) {
        show(mVSIcon, false);
        show(mChallengeInfo, false);
        // With no challenge running the "with" mark still shows, provided the layout has the info
        // node.
        if (mChallengeInfo) show(mChallengeWith, true);
        return;
    }
    show(mChallengeInfo, true);
    show(mVSIcon, true);
    if (mChallengeNick) mChallengeNick->setString(c->getName(), eng::kLineBreakModeEllipsis);
    // A received challenge and a rematch share the "with" mark; only a sent one shows the "ing"
    // mark. mChallengeResult stays hidden in every state.
    show(state == cChallenge::kSent ? mChallengeIng : mChallengeWith, true);
    if (const sAppFriend* f = g_Kakao.getAppFriend(c->friendId))
        setProfileImage(c->friendId, f->imageFile, f->profileImageUrl, mProfile);
}

// Both pointers must be non-null; the two callers test them first. The rect is reset to the whole
// texture because the sprite may still carry the rect of the placeholder or of a picture of
// another size.
void cItemSelectLayer::showProfileTexture(eng::Sprite* sprite, eng::Texture2D* texture) {
    sprite->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    updateProfileScale(sprite, s_profileScale);
}

// A picture already in the store is shown at once. Otherwise the sprite gets the placeholder and a
// download starts, whose reply swaps the picture in through onHttpRequestCompleted.
void cItemSelectLayer::setProfileImage(const std::string& friendId, const std::string& pictureFile,
                                       const std::string& pictureUrl, eng::Sprite* sprite) {
    if (!sprite) return;
    // Must come before any picture is shown, as updateProfileScale works on this same sprite
    // afterwards.
    if (s_profileScale == 0.0f) s_profileScale = sprite->getScale();
    // The store refuses names that could leave the storage root (ids come from other devices).
    if (eng::Texture2D* texture = cProfileImageStore::load(pictureFile)) {
        showProfileTexture(sprite, texture);
        return;
    }
    if (eng::SpriteFrame* none = eng::SpriteFrameCache::getInstance()->spriteFrameByName("none.png"))
        sprite->setDisplayFrame(none);
    downloadImage(friendId, pictureFile, pictureUrl);
    updateProfileScale(sprite, s_profileScale);
}

void cItemSelectLayer::downloadImage(const std::string& friendId, const std::string& pictureFile,
                                     const std::string& pictureUrl) {
    // The download is meant to end up as a file, so a refused name stops it before any request
    // goes out; the placeholder then stays.
    if (pictureUrl.empty() || !cProfileImageStore::isSafeFileName(pictureFile)) return;
    auto* request = new eng::HttpRequest();
    request->setUrl(pictureUrl);
    request->setRequestType(eng::HttpRequest::Type::GET);
    // The tag is all the reply has to find the friend by; the file name is read again from the
    // friend's record at that time.
    request->setTag(friendId);
    request->setResponseCallback(this, httpresponse_selector(cItemSelectLayer::onHttpRequestCompleted));
    eng::HttpClient::getInstance()->send(request);
    // Drops the reference held since new; the client keeps its own while the request is under way.
    request->release();
}

void cItemSelectLayer::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return;
    const sFriend* f = g_Kakao.getFriend(response->getHttpRequest()->getTag());
    // The friend may be gone from the list by the time the reply arrives, and then the picture is
    // dropped.
    if (!f) return;
    // store() writes the body whole, loads it, and removes a file that is not a picture.
    eng::Texture2D* texture = response->isSucceed()
                                  ? cProfileImageStore::store(f->imageFile, *response->getResponseData())
                                  : nullptr;
    // After a failed download or an unreadable picture the texture is null and the placeholder
    // remains.
    if (texture && mProfile) showProfileTexture(mProfile, texture);
}

// Names no game: the reply's whole value goes to g_Challenge, and the panel then picks out the
// chosen game's entry.
void cItemSelectLayer::requestChallengeInfo() {
    cRequest request("challengestatus");
    request.send(this, callfuncND_selector(cItemSelectLayer::onChallengeInfoN), true,
                 menuParent());
}

void cItemSelectLayer::onChallengeInfoN(eng::Node*, void* data) {
    cResponse response(data);
    if (!succeeded(response)) return;
    // Has to precede the refresh, which reads the state back from g_Challenge.
    g_Challenge.updateChallengeStatus(response.getValue());
    onRefreshChallenge(this);
}
