/*
 * Builds the popup for an overtaken friend, fills both sides and runs the brag through several
 * asynchronous steps. show() reads the layout, checks that the members were bound and fills them;
 * pictures not yet stored arrive later through downloaded(). A brag goes from onMessageOk() to
 * onSend(), the server check, the platform message, the result in onMessage() and the server
 * record, each step started by the callback of the one before. The steps share m_friendId, which
 * is set while filling. OK, a refused brag and the closed reward notice all meet in onClose().
 */
#include "Classes/popup/cRankChangeLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBoastFlow.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstring>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
const char* const kSource = "Classes/popup/cRankChangeLayer";
// Handed to every member report, so all of them show this same line whichever member is concerned.
const int kMemberLine = 90;
const int kTopZ = 999;

// The scale the player's picture has in the layout, taken the first time a popup is filled.
float s_profileScale = 0.0f;

// Goes through the label interface, so bitmap and TrueType labels both work. A null node or one
// that is no label is skipped.
void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(node)) label->setString(text);
}

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }
} // namespace

cRankChangeLayer* cRankChangeLayer::create() {
    auto* p = new cRankChangeLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRankChangeLayerLoader* cRankChangeLayerLoader::loader() {
    auto* l = new cRankChangeLayerLoader();
    l->autorelease();
    return l;
}

bool cRankChangeLayer::init() { return cPopupLayer::init(); }

cRankChangeLayer* cRankChangeLayer::show(eng::Node* parent, int newRank, int oldRank, sAppFriend* passed,
                                         int friendRank) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cRankChangeLayer*>(
        readLayout(kLayout, parent, "cRankChangeLayer", cRankChangeLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRankChangeLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // Must follow the reading of the layout, since that is when the members are bound.
    popup->checkMembers();
    popup->setData(newRank, oldRank, passed, friendRank);
    return popup;
}

bool cRankChangeLayer::isWanted(int oldRank, int newRank) {
    // A smaller number is a better rank. Going from 5 to 3 looks up position 4, the one directly
    // behind the player; an unchanged or worse rank gives false without a lookup.
    return newRank < oldRank && g_Kakao.getRank(newRank + 1) != nullptr;
}

cRankChangeLayer* cRankChangeLayer::wanted(eng::Node* parent, int oldRank, int newRank) {
    if (!isWanted(oldRank, newRank)) return nullptr;
    // isWanted() has just found a friend at this position, so the pointer passed on is not null.
    return show(parent, newRank, oldRank, g_Kakao.getRank(newRank + 1), newRank + 1);
}

cRankChangeLayer::~cRankChangeLayer() {
    // The popup registers itself as a raw observer, so it must be taken off before its memory
    // goes, even when onExit did not run.
    g_Kakao.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mMeRank);
    eng::safeRelease(mMeProfileImage);
    eng::safeRelease(mMeNickName);
    eng::safeRelease(mMeScore);
    eng::safeRelease(mMeChangeRank);
    eng::safeRelease(mOtherRank);
    eng::safeRelease(mOtherProfileImage);
    eng::safeRelease(mOtherNickName);
    eng::safeRelease(mOtherScore);
    eng::safeRelease(mOtherChangeRank);
    eng::safeRelease(mBoast);
}

void cRankChangeLayer::checkMembers() const {
    // One report stands for however many members are missing, and it does not tell which.
    if (!mMeRank || !mMeProfileImage || !mMeNickName || !mMeScore || !mMeChangeRank || !mOtherRank ||
        !mOtherProfileImage || !mOtherNickName || !mOtherScore || !mOtherChangeRank || !mBoast)
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

// --- filling ---

void cRankChangeLayer::setData(int newRank, int oldRank, sAppFriend* passed, int friendRank) {
    // The ranks are kept even without a friend; the labels then stay as the layout made them.
    m_newRank = newRank;
    m_oldRank = oldRank;
    if (passed) setDataToUI(newRank, oldRank, passed, friendRank);
}

void cRankChangeLayer::setDataToUI(int newRank, int oldRank, sAppFriend* passed, int friendRank) {
    if (!passed) return;
    const sLocalUser& me = g_Kakao.getLocalUser();
    // Read before showPicture(), which rescales the sprite. Zero means not taken yet; the value is
    // static, so later popups reuse it.
    if (s_profileScale == 0.0f && mMeProfileImage) s_profileScale = mMeProfileImage->getScale();
    setText(mMeRank, std::to_string(newRank));
    if (mMeNickName) mMeNickName->setString(me.nickname, eng::kLineBreakModeEllipsis);
    setText(mMeScore, std::to_string(me.score));
    // Places gained: from rank 7 to rank 4 shows 3.
    setText(mMeChangeRank, std::to_string(oldRank - newRank));
    // Kept so that downloaded() can tell the player's picture from the friend's.
    m_myFile = me.imageFile;
    showPicture(mMeProfileImage, me.profileImageUrl, me.imageFile);

    // The id is kept instead of the pointer; the brag steps look the friend up again and cope with
    // one no longer listed.
    m_friendId = passed->userId;
    setText(mOtherRank, std::to_string(friendRank));
    if (mOtherNickName) mOtherNickName->setString(passed->nickname, eng::kLineBreakModeEllipsis);
    setText(mOtherScore, std::to_string(passed->score));
    showPicture(mOtherProfileImage, passed->profileImageUrl, passed->imageFile);
    // A friend who blocks messages cannot be bragged to, so the button starts disabled.
    if (mBoast) mBoast->setEnabled(!passed->isblockmessage());
}

void cRankChangeLayer::showPicture(eng::Sprite* sprite, const std::string& url, const std::string& file) {
    // Three cases: a stored file that loads is shown at once, a file not stored is requested, and
    // a stored file that fails to load is neither shown nor requested again. The scale is applied
    // in each case, so the layout's own picture also has the right size while a download runs.
    eng::Texture2D* texture = cProfileImageStore::has(file) ? cProfileImageStore::load(file) : nullptr;
    if (texture) cFriendTable::showTexture(sprite, texture);
    else if (!cProfileImageStore::has(file)) download(url, file);
    if (sprite) updateProfileScale(sprite, s_profileScale);
}

void cRankChangeLayer::download(const std::string& url, const std::string& file) {
    // Without an address there is nothing to request, and the sprite keeps the picture it has.
    if (url.empty()) return;
    cProfileImageStore::request(url, file, this, httpresponse_selector(cRankChangeLayer::downloaded));
}

void cRankChangeLayer::downloaded(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    // A reply without a file name is not stored. That case and a failed store both end below with
    // the current picture unchanged.
    eng::Texture2D* texture = file.empty() ? nullptr : cProfileImageStore::storeReply(response);
    if (!texture) return;
    // Both downloads share this callback, and replies may come in either order, so the file name
    // picks the sprite. A name other than the player's counts as the friend's.
    eng::Sprite* sprite = file == m_myFile ? mMeProfileImage : mOtherProfileImage;
    if (!sprite) return;
    cFriendTable::showTexture(sprite, texture);
    updateProfileScale(sprite, s_profileScale);
}

// --- entering and leaving ---

void cRankChangeLayer::onEnter() {
    cPopupLayer::onEnter();
    g_SoundLobby.playWinResultOpen();
    setCallbackActive(false);
    showRewardLine();
    // A layout without an opening adds its effect at once.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cRankChangeLayer::showRewardLine() {
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    eng::Node* mark = findDescendantByTag(kRewardMarkTag);
    eng::Node* mark2 = findDescendantByTag(kRewardMark2Tag);
    eng::LabelTTF* text = findDescendantLabel(kRewardTextTag);
    eng::LabelTTF* text2 = findDescendantLabel(kRewardText2Tag);
    // Hidden before the account check, so the early return for an unlinked account leaves both
    // marks off.
    if (mark) mark->setVisible(false);
    if (mark2) mark2->setVisible(false);
    if (!g_Account.isMapping()) return;
    const bool on = reward.boastSendOn;
    const std::string line = VUMPString::Format(668, reward.boastSendAmount);
    if (mark) mark->setVisible(on);
    if (mark2) mark2->setVisible(on);
    // Either label may be absent from the layout. The text is set even when the reward is off, but
    // then it stays hidden.
    for (eng::LabelTTF* label : {text, text2}) {
        if (!label) continue;
        label->setString(line);
        label->setVisible(on);
    }
}

void cRankChangeLayer::onExit() {
    cPopupLayer::onExit();
    // Platform results that arrive after this no longer reach the popup.
    g_Kakao.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
}

// Called by the animation manager, and directly by onEnter() and onClose() when the layout lacks
// the sequence, so both ways share the same code.
void cRankChangeLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        // The effect is optional: if its layout gives no node, the popup goes on without it.
        if (eng::Node* effect = g_CCBIDataManager.load(kEffectLayout, nullptr)) addChild(effect);
    } else if (std::strcmp(name, "exit") == 0) {
        close(this);
    }
}

