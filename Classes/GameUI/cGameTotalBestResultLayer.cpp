/*
 * Runs the popup that counts a player's total score up to a new best and then leads through an
 * optional timeline post to closing. show reads the scene file, which binds the labels, so
 * setResult can write to them afterwards. The post travels a chain of callbacks: onTimelineOk
 * asks, onSendTimeline posts, onTimeline takes the platform's answer, onRequestTimeline claims a
 * waiting reward and onRequestTimelineN books the coins. Cancelling, a post without a reward and
 * the gift popup lead to onClose, which starts the exit sequence; completedAnimationSequenceNamed
 * then does the actual closing.
 */
#include "Classes/GameUI/cGameTotalBestResultLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstring>

using namespace acctjson;

namespace {
const char* const kSource = "jni/../../Classes/GameUI/cGameTotalBestResultLayer";
const int kCountSound = 11;    // "E_EXP"
const int kRecordSound = 3;    // "E_RECORD_02"
} // namespace

cGameTotalBestResultLayerBuilderLoader* cGameTotalBestResultLayerBuilderLoader::loader() {
    auto* l = new cGameTotalBestResultLayerBuilderLoader();
    l->autorelease();
    return l;
}

cGameTotalBestResultLayer* cGameTotalBestResultLayer::create() {
    auto* p = new cGameTotalBestResultLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// onExit already detaches the observer and drops the manager, but a popup released without ever
// entering a scene does not get there, so both are repeated here. The five releases match the
// members bound in onAssignCCBMemberVariable.
cGameTotalBestResultLayer::~cGameTotalBestResultLayer() {
    g_Kakao.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mScore);
    eng::safeRelease(mPreScore);
    eng::safeRelease(mBonus);
    eng::safeRelease(mBoast);
    eng::safeRelease(mBoastNode);
}

cGameTotalBestResultLayer* cGameTotalBestResultLayer::show(eng::Node* parent, const Json::Value& reply) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null for a missing node as well as for a root of another class, so the caller
    // gets nullptr in both cases.
    auto* popup = dynamic_cast<cGameTotalBestResultLayer*>(readLayout(
        kLayout, parent, "cGameTotalBestResultLayer", cGameTotalBestResultLayerBuilderLoader::loader(), &manager));
    if (!popup) return nullptr;
    // The delegate is how the ends of "Default Timeline" and "exit" reach
    // completedAnimationSequenceNamed.
    if (manager) manager->setDelegate(popup);
    popup->setAnimationManager(manager);
    popup->setResult(reply);
    return popup;
}

void cGameTotalBestResultLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cGameTotalBestResultLayer::setResult(const Json::Value& reply) {
    m_new = U(reply, "total_maxscore");
    m_old = U(reply, "total_beforemaxscore");
    m_shown = m_old;
    if (mScore) mScore->setString(cStringUtil::getStringFromUInt(m_old));
    if (mPreScore) mPreScore->setString(cStringUtil::getStringFromUInt(m_old));
    if (mBonus)
        mBonus->setString(VUMPString::Format(92, D(reply, "game_characterbonus"),
                                             cStringUtil::getStringFromUInt(U(reply, "game_levelscorebonus"))));
    // A smaller new total (a reply that contradicts itself) counts nothing rather than wrapping.
    m_remaining = m_new > m_old ? static_cast<int>(std::min<unsigned>(m_new - m_old, INT32_MAX)) : 0;
    // Integer division spreads a gain of 40 or more over 40 to 79 updates, and the floor of 1
    // keeps smaller gains moving: 1000 steps by 25 in 40 updates, 79 steps by 1 in 79, and 12
    // steps by 1 in 12.
    m_step = std::max(1, m_remaining / 40);
    // Interval 0 means one call per frame after the delay. The schedule is not stopped when the
    // count ends; onClose stops it.
    schedule(schedule_selector(cGameTotalBestResultLayer::updateScoreString), 0, eng::Node::kRepeatForever,
             kCountDelay);
}

// The last step may overshoot, and the second branch corrects it. From 1000 to 1099 the step is 2,
// so after 50 updates m_shown is 1100 and m_remaining is -1; the next update writes exactly 1099.
// The same branch jumps straight to a new total below the old one. Once both are equal, further
// updates do nothing.
void cGameTotalBestResultLayer::updateScoreString(float) {
    if (m_remaining > 0) {
        // The flag starts the counting sound once, on the first step, and leaves it silent when
        // there is nothing to count.
        if (!m_countSound) {
            m_countSound = true;
            g_SoundLobby.playLobbyEffectSound(kCountSound);
        }
        m_shown += static_cast<unsigned>(m_step);
        m_remaining -= m_step;
        if (mScore) mScore->setString(cStringUtil::getStringFromUInt(m_shown));
    } else if (m_shown != m_new) {
        m_shown = m_new;
        if (mScore) mScore->setString(cStringUtil::getStringFromUInt(m_shown));
    }
}

