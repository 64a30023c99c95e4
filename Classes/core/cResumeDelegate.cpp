/*
 * Takes the player back into the session after the app returns: a platform resume first, then a
 * "refresh" with the game server, whose answer updates the account or ends the session. Both steps
 * normally start from a one-shot schedule, for which the node attaches itself to the running
 * scene. m_resumeRequested holds off a second platform request until onResume() clears it, and
 * fixed tags on the running scene show which popup or overlay is up. The ways out of a dead
 * session lead through goCi() to the title scene.
 */
#include "Classes/core/cResumeDelegate.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"


cResumeDelegate* g_ResumeDelegate = nullptr;

namespace {
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }
} // namespace

// One shared set, built on the first call, so a link can be set before any session node exists.
cResumeDelegate::Links& cResumeDelegate::links() {
    static Links l;
    return l;
}

// --- construction ---

cResumeDelegate::cResumeDelegate() {
    init();
    setName("resumeDelegate");
    m_resumeRequested = false;
    g_Kakao.attachObserver(this);
    cPopupLayer::addExcludeScheduler(this);
}

cResumeDelegate::~cResumeDelegate() {
    // Undoes the constructor's registrations, which were made with this pointer and must not
    // outlive the node.
    g_Kakao.dettachObserver(this);
    cPopupLayer::removeExcludeScheduler(this);
    // Destroying an instance that is not the registered one leaves the global alone.
    if (g_ResumeDelegate == this) g_ResumeDelegate = nullptr;
}

// --- helpers ---

bool cResumeDelegate::runningSceneHas(int tag) {
    eng::Scene* scene = runningScene();
    return scene && scene->getChildByTag(tag) != nullptr;
}

void cResumeDelegate::attachToRunningScene() {
    // A node that already has a parent stays there, and so does a schedule pending on it.
    if (getParent()) return;
    if (eng::Scene* scene = runningScene()) scene->addChild(this);
}

bool cResumeDelegate::isPopup() const { return runningSceneHas(kTagResumePopup) || runningSceneHas(kTagRequesting); }

// --- background and foreground ---

void cResumeDelegate::pause() {
    const Links& l = links();
    // Calling an empty std::function throws, so a link is tested before it is called.
    if (!l.isRoundPausable || !l.isRoundPausable()) return;
    if (runningSceneHas(kTagResumePopup) || runningSceneHas(kTagRequesting)) return;
    if (l.pauseRound) l.pauseRound();
}

void cResumeDelegate::resume() { resumeLine(); }

void cResumeDelegate::resumeLine() {
    if (!g_Kakao.hasTocken()) return;
    attachToRunningScene();
    // Only attached nodes run their schedules: without a scene the platform is asked at once.
    if (!getParent()) {
        cmdResumeLine();
        return;
    }
    // The selector resolves to the float overload, which asks the platform; the one without an
    // argument would only schedule again.
    scheduleOnce(schedule_selector(cResumeDelegate::resumeLine), 0.01f);
}

void cResumeDelegate::resumeLine(float) { cmdResumeLine(); }

bool cResumeDelegate::cmdResumeLine() {
    if (m_resumeRequested || runningSceneHas(kTagResumePopup)) return false;
    // Set before the call: if the answer came from inside g_Kakao.resume(), setting it afterwards
    // would leave it true and block later resumes.
    m_resumeRequested = true;
    g_Kakao.resume();
    return true;
}

// Both calls do nothing while the resume popup is on the scene, so it must be gone by now. The
// overlay goes up first so that even an immediate answer finds it to remove.
void cResumeDelegate::retryResumeLine() {
    addRequesting();
    cmdResumeLine();
}

void cResumeDelegate::cancelResumeLine() {
    g_Kakao.logout();
    goCi();
}

// --- the platform's answer ---

void cResumeDelegate::onResume(const sKakaoArg& arg) {
    // Cleared ahead of every branch, so that whatever the answer, a later return or the retry
    // button can ask again.
    m_resumeRequested = false;
    removeRequesting();
    eng::Scene* scene = runningScene();
    if (arg.type == 0) {
        if (arg.kakaoStatus == 0) {
            resumeGameServer();
            return;
        }
        if (!scene) return;
        // Type 0 with a nonzero status offers no retry: the only button logs out and goes to the
        // title scene.
        cPopupOk* popup = cPopupOk::get(nullptr, VUMPString::Get(376), this,
                                        callfunc_selector(cResumeDelegate::cancelResumeLine));
        if (!popup) return;
        popup->setParentPause(true);
        scene->addChild(popup, kPopupZOrder, kTagResumePopup);
        return;
    }
    // For the other types the status decides: 8197 logs out and returns to the title without
    // asking, 12289 does nothing more, and a status not listed, say 5, gets the box with retry and
    // cancel.
    switch (arg.kakaoStatus) {
    case 8196:
    case 8197:
    case 8198:
        g_Kakao.logout();
        goCi();
        return;
    case 12289:
        return;
    default:
        break;
    }
    if (!scene || runningSceneHas(kTagResumePopup)) return;
    const std::string text = VUMPString::Format(0, cKakao::getLineErrorString(arg.kakaoStatus));
    cPopupOkCancel* popup = cPopupOkCancel::create(nullptr, this, callfunc_selector(cResumeDelegate::retryResumeLine),
                                                   this, callfunc_selector(cResumeDelegate::cancelResumeLine), text);
    if (!popup) return;
    popup->setParentPause(true);
    scene->addChild(popup, kPopupZOrder, kTagResumePopup);
}

