/*
 * Shows the running challenge of the current game, with the player on one side and the challenged
 * friend on the other, and lets the player cancel it. load binds the layout, onEnter fills names,
 * scores and pictures, and missing pictures are requested from the store and put in when the reply
 * arrives. Cancelling goes from onCancel through a confirmation box to the "cancelchallenge"
 * request, whose reply clears the local entry and closes the panel. Both ways of closing play the
 * "exit" timeline first, and its end calls close.
 */
#include "Classes/popup/cChallengeingLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cChallengeingLayer";
const int kMemberLine = 60;
// Zero stands for not taken yet; the value is shared by every later panel.
float s_profileScale = 0.0f;   // the layout's picture scale, taken once per process

// Looked up afresh at each use instead of being kept, because the entry can be gone between
// opening the panel, confirming and sending. Callers have to handle null.
sChallenger* currentChallenge() { return g_Challenge.getChallengeInfo(cMainmenuLayer::getGameType()); }
} // namespace

cChallengeingLayer* cChallengeingLayer::create() {
    auto* p = new cChallengeingLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cChallengeingLayerLoader* cChallengeingLayerLoader::loader() {
    auto* l = new cChallengeingLayerLoader();
    l->autorelease();
    return l;
}

cChallengeingLayer* cChallengeingLayer::load(eng::Ref* parent, cItemSelectLayer* itemSelect) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* panel = dynamic_cast<cChallengeingLayer*>(
        readLayout(kLayout, parent, "cChallengeingLayer", cChallengeingLayerLoader::loader(), &manager));
    if (!panel) {
        eng::log("[W] cChallengeingLayer - %s does not give the panel", kLayout);
        return nullptr;
    }
    panel->checkMembers();
    // The item screen is kept as a plain pointer for the cancel reply, which checks it against the
    // lobby's current one before using it.
    panel->SetItemSelectLayer(itemSelect);
    keepAnimationManager(panel->m_animationManager, manager, panel);
    return panel;
}

cChallengeingLayer::~cChallengeingLayer() {
    // Needed for a panel that was loaded but never shown; otherwise onExit has already dropped the
    // manager.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mProfile1);
    eng::safeRelease(mProfile2);
    eng::safeRelease(mName1);
    eng::safeRelease(mName2);
    eng::safeRelease(mScore1);
    eng::safeRelease(mScore2);
}

bool cChallengeingLayer::init() { return cPopupLayer::init(); }

void cChallengeingLayer::checkMembers() const {
    // One missing node is enough to raise the message. The filling code still tests the nodes one
    // by one, so a layout with a gap does not lead to a null access there.
    if (!mProfile1 || !mProfile2 || !mName1 || !mName2 || !mScore1 || !mScore2)
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

// --- filling ---

void cChallengeingLayer::onEnter() {
    cPopupLayer::onEnter();
    fill();
}

void cChallengeingLayer::fill() {
    // Has to be read before setProfileImage runs, since that ends in updateProfileScale and the
    // sprite may no longer have the layout's own scale.
    if (s_profileScale == 0.0f && mProfile1) s_profileScale = mProfile1->getScale();
    // With no entry the panel still opens: the friend's name is empty, the player's score is 0 and
    // the friend's picture is the placeholder.
    sChallenger* entry = currentChallenge();
    const sLocalUser& me = g_Kakao.getLocalUser();
    if (mName1) mName1->setString(me.nickname, eng::kLineBreakModeEllipsis);
    if (mName2) mName2->setString(entry ? entry->getName() : std::string(), eng::kLineBreakModeEllipsis);
    if (mScore1) mScore1->setString(cStringUtil::getStringFromUInt(entry ? entry->myScore : 0u));
    // The friend's side shows a fixed 0, whatever the entry holds.
    if (mScore2) mScore2->setString("0");
    setProfileImage(me.imageFile, me.profileImageUrl, mProfile1);
    const sAppFriend* f = entry ? g_Kakao.getAppFriend(entry->friendId) : nullptr;
    // Remembered so that a download finishing later can be matched to the friend's sprite. It is
    // empty when the friend is not among the app friends.
    m_friendFile = f ? f->imageFile : std::string();
    if (f) {
        setProfileImage(f->imageFile, f->profileImageUrl, mProfile2);
    } else {
        cFriendTable::showFrame(mProfile2, "none.png");
    }
}

void cChallengeingLayer::setProfileImage(const std::string& pictureFile, const std::string& profileUrl,
                                         eng::Sprite* sprite) {
    // A stored picture is shown at once. Otherwise the placeholder stands in while the download
    // runs, and onHttpRequestCompleted replaces it. The scale is set last, so it applies to
    // whichever picture the sprite ended up with.
    if (!sprite) return;
    // The store removes a stored file that is no picture, so the next showing fetches it anew.
    if (eng::Texture2D* texture = cProfileImageStore::has(pictureFile) ? cProfileImageStore::load(pictureFile) : nullptr) {
        cFriendTable::showTexture(sprite, texture);
    } else {
        cFriendTable::showFrame(sprite, "none.png");
        downloadImage(pictureFile, profileUrl);
    }
    updateProfileScale(sprite, s_profileScale);
}

void cChallengeingLayer::downloadImage(const std::string& pictureFile, const std::string& profileUrl) {
    // The store sends nothing for an empty name or an address that is not http(s).
    cProfileImageStore::request(profileUrl, pictureFile, this,
                                httpresponse_selector(cChallengeingLayer::onHttpRequestCompleted));
}

void cChallengeingLayer::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    // A reply without a file name is not stored, and a null texture leaves the placeholder in
    // place.
    eng::Texture2D* texture = file.empty() ? nullptr : cProfileImageStore::storeReply(response);
    if (!texture) return;
    // Matched by the file the download was asked for: the player's own picture lands even when
    // the platform's friend list does not hold the player.
    eng::Sprite* sprite = nullptr;
    // The player's file is tested first. An empty m_friendFile cannot match, because a reply with
    // an empty file name has already returned above.
    if (file == g_Kakao.getLocalUser().imageFile) sprite = mProfile1;
    else if (file == m_friendFile) sprite = mProfile2;
    if (!sprite) return;
    cFriendTable::showTexture(sprite, texture);
    updateProfileScale(sprite, s_profileScale);
}

