/*
 * Turns platform answers into state changes and observer callbacks, and the game's requests into
 * Java calls. An answer enters through one of the "on" methods and is packed into an sKakaoArg; a
 * successful one may first update the token, the local user or the friends, and then Notify or
 * NotifyLastObserver delivers it. The observer list and the pending-sender list hold raw pointers
 * that are not owned, so an observer has to be detached before it is destroyed.
 */
#include "Classes/core/cKakao.h"

#include "Classes/core/VUMPString.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/touch/TouchDispatcher.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// --- construction ---

cKakao::~cKakao() { destory(); }

// m_nextSerial is deliberately absent here: it keeps counting, so an entry attached after a reset
// cannot share a serial with one from before it.
void cKakao::resetForTest() {
    m_observers.clear();
    m_messageSenders.clear();
    destory();
    m_localUser = sLocalUser();
    m_nextResetTime = 0;
    m_accessToken.clear();
}

// --- observer hub ---

void cKakao::attachObserver(cKakaoObserver* observer) {
    if (!observer || IsObserver(observer)) return;
    // Serials are not reused. An observer attached as 1, detached and attached again as 2 no
    // longer matches a snapshot entry that holds 1, so a delivery already under way skips it.
    m_observers.push_back(Entry{observer, m_nextSerial++});
}

void cKakao::dettachObserver(cKakaoObserver* observer) {
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [observer](const Entry& e) { return e.observer == observer; }),
                      m_observers.end());
    // The sender list must be purged as well, because NotifyLastObserver calls its front entry
    // without checking that it is still attached. An observer with several unanswered messages is
    // in the list several times, and all of its entries go.
    m_messageSenders.erase(std::remove(m_messageSenders.begin(), m_messageSenders.end(), observer),
                           m_messageSenders.end());
}

bool cKakao::IsObserver(cKakaoObserver* observer) const {
    for (const Entry& e : m_observers)
        if (e.observer == observer) return true;
    return false;
}

// The serial decides the match, since an address alone could belong to a newer observer.
bool cKakao::isAttachedEntry(const Entry& entry) const {
    for (const Entry& e : m_observers)
        if (e.serial == entry.serial) return e.observer == entry.observer;
    return false;
}

void cKakao::Notify(KakaoObserverMethod operation, const sKakaoArg& arg) {
    if (!operation) return;
    // The snapshot keeps the walk valid whatever the callbacks do to the list; the record is
    // copied too, so a callback that changes its source cannot change what later ones read.
    const std::vector<Entry> snapshot = m_observers;
    const sKakaoArg copy = arg;
    for (const Entry& e : snapshot) {
        // The check is made again before each call, not once for the whole walk. With A, B and C
        // in the snapshot, if A's callback detaches B, then B is skipped and C is still called.
        if (!isAttachedEntry(e)) continue;
        (e.observer->*operation)(copy);
    }
}

// A message answer belongs to the screen that sent it: handing it to whoever attached last
// would leave the sender waiting for ever (its overlay up, its button dead).
void cKakao::NotifyLastObserver(const sKakaoArg& arg) {
    const sKakaoArg copy = arg;
    if (!m_messageSenders.empty()) {
        cKakaoObserver* sender = m_messageSenders.front();
        // The entry is taken out before the callback runs, so a sender that detaches itself or
        // sends another message from onMessage works on a list that has already moved on. One
        // answer uses up one entry: with A, B, A pending, the first answer goes to A and leaves B,
        // A.
        m_messageSenders.erase(m_messageSenders.begin());
        sender->onMessage(copy);
        return;
    }
    if (m_observers.empty()) return;
    m_observers.back().observer->onMessage(copy);
}

// --- answers from the platform ---

void cKakao::onLogin(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    onLogin(sKakaoArg(type, httpStatus, kakaoStatus, json));
}

void cKakao::onLogin(const sKakaoArg& arg) {
    if (arg.type == 0 && !arg.json.empty()) {
        // The answer is the platform's text. Only an object with a text token replaces the
        // one held: a session resumed on the title screen is handed on as a login answer
        // without a token, and the session's token stays valid.
        Json::Value root;
        // The order of the tests matters: root is looked at only after a successful parse, and the
        // field is looked up only once root is known to be an object. If any test fails, the held
        // token stays and the observers are still notified.
        if (eng::parseJsonLogged(arg.json, root, "platform login answer") && root.isObject() &&
            jr::field(root, "access_token").isString())
            m_accessToken = jr::textOf(jr::field(root, "access_token"));
    }
    Notify(&cKakaoObserver::onLogin, arg);
}

void cKakao::onLocalUser(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    sKakaoArg arg(type, httpStatus, kakaoStatus, json);
    // Parsing comes before delivery so that observers can read the new record through getLocalUser
    // inside their callback. A failed answer skips the parsing but is still delivered.
    if (arg.type == 0) parserLocalUser(arg.json);
    Notify(&cKakaoObserver::onLocalUser, arg);
}

void cKakao::onFriends(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    sKakaoArg arg(type, httpStatus, kakaoStatus, json);
    // Pointers an observer kept from getFriend or getAppFriend are already out of date when a
    // successful answer reaches its onFriends, so it must fetch them again there.
    if (arg.type == 0) parserFriends(arg.json);
    Notify(&cKakaoObserver::onFriends, arg);
}

