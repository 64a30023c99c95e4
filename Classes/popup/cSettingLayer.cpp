/*
 * Drives the settings panel: it fills the switches on entry, reacts to the buttons and saves on
 * exit. A switch's state is held in its sprite, written by setClick and read by isOn. Music and
 * effects change g_Setting at the tap, the public profile changes when the server replies, and the
 * two block flags are compared and sent by requestServer as the panel leaves the scene. Log-out
 * and leaving go through g_Kakao, whose answers reach the panel only while it is attached as an
 * observer, from onEnter to onExit.
 */
#include "Classes/popup/cSettingLayer.h"

#include "Classes/regional_competition/cRCRegionSelectLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cCiScene.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cCreditsLayer.h"
#include "Classes/popup/cDataUsageLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstdio>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// Shared by all panels and never set back to false, so once the user id has been revealed, panels
// opened later in the same run show it at once.
bool cSettingLayer::m_showUserId = false;

namespace {

const char* const kSource = "Classes/popup/cSettingLayer";
// A switch's state is kept as its sprite's tag. Only -1 counts as on; any other tag reads as off.
const int kTagOn = -1;
const int kTagOff = 0;

// A toast with the text on the layer at z 1, carrying the reply's code.
void toast(eng::Node* layer, const std::string& text, int result) {
    if (!layer) return;
    if (cHintLayer* hint = cHintLayer::show(layer, text, 1)) hint->setResponseResult(result);
}

// The failure path of "every/showInfo", "delaccount" and "blocksave".
void failed(int result, const std::string& error, eng::Node* toastLayer) {
    // Codes 99 and 98 go to the resume delegate as session losses and show no toast. Without a
    // delegate they fall through to the toast like any other code, so the player still sees the
    // error text.
    if (result == 99 && g_ResumeDelegate)
        g_ResumeDelegate->onSessionExpired();
    else if (result == 98 && g_ResumeDelegate)
        g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    else
        toast(toastLayer, error, result);
}

void toTitle() { eng::Director::getInstance()->replaceScene(cCiScene::create()); }

} // namespace

// --- construction ---

cSettingLayer* cSettingLayer::create() {
    auto* p = new cSettingLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cSettingLayerLoader* cSettingLayerLoader::loader() {
    auto* l = new cSettingLayerLoader();
    l->autorelease();
    return l;
}

bool cSettingLayer::init() { return cPopupLayer::init(); }

// The observer check covers a panel destroyed without passing through onExit. Each member bound in
// onAssignCCBMemberVariable is released here, so a newly bound member needs a line in both places.
cSettingLayer::~cSettingLayer() {
    if (m_observing) g_Kakao.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mBgm);
    eng::safeRelease(mEffect);
    eng::safeRelease(mBegging);
    eng::safeRelease(mKakao);
    for (eng::Sprite*& sprite : mOnOff) eng::safeRelease(sprite);
    eng::safeRelease(mNodeVersion);
    eng::safeRelease(mNodeVersionUserId);
    eng::safeRelease(mEveryNode);
    eng::safeRelease(mRegionNode);
}