// --- closing ---

void cRankChangeLayer::onOk(eng::Ref*, unsigned int) { onClose(); }

// Reached from OK, from the cancel choice of the brag question and from the closing of the reward
// notice. The flag lets only the first of them start the exit.
void cRankChangeLayer::onClose() {
    // Touches stay on while "exit" plays; a second OK meanwhile changes nothing.
    if (m_exiting) return;
    m_exiting = true;
    g_SoundLobby.playBtn();
    // A layout without the closing sequence closes at once.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

// --- bragging ---

void cRankChangeLayer::onBoast(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // With an unlinked account the button only makes its sound.
    if (g_Account.isMapping()) onMessageOk();
}

void cRankChangeLayer::onMessageOk() {
    // Looked up afresh by id; if the friend is no longer listed, no question appears.
    const sAppFriend* passed = g_Kakao.getAppFriend(m_friendId);
    if (!passed) return;
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    const eng::SEL_CallFunc ok = callfunc_selector(cRankChangeLayer::onSend);
    const eng::SEL_CallFunc cancel = callfunc_selector(cRankChangeLayer::onClose);
    // The question names the reward amount only while the reward is on. Both forms lead to
    // onSend() on OK and to onClose() on cancel, so refusing the brag also closes this popup.
    if (reward.boastSendOn) {
        cPopupOkCancel2::show_cancel(this, this, ok, this, cancel, VUMPString::Get(714),
                                     VUMPString::Format(669, passed->nickname, VUMPString::Get(670)),
                                     VUMPString::Format(671, reward.boastSendAmount), "");
    } else {
        cPopupOkCancel::show(this, this, ok, this, cancel, VUMPString::Format(159, passed->nickname));
    }
}

void cRankChangeLayer::onSend() { onSend_Line(); }

void cRankChangeLayer::onSend_Line() {
    // Attached before anything is sent, because the message result comes back through onMessage().
    // It stays attached until the popup leaves.
    g_Kakao.attachObserver(this);
    // Keeps a second tap from starting another brag while this one is under way.
    if (mBoast) mBoast->setEnabled(false);
    onSendBoastFriendState();
}

eng::Node* cRankChangeLayer::overlayParent() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return this;
}