void cKakao::onLogout(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    Notify(&cKakaoObserver::onLogout, sKakaoArg(type, httpStatus, kakaoStatus, json));
}

void cKakao::onUnregister(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    Notify(&cKakaoObserver::onUnregister, sKakaoArg(type, httpStatus, kakaoStatus, json));
}

// This goes to all attached observers and leaves the pending senders alone; onMessageCurPopup is
// the path that uses one up.
void cKakao::onMessage(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    Notify(&cKakaoObserver::onMessage, sKakaoArg(type, httpStatus, kakaoStatus, json));
}

void cKakao::onMessageCurPopup(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    NotifyLastObserver(sKakaoArg(type, httpStatus, kakaoStatus, json));
}

void cKakao::onTimeline(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    Notify(&cKakaoObserver::onTimeline, sKakaoArg(type, httpStatus, kakaoStatus, json));
}

void cKakao::onResume(int type, int httpStatus, int kakaoStatus, const std::string& json) {
    onResume(sKakaoArg(type, httpStatus, kakaoStatus, json));
}

void cKakao::onResume(const sKakaoArg& arg) { Notify(&cKakaoObserver::onResume, arg); }

// --- requests to the Java part ---

bool cKakao::hasTocken() { return VUMPJniFunHelper::CallReturnBool("hasTocken"); }
void cKakao::login() { VUMPJniFunHelper::Call("login"); }
void cKakao::logout() { VUMPJniFunHelper::Call("logout"); }
void cKakao::localuser() { VUMPJniFunHelper::Call("localuser"); }
void cKakao::friends() { VUMPJniFunHelper::Call("friends"); }
void cKakao::unregister() { VUMPJniFunHelper::Call("unregister"); }
void cKakao::resume() { VUMPJniFunHelper::Call("resume"); }

// The cast goes from a node to the unrelated observer base, so it gives null for a null node and
// for a node that is not an observer; the message is then sent without a remembered sender. The
// sender is stored before the Java call, so an answer arriving during that call would already find
// it.
void cKakao::messageCurPopup(const std::string& userId, const std::string& text, const std::string& extra,
                             eng::Node* node, void*) {
    // Only an attached sender is remembered; detaching forgets it, so no answer reaches a
    // screen that has gone.
    if (auto* sender = dynamic_cast<cKakaoObserver*>(node); sender && IsObserver(sender))
        m_messageSenders.push_back(sender);
    VUMPJniFunHelper::Call("messageCurPopup", getFriendNick(userId), text, VUMPString::Get(384), text + extra);
}

void cKakao::timeline(int64_t number, const std::string& text1, const std::string& text2, const std::string& text3,
                      const std::string& text4) {
    VUMPJniFunHelper::Call("registerTimeline", number, text1, text2, text3, text4);
}

// Only http(s) addresses go to the platform's in-app browser.
void cKakao::openUrl(const std::string& url) {
    // The method name is a string looked up at run time, which the compiler cannot check, so its
    // spelling here must stay equal to the one on the Java side.
    if (isWebAddress(url)) VUMPJniFunHelper::Call("oepnUrlFromLine", url);
}
void cKakao::goStore() { VUMPJniFunHelper::Call("openMarket"); }
void cKakao::openNotice() { VUMPJniFunHelper::Call("openNotice"); }
void cKakao::openHelp() { VUMPJniFunHelper::Call("openHelp"); }
void cKakao::openTerms(bool flag) { VUMPJniFunHelper::Call("openTerms", flag ? 1 : 0); }

bool cKakao::getGameServerUrl(std::string& out) {
    out.clear();
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", out);
    // The result of the Java call is judged by the text alone, which is why out is cleared first.
    // The empty test must also come before back(), which is undefined on an empty string.
    if (out.empty()) return false;
    if (out.back() != '/') out += '/';
    return true;
}

bool cKakao::isAlpha() { return VUMPJniFunHelper::CallReturnBool("isAlpha"); }

// --- other operations ---

void cKakao::onWebviewPopup() {
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(eng::KeypadDispatcher::kTypeBackClicked);
}

void cKakao::exitGame() {
    g_Account.checkAlram();
    g_Setting.Save();
    eng::Director::getInstance()->end();
}

std::string cKakao::getLineErrorString(int code) {
    // Codes from 0x80000000 up do not fit a positive int and arrive negative. The cast restores
    // the unsigned value the labels are written in: -2130706430 becomes 0x81000002 and selects
    // text 387.
    switch (static_cast<uint32_t>(code)) {
    case 0x1001: case 0x1002: case 0x1003: case 0x1004: case 0x1005: case 0x1007: case 0x100C:
    case 0xF000: case 0xF001:
    case 0x8100A000: case 0x8100A001: case 0x8100B000: case 0x8100B001:
    case 0x8100C000: case 0x8100C001: case 0x8100D000:
        return VUMPString::Get(385);
    case 0x100B: return VUMPString::Get(386);
    case 0x81000002: return VUMPString::Get(387);
    case 0x81000005: return VUMPString::Get(388);
    case 0x81000006: return VUMPString::Get(389);
    // Gaps in the listed ranges end here too: 0x1006, for example, gives an empty string although
    // its neighbours give text 385.
    default: return std::string();
    }
}

std::string cKakao::getMsgSendErrorString(int, const std::string& fallback) { return fallback; }