cSettingLayer* cSettingLayer::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cSettingLayer*>(
        readLayout(kLayout, parent, "cSettingLayer", cSettingLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cSettingLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // Without the week-rank button the panel starts on a different timeline. onOk tests the same
    // condition to pick the matching exit, so the two must be changed together.
    if (!g_Config.IsAbleWeekRankBtn()) runSequence(popup->m_animationManager, "Default Timeline_ios");
    return popup;
}

// --- entry and exit ---

void cSettingLayer::onEnter() {
    cPopupLayer::onEnter();
    const sLocalUser& user = g_Kakao.getLocalUser();
    setClick(kSwitchBgm, g_Setting.IsBgm());
    setClick(kSwitchEffect, g_Setting.IsEffect());
    // The platform flags say "blocked" while the switches say "receiving", hence the negation: a
    // user who blocks messages sees the switch off. requestServer relies on the same inversion.
    setClick(kSwitchKakao, !user.isblockmessage());
    setClick(kSwitchBegging, !user.isblocksave());
    setClick(kSwitchShowInfo, g_Setting.getPublicProfile());
    onRefreshVersion();
    // The region button takes the public-profile row's place while the server runs the
    // regional competition.
    const bool region = g_rcdata.isOnServer();
    if (mEveryNode) mEveryNode->setVisible(!region);
    if (mRegionNode) mRegionNode->setVisible(region);
    // The flag keeps attach and detach paired, so entering twice without an exit does not register
    // the panel twice.
    if (!m_observing) {
        g_Kakao.attachObserver(this);
        m_observing = true;
    }
    g_SoundLobby.playPopupOpen();
    g_Account.getViewStuffe("setting", false);
}

void cSettingLayer::onExit() {
    // The message and begging switches send nothing when tapped, so this is where their changes
    // reach the server.
    requestServer();
    cPopupLayer::onExit();
    if (m_observing) {
        g_Kakao.dettachObserver(this);
        m_observing = false;
    }
    // Written by the storage worker at the frame's end: closing the panel must not wait on the
    // disk (a flush, a write, an fsync and a rename). Pause and exit still write at once.
    g_Setting.SaveLater();
    dropAnimationManager(m_animationManager, this);
    // onOk switched touch dispatch off for the length of the exit timeline. Without this line the
    // screen below would stay dead to touches.
    setTouchDispatch(true);
}

// --- switches ---

bool cSettingLayer::isOn(int index) const {
    eng::Sprite* sprite = getSwitchSprite(index);
    return sprite && sprite->getTag() == kTagOn;
}

// Visibility and tag are always written together, so what the player sees and what isOn reports
// cannot drift apart.
void cSettingLayer::setClick(int index, bool on) {
    eng::Sprite* sprite = getSwitchSprite(index);
    if (!sprite) return;
    sprite->setVisible(on);
    sprite->setTag(on ? kTagOn : kTagOff);
}

// The range check lets the callers pass any index; a null result stands for both a bad index and a
// switch the layout did not bind.
eng::Sprite* cSettingLayer::getSwitchSprite(int index) const {
    return index >= 0 && index < kSwitchCount ? mOnOff[index] : nullptr;
}

void cSettingLayer::toggle(int index) { setClick(index, !isOn(index)); }

// The order differs between the branches: the music is stopped before the setting goes off, and
// the setting goes on before the music starts. In both cases the sound call runs while the setting
// is on.
void cSettingLayer::onBgm(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (isOn(kSwitchBgm)) {
        setClick(kSwitchBgm, false);
        g_SoundLobby.stopbg();
        g_Setting.SetBgm(false);
    } else {
        setClick(kSwitchBgm, true);
        g_Setting.SetBgm(true);
        g_SoundLobby.playbg(0);
    }
}

void cSettingLayer::onEffect(eng::Ref*, unsigned int) {
    // Played before the toggle, so the click is still handled under the old effect setting.
    g_SoundLobby.playBtn();
    toggle(kSwitchEffect);
    g_Setting.SetEffect(isOn(kSwitchEffect));
}

// Only the sprite changes. Tapping twice brings the switch back to its first state, and
// requestServer then finds nothing to send.
void cSettingLayer::onBegging(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    toggle(kSwitchBegging);
}

void cSettingLayer::onKakao(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Blocked on the platform itself: only the player can lift that, in the platform.
    if (!isOn(kSwitchKakao) && g_Kakao.getLocalUser().messageBlocked) {
        cPopupOk::show(getParent(), VUMPString::Get(kTextMessageBlocked));
        return;
    }
    toggle(kSwitchKakao);
}

// --- the public profile ---

void cSettingLayer::onShowInfo(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("every/showInfo");
    // Asks for the opposite of the saved state: a public profile sends 0, a hidden one sends 1.
    // The switch does not move until onShowInfoN has the server's answer.
    request.put("on", g_Setting.getPublicProfile() ? 0 : 1);
    request.send(this, callfuncND_selector(cSettingLayer::onShowInfoN), true, getCurrentMainLayer());
}

void cSettingLayer::onShowInfoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return failed(result, response.getError(), getCurrentMainLayer());
    const Json::Value& detail = response.getValue();
    // The server's value decides, not the value that was requested. A reply without "on?" counts
    // as on, a number is on unless it is 0, and a value of another type, such as the string "0",
    // is logged and counts as on.
    bool on = true;
    if (detail.isObject() && jr::has(detail, "on?")) {
        const Json::Value& v = jr::field(detail, "on?");
        if (v.isBool() || v.isIntegral())
            on = v.isBool() ? jr::boolOf(v) : jr::int64Of(v) != 0;
        else
            eng::log("[W] cSettingLayer - \"on?\" is not a bool; taken as true");
    }
    // Switch and saved setting are changed together, so the next onShowInfo asks for the opposite
    // of what is displayed.
    setClick(kSwitchShowInfo, on);
    g_Setting.setPublicProfile(on);
}