void cGameTotalBestResultLayer::onEnter() {
    cPopupLayer::onEnter();
    setCallbackActive(false);
    g_SoundLobby.playLobbyEffectSound(kRecordSound);
    // Both panels start hidden; the one that fits the reward state is revealed at the end, after
    // its labels and mark are set.
    if (eng::Node* n = findDescendantByTag(kTagRewardPanel)) n->setVisible(false);
    if (eng::Node* n = findDescendantByTag(kTagPlainPanel)) n->setVisible(false);
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    if (reward.totalScoreOn) {
        const std::string text = VUMPString::Format(662, reward.totalScoreAmount);
        if (eng::LabelTTF* l = findDescendantLabel(kTagRewardLabel1)) l->setString(text);
        if (eng::LabelTTF* l = findDescendantLabel(kTagRewardLabel2)) l->setString(text);
        eng::Node* mark = findDescendantByTag(kTagRewardMark);
        // The mark preselects the post for OK while the stored count is 0 or less. The count goes
        // up by one on each entry, so with 0 stored this popup preselects the post and the next
        // one, reading 1, does not, unless the count is reset in between.
        if (reward.updateCnt <= 0) {
            if (mark) mark->setVisible(true);
            m_postOnOk = true;
        } else if (mark) {
            mark->setVisible(false);
        }
    } else if (eng::Node* mark = findDescendantByTag(kTagPlainMark)) {
        mark->setVisible(false);
    }
    g_Account.SetUpdateCnt(reward.updateCnt + 1);
    if (eng::Node* n = findDescendantByTag(reward.totalScoreOn ? kTagRewardPanel : kTagPlainPanel)) n->setVisible(true);
}

// Flips the mark and lets m_postOnOk follow what is now visible, so the mark and the effect of OK
// cannot disagree. Without the mark in the scene file the earlier choice stands.
void cGameTotalBestResultLayer::toggleMark(int tag) {
    g_SoundLobby.playBtn();
    eng::Node* mark = findDescendantByTag(tag);
    if (!mark) return;
    mark->setVisible(!mark->isVisible());
    m_postOnOk = mark->isVisible();
}

void cGameTotalBestResultLayer::onItemNonToday(eng::Ref*) { toggleMark(kTagRewardMark); }
void cGameTotalBestResultLayer::onNonToday(eng::Ref*) { toggleMark(kTagPlainMark); }

void cGameTotalBestResultLayer::onOk(eng::Ref*, unsigned int) {
    // The post is not sent from here: onTimelineOk asks first, and its cancel leads to onClose, so
    // OK can still end without a post.
    if (m_postOnOk) onTimelineOk();
    else onClose();
}

void cGameTotalBestResultLayer::onBoast(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onTimelineOk();
}

void cGameTotalBestResultLayer::onTimelineOk() {
    const cAccount::sTimeLine_Reward reward = g_Account.GetTimeLineReward();
    auto ok = callfunc_selector(cGameTotalBestResultLayer::onSendTimeline);
    auto cancel = callfunc_selector(cGameTotalBestResultLayer::onClose);
    if (reward.totalScoreOn) {
        // The second text depends on the locale: 3 gets text 667, 1 gets 667 followed by 665, and
        // others get an empty string. The reward amount is shown in each case through text 666.
        const int locale = g_Config.getTargetLocale();
        std::string second;
        if (locale == 3) second = VUMPString::Get(667);
        else if (locale == 1) second = std::string(VUMPString::Get(667)) + VUMPString::Get(665);
        cPopupOkCancel2::show_cancel(this, this, ok, this, cancel, VUMPString::Get(663), second,
                                     VUMPString::Format(666, reward.totalScoreAmount), "");
    } else {
        cPopupOkCancel2::show_cancel(this, this, ok, this, cancel, VUMPString::Get(663), VUMPString::Get(667), "",
                                     VUMPString::Get(675));
    }
}

void cGameTotalBestResultLayer::onSendTimeline() {
    // Attached just before the post so that the answer arrives in onTimeline, which detaches
    // again; a retry therefore attaches anew. The posted number is the local user's stored score,
    // not m_new.
    g_Kakao.attachObserver(this);
    g_Kakao.timeline(kTimelineTemplate, cStringUtil::getStringFromUInt(g_Kakao.getLocalUser().score),
                     VUMPString::Get(380), VUMPString::Get(381), g_Config.getDownloadUrl() + "timeline/totalscore.png");
}

void cGameTotalBestResultLayer::onTimeline(const sKakaoArg& arg) {
    g_Kakao.dettachObserver(this);
    // A failed post leaves the popup open and the boast button as it was, so the player can try
    // again. After a successful one the button is disabled before the reward step begins.
    if (arg.type != 0) {
        cHintLayer::show(this, VUMPString::Format(342, arg.kakaoStatus), 1);
        return;
    }
    if (mBoast) mBoast->setEnabled(false);
    cHintLayer::show(this, VUMPString::Get(341), 1);
    onRequestTimeline();
}

