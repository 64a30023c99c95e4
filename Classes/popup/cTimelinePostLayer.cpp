/*
 * Carries a popup from the offer of a timeline post to its reward. OK asks for confirmation, the
 * post goes to the platform, and the platform's answer comes back through the observer; only a
 * successful one sends the "timeline" request, whose reply updates the account and shows the
 * reward. Texts, post contents, request keys and the reply callback come from helper methods such
 * as readOffer, makePost and replyMethod. The flag m_requested keeps a popup to one claim.
 */
#include "Classes/popup/cTimelinePostLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"

#include <cstring>

namespace {
const int kTextPosted = 341;
const int kTextPostFailed = 342;
} // namespace

std::string cTimelinePostLayer::imageAddress(const char* file) {
    // No separator is put before "timeline/", so the download address has to end with a slash.
    return g_Config.getDownloadUrl() + "timeline/" + file;
}

// The observer list must not keep a pointer to a destroyed popup, whichever way it was closed.
cTimelinePostLayer::~cTimelinePostLayer() { g_Kakao.dettachObserver(this); }

void cTimelinePostLayer::setLabelString(eng::Node* node, const std::string& text) {
    // The cast gives null for a missing node and for one that is no label, so callers may pass the
    // result of a search unchecked.
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(node)) label->setString(text);
}

void cTimelinePostLayer::sequenceEnded(const char* name) {
    if (!name) return;
    // The effect is added only after the opening sequence has ended; a layout that fails to load
    // just leaves it out.
    if (std::strcmp(name, "Default Timeline") == 0) {
        if (eng::Node* effect = g_CCBIDataManager.load(kEffectLayout, nullptr)) addChild(effect);
    } else if (std::strcmp(name, "exit") == 0) {
        close(this);
    }
}

void cTimelinePostLayer::openWithoutSequence(eng::CCBAnimationManager* manager) {
    // A negative id means that the layout has no such sequence, so its end would never be
    // reported. The handler is called directly to let the effect appear all the same.
    if (!manager || manager->getSequenceId("Default Timeline") < 0) sequenceEnded("Default Timeline");
}

// --- the badge and the check box ---

void cTimelinePostLayer::setUpBadge() {
    const sOffer offer = readOffer();
    eng::Node* badge = findDescendantByTag(kBadgeTag);
    eng::Node* hidden = findDescendantByTag(kHiddenTag);
    if (badge) badge->setVisible(false);
    if (hidden) hidden->setVisible(false);
    // The reward texts, the tick and the post flag need both a running offer and a mapped account.
    // The badge itself needs only the offer, so an unmapped account sees it with the texts the
    // layout gave it.
    if (offer.on && g_Account.isMapping()) {
        const std::string text = badgeText(offer.amount);
        setLabelString(findDescendantLabel(kRewardTextTag), text);
        setLabelString(findDescendantLabel(kRewardText2Tag), text);
        if (eng::Node* check = findDescendantByTag(kCheckTag)) check->setVisible(true);
        m_postFlag = true;
    }
    if (badge) badge->setVisible(offer.on);
}

void cTimelinePostLayer::onItemNonToday(eng::Ref*) {
    g_SoundLobby.playBtn();
    eng::Node* check = findDescendantByTag(kCheckTag);
    if (!check) return;
    check->setVisible(!check->isVisible());
    // The tick's visibility is the state and the flag copies it, so the two agree after each
    // press. Without a tick node the flag keeps its value.
    m_postFlag = check->isVisible();
}

// --- confirming and posting ---

void cTimelinePostLayer::onTimelineOk() {
    const std::vector<std::string> texts = confirmationTexts(readOffer());
    const eng::SEL_CallFunc ok = callfunc_selector(cTimelinePostLayer::onSendTimeline);
    const eng::SEL_CallFunc cancel = callfunc_selector(cTimelinePostLayer::onClose);
    // The number of texts picks the box: three or four use the larger one, while any other number
    // shows just the first text, or an empty one when there is none. In each box OK posts and
    // cancel closes the popup.
    switch (texts.size()) {
    case 3: cPopupOkCancel2::show_cancel(this, this, ok, this, cancel, texts[0], texts[1], texts[2]); break;
    case 4: cPopupOkCancel2::show_cancel(this, this, ok, this, cancel, texts[0], texts[1], texts[2], texts[3]); break;
    default: cPopupOkCancel::show(this, this, ok, this, cancel, texts.empty() ? std::string() : texts[0]); break;
    }
}

void cTimelinePostLayer::onSendTimeline() {
    // Attached on entering already; attaching again is harmless and covers a post that starts
    // before the popup has entered.
    g_Kakao.attachObserver(this);
    const sPost post = makePost();
    g_Kakao.timeline(post.number, post.text1, post.text2, post.text3, post.image);
}

void cTimelinePostLayer::onTimeline(const sKakaoArg& arg) {
    // Type 0 is the success. On a failure m_requested is still unset, so a later successful post
    // can claim the reward.
    if (arg.type != 0) {
        // The post flag stays: OK leads to the confirmation again.
        cHintLayer::show(this, VUMPString::Format(kTextPostFailed, arg.kakaoStatus), 1);
        return;
    }
    onPosted();
    cHintLayer::show(this, VUMPString::Get(kTextPosted), 1);
    onRequestTimeline();
}

void cTimelinePostLayer::onRequestTimeline() {
    // A second platform answer (a repeated post, an answer told twice) claims nothing more.
    if (m_requested) return;
    // Set before the request goes out, so a second answer arriving while the first claim is still
    // unanswered is stopped as well.
    m_requested = true;
    cRequest request("timeline");
    putRequestKeys(request);
    // The cast gives both branches one pointer type. Only the overlay goes to the lobby; the reply
    // comes to this popup.
    eng::Node* overlay = g_MainmenuLayer ? static_cast<eng::Node*>(g_MainmenuLayer) : this;
    request.send(this, replyMethod(), true, overlay);
}

void cTimelinePostLayer::timelineReplied(void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // A dead session goes to the session node; any other failure says so.
        cHintLayer::replyFailed(result, response.getError(), this);
    } else {
        const Json::Value& detail = response.getValue();
        if (detail.isObject()) {
            g_Account.onReciveByMessage(detail);
        } else {
            // A success without a detail object changes no balance here, yet the notification and
            // the reward notice still follow.
            eng::log("[W] %s - the \"timeline\" reply has no detail object", getClassName());
        }
        eng::NotificationCenter::getInstance()->postNotification("changecash");
        // The amount shown is the offer's, read after the account has taken in the reply, and not
        // a figure picked from the reply itself.
        showRewardNotice(readOffer().amount);
    }
    // Runs after a success and after a failure alike.
    onTimelineReplied();
}