// --- log-out and leave ---

void cSettingLayer::onLogout(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onLogOut();
}

// Asks first; only the OK button has a callback, so cancelling leaves everything as it was.
void cSettingLayer::onLogOut() {
    cPopupOkCancel::show(g_MainmenuLayer, this, callfunc_selector(cSettingLayer::onLogOutOk), nullptr, nullptr,
                         VUMPString::Get(kTextLogoutAsk));
}

void cSettingLayer::onLogOutOk() { g_Kakao.logout(); }

// The platform's answer to logout(), not the button handler of the same name. Type 0 is success
// and replaces the scene with the title; any other type leaves the panel open with a hint.
void cSettingLayer::onLogout(const sKakaoArg& arg) {
    if (arg.type != 0) {
        cHintLayer::show(this, VUMPString::Get(kTextLogoutFailed), 1);
        return;
    }
    toTitle();
}

void cSettingLayer::onBye(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cPopupOkCancel::show(g_MainmenuLayer, this, callfunc_selector(cSettingLayer::onByeOkReConfirm), nullptr, nullptr,
                         VUMPString::Get(kTextByeAsk));
}

// The second of two questions: leaving needs an OK in both boxes before anything is sent.
void cSettingLayer::onByeOkReConfirm() {
    cPopupOkCancel::show(g_MainmenuLayer, this, callfunc_selector(cSettingLayer::onByeOk), nullptr, nullptr,
                         VUMPString::Get(kTextByeReconfirm));
}

void cSettingLayer::onByeOk() { g_Kakao.unregister(); }

// The platform account is unregistered first, and the server is told to delete its own only after
// that has succeeded. A platform failure therefore leaves the game account untouched.
void cSettingLayer::onUnregister(const sKakaoArg& arg) {
    if (arg.type != 0) {
        cHintLayer::show(this, VUMPString::Get(kTextByeFailed), 1);
        return;
    }
    cRequest request("delaccount");
    request.send(this, callfuncND_selector(cSettingLayer::onByeN), true, this);
}

// The player goes to the title only when the server confirms the deletion. A failure goes through
// failed(), so an expired session is handled as one.
void cSettingLayer::onByeN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return failed(result, response.getError(), g_MainmenuLayer);
    toTitle();
}

// --- pages and the small popups ---

void cSettingLayer::onHelp(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    g_Kakao.openHelp();
}

void cSettingLayer::onNotice(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    g_Kakao.openNotice();
}

void cSettingLayer::onFAQ(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    g_Kakao.openUrl(g_Config.getUrlHelpOnetoOne());
}

void cSettingLayer::onPolicy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    g_Kakao.openUrl(kPolicyUrl);
}

void cSettingLayer::onCredits(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("linecredit");
    request.send(this, callfuncND_selector(cSettingLayer::onCreditsN), true, this);
}