void cRankChangeLayer::onSendBoastFriendState() {
    cRequest request("boast-check");
    request.put("fusn", m_friendId);
    // The reply continues in onSendBoastFriendStateN(); no message has gone out yet at this point.
    request.send(this, callfuncND_selector(cRankChangeLayer::onSendBoastFriendStateN), true, overlayParent());
}

void cRankChangeLayer::onSendBoastFriendStateN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result == 99 || result == 98) {
        // A dead session is the session node's business, not a toast's.
        cHintLayer::replyFailed(result, response.getError(), this);
        return;
    }
    // Any other nonzero result ends the brag with a toast, before a message is sent.
    if (result != 0) {
        cHintLayer::show(this, VUMPString::Get(41), 1);
        return;
    }
    const Json::Value& detail = response.getValue();
    // A missing detail, a missing field or one that is not a boolean counts as "not possible". The
    // brag still goes on, with the plain text instead of the reward text.
    const bool possible = detail.isObject() && jr::field(detail, "isPossible").isBool() && jr::boolOf(jr::field(detail, "isPossible"));
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    const sLocalUser& me = g_Kakao.getLocalUser();
    // The reward text is joined from three strings and names the amount; the plain one gives the
    // nickname and score.
    m_message = possible ? VUMPString::Format(672, me.nickname) + VUMPString::Format(673, reward.boastSendAmount) +
                               VUMPString::Get(674)
                         : VUMPString::Format(39, me.nickname, static_cast<int>(me.score));
    // The text is stored first so getSentMessage() can return it.
    cBoastFlow::sendMessage(this, this, m_friendId, m_message);
}