void cGameTotalBestResultLayer::onRequestTimeline() {
    // One reward request per popup: a second post pays nothing more.
    if (!g_Account.GetTimeLineReward().totalScoreOn || m_rewardRequested) {
        onClose();
        return;
    }
    // Set before sending rather than on the reply, so a failed request uses up the one try too; a
    // later successful post then goes straight to onClose.
    m_rewardRequested = true;
    cRequest request("timeline");
    request.put("type", "totalScore");
    eng::Node* over = g_MainmenuLayer ? static_cast<eng::Node*>(g_MainmenuLayer) : this;
    request.send(this, callfuncND_selector(cGameTotalBestResultLayer::onRequestTimelineN), true, over);
}

void cGameTotalBestResultLayer::onRequestTimelineN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Both codes end the session, so the resume delegate takes over and no hint is shown here.
    if (result == 99 || result == 98) {
        if (g_ResumeDelegate) {
            if (result == 99) g_ResumeDelegate->onSessionExpired();
            else g_ResumeDelegate->onSessionExpiredByAnotherDevice();
        }
        return;
    }
    if (result != 0) {
        // The popup stays; its OK still closes it.
        if (cHintLayer* hint = cHintLayer::show(this, response.getError(), 1)) hint->setResponseResult(result);
        return;
    }
    const Json::Value& detail = response.getValue();
    // The coins are booked before "changecash" is posted, so whoever handles the notification
    // reads the new amount.
    g_Account.takeCoin(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    const std::string text = VUMPString::Format(662, g_Account.GetTimeLineReward().totalScoreAmount);
    if (cGiftCoinLayer* gift =
            cGiftCoinLayer::show(this, this, callfunc_selector(cGameTotalBestResultLayer::onClose), text)) {
        // The gift is attached to the running scene, not to this popup, and carries onClose as its
        // callback, which is how this popup gets closed after a reward.
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(gift, 999);
    }
}

void cGameTotalBestResultLayer::onClose() {
    // Several paths lead here, among them OK, the cancel of the question and the gift's callback;
    // the first one wins and later calls do nothing. Touches go off for the exit sequence and come
    // back when it completes or in onExit.
    if (m_closing) return;
    m_closing = true;
    unschedule(schedule_selector(cGameTotalBestResultLayer::updateScoreString));
    setTouchDispatch(false);
    g_SoundLobby.playBtn();
    // Without the exit sequence the popup closes at once, so touches never stay off.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cGameTotalBestResultLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        if (eng::Node* squib = g_CCBIDataManager.load("result_ccb/squib.ccbi", nullptr)) addChild(squib);
    } else if (m_closing && std::strcmp(name, "exit") == 0) {
        // close may drop the last reference to this popup, and the touch call after it still needs
        // the object, so it is held until then.
        retain();
        close(this);
        setTouchDispatch(true);
        release();
    }
}

void cGameTotalBestResultLayer::onExit() {
    // Covers a popup removed in the middle of its exit sequence, whose end would then never turn
    // touches back on.
    setTouchDispatch(true);
    g_Kakao.dettachObserver(this);
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
}

bool cGameTotalBestResultLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* name, eng::Node* node) {
    // Runs while the scene file is being read, before show goes on to setResult. A new bound
    // member needs a line here and a release in the destructor.
    if (pTarget != this || !name) return false;
    if (std::strcmp(name, "mScore") == 0) return bindMember(mScore, node, kSource, __FUNCTION__, 145);
    if (std::strcmp(name, "mBonus") == 0) return bindMember(mBonus, node, kSource, __FUNCTION__, 146);
    if (std::strcmp(name, "mPreScore") == 0) return bindMember(mPreScore, node, kSource, __FUNCTION__, 147);
    if (std::strcmp(name, "mBoast") == 0) return bindMember(mBoast, node, kSource, __FUNCTION__, 148);
    if (std::strcmp(name, "mBoastNode") == 0) return bindMember(mBoastNode, node, kSource, __FUNCTION__, 149);
    return false;
}

eng::SEL_MenuHandler cGameTotalBestResultLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* name) {
    // Menu items and control buttons resolve separately because their handlers differ: the mark
    // handlers take the sender alone, the button handlers also the event.
    if (pTarget != this || !name) return nullptr;
    if (std::strcmp(name, "onItemNonToday") == 0) return menu_selector(cGameTotalBestResultLayer::onItemNonToday);
    if (std::strcmp(name, "onNonToday") == 0) return menu_selector(cGameTotalBestResultLayer::onNonToday);
    return nullptr;
}

eng::SEL_CCControlHandler cGameTotalBestResultLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                    const char* name) {
    if (pTarget != this || !name) return nullptr;
    if (std::strcmp(name, "onOk") == 0) return cccontrol_selector(cGameTotalBestResultLayer::onOk);
    if (std::strcmp(name, "onBoast") == 0) return cccontrol_selector(cGameTotalBestResultLayer::onBoast);
    return nullptr;
}