// Failures are only toasted here, with codes 98 and 99 treated like the rest. The credits are
// added to the main menu rather than to the panel, so nothing is shown once the main menu is gone.
void cSettingLayer::onCreditsN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return toast(g_MainmenuLayer, response.getError(), result);
    if (!g_MainmenuLayer) return;
    if (cCreditsLayer* credits = cCreditsLayer::show(g_MainmenuLayer, response.getValue()))
        g_MainmenuLayer->addChild(credits);
}

void cSettingLayer::on3Gdata(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The main layer is the owner for building the popup, but the popup becomes a child of this
    // panel and is removed along with it.
    if (cDataUsageLayer* usage = cDataUsageLayer::show(getCurrentMainLayer())) addChild(usage);
}

// The region popup is added to the main layer, so unlike the data usage popup it does not depend
// on this panel staying open.
void cSettingLayer::onRegion(eng::Ref*, unsigned int) {
    eng::Node* main = getCurrentMainLayer();
    if (!main) return;
    if (cRCRegionSelectLayer* region = cRCRegionSelectLayer::show(main, nullptr)) main->addChild(region);
}

// --- the version line ---

eng::Node* cSettingLayer::labelIn(eng::Node* node, int tag) {
    if (!node) return nullptr;
    return dynamic_cast<eng::LabelTTF*>(node->findDescendantByTag(tag));
}

// Works once: after the first tap the id stays visible and later taps do not even play the sound.
void cSettingLayer::onShowUserId(eng::Ref*, unsigned int) {
    if (m_showUserId) return;
    g_SoundLobby.playBtn();
    m_showUserId = true;
    onRefreshVersion();
}

// Shows one of the two version lines and fills the labels of that line only. It has to run again
// whenever m_showUserId changes, because the other line's labels have not been written.
void cSettingLayer::onRefreshVersion() {
    if (mNodeVersion) mNodeVersion->setVisible(!m_showUserId);
    if (mNodeVersionUserId) mNodeVersionUserId->setVisible(m_showUserId);
    eng::Node* line = m_showUserId ? mNodeVersionUserId : mNodeVersion;
    if (auto* version = static_cast<eng::LabelTTF*>(labelIn(line, kTagVersion))) {
        std::string zone;
        g_Config.getLineTarget(zone);
        // In the "real" zone the version stands alone. Elsewhere the zone is appended: version
        // "1.2.0" in zone "dev" gives "1.2.0(dev)". snprintf cuts a longer text at 95 characters.
        if (zone == "real") {
            version->setString(g_Version);
        } else {
            char text[96];
            std::snprintf(text, sizeof text, "%s(%s)", g_Version, zone.c_str());
            version->setString(text);
        }
    }
    if (auto* id = static_cast<eng::LabelTTF*>(labelIn(line, kTagUserId))) id->setString(g_Kakao.getLocalUser().userId);
    if (auto* empty = static_cast<eng::LabelTTF*>(labelIn(line, kTagEmpty))) empty->setString("");
}

// --- closing and the server flags ---

void cSettingLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const char* exit = g_Config.IsAbleWeekRankBtn() ? "exit" : "exit_ios";
    // Touches are switched off only when an exit timeline is really running, since its end is what
    // closes the panel. If the layout lacks the timeline, the panel closes at once.
    if (!runSequence(m_animationManager, exit)) return close(this);
    setTouchDispatch(false);
}

// Both exit names end here, and other timelines are ignored. A null name becomes an empty string
// because constructing a std::string from null is undefined.
void cSettingLayer::completedAnimationSequenceNamed(const char* name) {
    const std::string sequence = name ? name : "";
    if (sequence == "exit" || sequence == "exit_ios") close(this);
}

void cSettingLayer::requestServer() {
    const sLocalUser& user = g_Kakao.getLocalUser();
    // The switch shows "receiving"; the flag says "blocked": equal means changed.
    if (mOnOff[kSwitchKakao] && user.isblockmessage() == isOn(kSwitchKakao)) {
        const char* v = isOn(kSwitchKakao) ? "N" : "Y";
        // The value is passed twice: as the "block" parameter for the server, and as the request's
        // tag, which the reply handler reads back to learn what was asked.
        cRequest request("blockmessage", v);
        request.put("block", v);
        request.send(this, callfuncND_selector(cSettingLayer::onKakaoN), false);
    }
    if (mOnOff[kSwitchBegging] && user.isblocksave() == isOn(kSwitchBegging)) {
        const char* w = isOn(kSwitchBegging) ? "N" : "Y";
        cRequest request("blocksave", w);
        request.put("block", w);
        request.send(this, callfuncND_selector(cSettingLayer::onBeggingN), false);
    }
}