void cRankChangeLayer::onMessage(const sKakaoArg& arg) {
    // Type 0 is taken as sent. The toast needs the friend to be listed still, but the brag is
    // recorded either way.
    if (arg.type == 0) {
        if (const sAppFriend* passed = g_Kakao.getAppFriend(m_friendId))
            cHintLayer::show(this, VUMPString::Format(40, passed->getReduceNick()), 1);
        SendBoast();
        return;
    }
    // A message that failed is not recorded: the error is shown over the whole scene and
    // SendBoast() is not reached.
    if (eng::Scene* scene = runningScene()) cPopupOk::show(scene, cBoastFlow::errorText(arg), kTopZ);
}

void cRankChangeLayer::SendBoast() {
    cBoastFlow::sendBoast("fusn", m_friendId, this, callfuncND_selector(cRankChangeLayer::onSendBoastN),
                          overlayParent());
}

void cRankChangeLayer::onSendBoastN(eng::Node*, void* data) {
    Json::Value detail;
    // A false result ends the brag here, so the account is updated only from an accepted reply.
    if (cBoastFlow::boastReplied(data, this, detail)) onMessage_lineN(detail);
}

void cRankChangeLayer::onMessage_lineN(const Json::Value& detail) {
    // The account takes in the reply before "changecash" is posted, so that listeners reading it
    // see the new values.
    g_Account.onReciveByMessage(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    const std::string text = VUMPString::Format(183, g_Account.GetTimeLineReward().boastSendAmount);
    // Closing the notice calls onClose(), which starts this popup's exit. If no notice is made,
    // the popup stays until OK is pressed.
    cGiftCoinLayer* notice = cGiftCoinLayer::show(this, this, callfunc_selector(cRankChangeLayer::onClose), text);
    eng::Scene* scene = runningScene();
    // Added to the scene, not to this popup, with the same high order as the error popup.
    if (notice && scene) scene->addChild(notice, kTopZ);
}

void cRankChangeLayer::onTimeline(const sKakaoArg& arg) {
    // Only reports the outcome in a toast; the state of the brag is not touched.
    cHintLayer::show(this, arg.type == 0 ? std::string(VUMPString::Get(341)) : VUMPString::Format(342, arg.kakaoStatus), 1);
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cRankChangeLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRankChangeLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                          const char* pSelectorName) {
    // The macro returns the handler itself when target and name match; otherwise control falls
    // through to the next line and finally to nullptr.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRankChangeLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBoast", cRankChangeLayer::onBoast);
    return nullptr;
}

bool cRankChangeLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                 eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    // Names must match the layout's exactly. A member added here also needs a release in the
    // destructor and a test in checkMembers().
    if (name == "mMeRank") return bindMember(mMeRank, pNode, kSource, fn, kMemberLine);
    if (name == "mMeProfileImage") return bindMember(mMeProfileImage, pNode, kSource, fn, kMemberLine);
    if (name == "mMeNickName") return bindMember(mMeNickName, pNode, kSource, fn, kMemberLine);
    if (name == "mMeScore") return bindMember(mMeScore, pNode, kSource, fn, kMemberLine);
    if (name == "mMeChangeRank") return bindMember(mMeChangeRank, pNode, kSource, fn, kMemberLine);
    if (name == "mOtherRank") return bindMember(mOtherRank, pNode, kSource, fn, kMemberLine);
    if (name == "mOtherProfileImage") return bindMember(mOtherProfileImage, pNode, kSource, fn, kMemberLine);
    if (name == "mOtherNickName") return bindMember(mOtherNickName, pNode, kSource, fn, kMemberLine);
    if (name == "mOtherScore") return bindMember(mOtherScore, pNode, kSource, fn, kMemberLine);
    if (name == "mOtherChangeRank") return bindMember(mOtherChangeRank, pNode, kSource, fn, kMemberLine);
    if (name == "mBoast") return bindMember(mBoast, pNode, kSource, fn, kMemberLine);
    return false;
}