// --- "refresh" ---

void cResumeDelegate::resumeGameServer() {
    if (!g_Account.IsLogin()) return;
    attachToRunningScene();
    // Without a scene the "refresh" is dropped, unlike the platform request in resumeLine(), which
    // is then made at once.
    if (!getParent()) return;
    scheduleOnce(schedule_selector(cResumeDelegate::resumeGameServer), 0.01f);
}

void cResumeDelegate::resumeGameServer(float) {
    if (!getParent()) return;
    cRequest request("refresh");
    // "refresh" sends a JSON body of its own: the parameter list copied in, nothing added.
    Json::Value body;
    request.getParamList()->getJson(body);
    request.send(this, callfuncND_selector(cResumeDelegate::onResumeGameServer), false, nullptr, body);
    // Leaving the scene may drop the last other reference while this method still runs; the extra
    // one, handed to the autorelease pool below, outlasts the call. The request's relay then keeps
    // the detached node alive for the reply.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

void cResumeDelegate::onResumeGameServer(eng::Node*, void* data) {
    cResponse response(data);
    // Must precede getValue(): it is getSuccess() that fills the response with the decoded reply.
    const int result = response.getSuccess();
    if (result == 99) {
        onSessionExpired();
    } else if (result == 98) {
        onSessionExpiredByAnotherDevice();
    } else if (result == 0) {
        // The account is updated before "changecash" goes out, so its observers find the new
        // values. Results other than 0, 98 and 99, such as -2 for a failed transfer, show no box
        // here.
        g_Account.onRefresh(response.getValue());
        eng::NotificationCenter::getInstance()->postNotification("changecash");
    }
}

// --- ending the session ---

void cResumeDelegate::onSessionExpired() { showSessionEnd(83); }

void cResumeDelegate::onSessionExpiredByAnotherDevice() { showSessionEnd(602); }

void cResumeDelegate::showSessionEnd(int textNumber) {
    eng::Scene* scene = runningScene();
    if (!scene || runningSceneHas(kTagSessionEndPopup)) return;
    const Links& l = links();
    if (l.isTitleShowing && l.isTitleShowing()) return;
    // A tutorial may hold the touch lock; the box must be pressable.
    eng::Director::getInstance()->getTouchDispatcher()->setTouchLock(nullptr, {});
    // The button runs goCi() directly, without the platform logout that cancelResumeLine() does.
    cPopupOk* popup = cPopupOk::get(nullptr, VUMPString::Get(textNumber), this, callfunc_selector(cResumeDelegate::goCi));
    if (!popup) return;
    popup->setParentPause(true);
    scene->addChild(popup, kPopupZOrder, kTagSessionEndPopup);
}

void cResumeDelegate::goCi() {
    const Links& l = links();
    eng::Scene* title = l.createTitleScene ? l.createTitleScene() : nullptr;
    // Covers an unset link as well as one that returns null, so replaceScene() is not handed a
    // null title.
    if (!title) {
        eng::log("[W] cResumeDelegate - no title scene to return to; running a bare scene");
        title = eng::Scene::create();
    }
    eng::Director::getInstance()->replaceScene(title);
}

// --- waiting overlay ---

void cResumeDelegate::addRequesting() {
    eng::Scene* scene = runningScene();
    if (!scene || runningSceneHas(kTagResumePopup)) return;
    // One overlay at a time: a second purchase or retry keeps the one that is up.
    if (runningSceneHas(kTagRequesting)) return;
    cRequestingLayer* overlay = cRequestingLayer::create(this, false, true);
    if (!overlay) return;
    overlay->setParentPause(true);
    scene->addChild(overlay, kPopupZOrder, kTagRequesting);
}

void cResumeDelegate::removeRequesting() {
    eng::Scene* scene = runningScene();
    if (!scene) return;
    // Looks on the current scene only; an overlay put on an earlier scene is not found here.
    if (eng::Node* overlay = scene->getChildByTag(kTagRequesting)) overlay->removeFromParentAndCleanup(true);
}