// The local flag changes only once the server has accepted, so after a failure the next panel
// shows the old state again. The request goes out while the panel is leaving, so the toast goes on
// the main menu.
void cSettingLayer::onKakaoN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return toast(g_MainmenuLayer, VUMPString::Get(kTextBlockFailed), result);
    g_Kakao.getLocalUser().blockMessage = response.getTag() == "Y";
}

void cSettingLayer::onBeggingN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) return failed(result, response.getError(), g_MainmenuLayer);
    g_Kakao.getLocalUser().blockSave = response.getTag() == "Y";
    // Comes after the flag is stored, so the player's own cell is refreshed with the new value.
    if (g_MainmenuLayer) g_MainmenuLayer->refreshMyCell();
}

// --- binding ---

bool cSettingLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Names meant for another target are refused first. The five switch sprites go into mOnOff
    // under their kSwitch index, which is what setClick and isOn use; "mShowInfo" is one of them
    // despite its different name.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* f = "onAssignCCBMemberVariable";
    if (name == "mBgm") return bindMember(mBgm, pNode, kSource, f, __LINE__);
    if (name == "mEffect") return bindMember(mEffect, pNode, kSource, f, __LINE__);
    if (name == "mBegging") return bindMember(mBegging, pNode, kSource, f, __LINE__);
    if (name == "mKakao") return bindMember(mKakao, pNode, kSource, f, __LINE__);
    if (name == "mBgmOnOff") return bindMember(mOnOff[kSwitchBgm], pNode, kSource, f, __LINE__);
    if (name == "mEffectOnOff") return bindMember(mOnOff[kSwitchEffect], pNode, kSource, f, __LINE__);
    if (name == "mBeggingOnOff") return bindMember(mOnOff[kSwitchBegging], pNode, kSource, f, __LINE__);
    if (name == "mKakaoOnOff") return bindMember(mOnOff[kSwitchKakao], pNode, kSource, f, __LINE__);
    if (name == "mShowInfo") return bindMember(mOnOff[kSwitchShowInfo], pNode, kSource, f, __LINE__);
    if (name == "mNodeVersion") return bindMember(mNodeVersion, pNode, kSource, f, __LINE__);
    if (name == "mNodeVersionUserId") return bindMember(mNodeVersionUserId, pNode, kSource, f, __LINE__);
    if (name == "mEveryNode") return bindMember(mEveryNode, pNode, kSource, f, __LINE__);
    if (name == "mRegionNode") return bindMember(mRegionNode, pNode, kSource, f, __LINE__);
    return false;
}

eng::SEL_MenuHandler cSettingLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cSettingLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cSettingLayer::onOk);
    // onLogout is overloaded: a control handler takes a sender and an event, so this entry means
    // the button version and not the observer's answer.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLogout", cSettingLayer::onLogout);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBgm", cSettingLayer::onBgm);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onEffect", cSettingLayer::onEffect);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBegging", cSettingLayer::onBegging);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onKakao", cSettingLayer::onKakao);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShowInfo", cSettingLayer::onShowInfo);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBye", cSettingLayer::onBye);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHelp", cSettingLayer::onHelp);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNotice", cSettingLayer::onNotice);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFAQ", cSettingLayer::onFAQ);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPolicy", cSettingLayer::onPolicy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCredits", cSettingLayer::onCredits);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "on3Gdata", cSettingLayer::on3Gdata);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRegion", cSettingLayer::onRegion);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShowUserId", cSettingLayer::onShowUserId);
    return nullptr;
}