// --- closing and cancelling ---

void cChallengeingLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);   // off while "exit" played
    cPopupLayer::onExit();
}

void cChallengeingLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Closing is only started here; the panel leaves when completedAnimationSequenceNamed hears
    // that "exit" has ended. m_closing is shared with the cancel reply, which closes the same way.
    closeThroughExit(m_animationManager, m_closing);
}

void cChallengeingLayer::completedAnimationSequenceNamed(const char* name) {
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

void cChallengeingLayer::onCancel(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    sChallenger* entry = currentChallenge();
    // The lobby is the parent of the confirmation box, so without it, or without a challenge to
    // cancel, the button does nothing beyond its sound.
    if (!entry || !g_MainmenuLayer) return;
    const std::string name = getStringWithEllipsisJni(entry->getName(), 200, 20);
    // Confirming calls onTogetherCancelBySend; no callback is given for declining, so the
    // challenge then stays as it is.
    cPopupOkCancel::show(g_MainmenuLayer, this, callfunc_selector(cChallengeingLayer::onTogetherCancelBySend), nullptr,
                         nullptr, VUMPString::Format(100, name, name));
}

void cChallengeingLayer::onTogetherCancelBySend() {
    // The entry is fetched again because time has passed while the box was open; if the challenge
    // has ended meanwhile, nothing is sent.
    const sChallenger* entry = currentChallenge();
    if (!entry) return;
    cRequest request("cancelchallenge");
    request.put("fusn", entry->friendId);
    request.put("game", cMainmenuLayer::getGameType());
    request.send(this, callfuncND_selector(cChallengeingLayer::onTogetherCancelBySendN), true, g_MainmenuLayer);
}

void cChallengeingLayer::onTogetherCancelBySendN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Any result but 0 is a failure: the hint is shown, the challenge is kept and the panel stays
    // open, so the player can try again.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer);
        return;
    }
    // Cleared before the item screen is refreshed, so that the refresh finds the challenge already
    // gone.
    g_Challenge.clearChallenge(cMainmenuLayer::getGameType());
    // The item screen is refreshed only while it is still the lobby's (a reply may outlive it).
    if (m_itemSelect && g_MainmenuLayer && g_MainmenuLayer->getItemSelectLayer() == m_itemSelect)
        m_itemSelect->onRefreshChallenge(this);
    // Without a parent the panel has already been closed while the request was running, and there
    // is nothing left to play "exit" on.
    if (getParent()) closeThroughExit(m_animationManager, m_closing);
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cChallengeingLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChallengeingLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                           const char* pSelectorName) {
    // The macro returns the handler from this method when target and name match, so null is
    // reached just for names the panel does not know.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cChallengeingLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cChallengeingLayer::onCancel);
    return nullptr;
}

bool cChallengeingLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                   eng::Node* pNode) {
    // The layout also has an outer owner, the parent given to load; names meant for another target
    // are turned down here.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mProfile1") return bindMember(mProfile1, pNode, kSource, fn, kMemberLine);
    if (name == "mProfile2") return bindMember(mProfile2, pNode, kSource, fn, kMemberLine);
    if (name == "mName1") return bindMember(mName1, pNode, kSource, fn, kMemberLine);
    if (name == "mName2") return bindMember(mName2, pNode, kSource, fn, kMemberLine);
    if (name == "mScore1") return bindMember(mScore1, pNode, kSource, fn, kMemberLine);
    if (name == "mScore2") return bindMember(mScore2, pNode, kSource, fn, kMemberLine);
    return false;
}
