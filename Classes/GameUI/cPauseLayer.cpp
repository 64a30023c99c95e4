/*
 * Runs the pause popup and turns one button press into a call on the HUD. Each handler first
 * passes accept, which closes the input, and ends in finish, which closes the popup and reports to
 * g_GameUILayer. Replay and exit go through leave, which may wait for the server's reply to a
 * challenge cancel before finishing. Since the HUD's reaction can free the popup, code that runs
 * after finish holds its own reference.
 */
#include "Classes/GameUI/cPauseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/GameUI/cPauseLayer";
const int kOtherNodeLine = 120;

eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
} // namespace

cPauseLayerBuilderLoader* cPauseLayerBuilderLoader::loader() {
    auto* l = new cPauseLayerBuilderLoader();
    l->autorelease();
    return l;
}

cPauseLayer* cPauseLayer::create() {
    auto* p = new cPauseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPauseLayer::cPauseLayer() { setParentPause(true); }

cPauseLayer::~cPauseLayer() {
    // Also dropped in onExit; this covers a popup destroyed without ever having entered a scene.
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mOtherNode);
}

cPauseLayer* cPauseLayer::createCCbi(eng::Node* owner, bool /*flag*/) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives null both for an unreadable file and for a root of another class, and either
    // leads to the bare popup.
    auto* p = dynamic_cast<cPauseLayer*>(readLayout(kLayout, owner, "cPauseLayer", cPauseLayerBuilderLoader::loader(), &manager));
    if (p) {
        p->setAnimationManager(manager);
    } else {
        eng::log("[W] cPauseLayer - %s does not give the popup; a bare one stands in", kLayout);
        p = create();
        if (!p) return nullptr;
        p->addBareButton("mContinue", "Continue", 240, 520, cccontrol_selector(cPauseLayer::onContinue));
        p->addBareButton("mReplay", "Replay", 240, 440, cccontrol_selector(cPauseLayer::onReplay));
        p->addBareButton("mExit", "Exit", 240, 360, cccontrol_selector(cPauseLayer::onExit2));
        p->addBareButton("mTutorial", "Tutorial", 240, 280, cccontrol_selector(cPauseLayer::onTutorial));
    }
    p->setName("pause");
    return p;
}

void cPauseLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

bool cPauseLayer::onAssignCCBMemberVariable(eng::Ref*, const char* name, eng::Node* node) {
    if (name && std::strcmp(name, "mOtherNode") == 0)
        return bindMember(mOtherNode, node, kSource, "onAssignCCBMemberVariable", kOtherNodeLine);
    return false;
}

eng::SEL_CCControlHandler cPauseLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onContinue", cPauseLayer::onContinue);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay", cPauseLayer::onReplay);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onExit", cPauseLayer::onExit2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTutorial", cPauseLayer::onTutorial);
    return nullptr;
}

void cPauseLayer::onEnter() {
    cPopupLayer::onEnter();
    // Multi-touch is off while the popup is up; onExit turns it on again, so the two must stay
    // paired.
    touches()->setMultiTouchEnabled(false);
    if (g_Account.isHiddenGameMode() && mOtherNode) mOtherNode->setVisible(false);
}

void cPauseLayer::onExit() {
    touches()->setMultiTouchEnabled(true);
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mOtherNode);
}

bool cPauseLayer::accept(Action action) {
    // Nothing here opens the input again, so a second press, even on another button while a cancel
    // request is under way, is dropped.
    if (!m_inputOpen) return false;
    m_inputOpen = false;
    // Kept because the cancel reply arrives later and has to know whether replay or exit was
    // chosen.
    m_action = action;
    g_SoundLobby.playBtn();
    return true;
}

void cPauseLayer::finish(bool charge) {
    retain();   // the HUD's reaction may drop the last other reference
    close(this);
    if (g_GameUILayer) g_GameUILayer->onPauseClose(charge);
    release();
}

void cPauseLayer::onContinue(eng::Ref*, unsigned int) {
    if (!accept(kContinue)) return;
    eng::Director::getInstance()->resume();
    finish(true);
}

void cPauseLayer::onReplay(eng::Ref*, unsigned int) {
    if (!accept(kReplay)) return;
    const int game = cMainmenuLayer::getGameType();
    if (g_Setting.getGameUpdateType(game) == 1) {
        // The update notice then shows once more at the next round of the game.
        g_Setting.setGameUpdateTime(game, VUMPTime());
        // Type 2 no longer matches the test above, so another replay does not move the stored
        // time.
        g_Setting.setGameUpdateType(game, 2);
    }
    leave(true);
}

void cPauseLayer::onExit2(eng::Ref*, unsigned int) {
    if (!accept(kExit)) return;
    leave(false);
}

void cPauseLayer::leave(bool replay) {
    // Ends the trial before the challenge check, so it is done on both ways out.
    if (g_Config.getIsFreeService() && g_freeData.getIsExperienceUsing()) {
        g_freeData.setExperienceGameEndPlay(false);
        g_Account.setFreeExperienceCharacter(0);
    }
    if (togetherCancel()) return;   // the reply finishes the way out
    g_Setting.setHideTutorialWhenNextPlay(cMainmenuLayer::getGameType());
    // finish releases its own reference before it returns, so this one keeps the popup alive until
    // the last line.
    retain();
    finish(true);
    if (g_GameUILayer) g_GameUILayer->setNextScene(replay);
    release();
}

void cPauseLayer::onTutorial(eng::Ref*, unsigned int) {
    if (!accept(kTutorial)) return;
    eng::Director::getInstance()->resume();
    // The tutorial opens from a timer 0.01 seconds later, not inside the button's handler, and
    // only after the director has been resumed.
    scheduleOnce(schedule_selector(cPauseLayer::openTutorial), kTutorialDelay);
}

void cPauseLayer::openTutorial(float) {
    retain();
    // Opening the tutorial is the one choice that closes without the pause penalty.
    finish(false);
    if (g_GameUILayer) {
        g_GameUILayer->setPauseTutorial(true);
        g_GameUILayer->showTutorial(false, false);
    }
    release();
}

bool cPauseLayer::togetherCancel() {
    if (!g_Challenge.isChallengeGame()) return false;
    const int game = cMainmenuLayer::getGameType();
    const sChallenger* challenge = g_Challenge.getChallengeInfo(game);
    // A game without a challenge entry counts as kNone and returns false below, so challenge is
    // never null where friendId is read.
    const int state = challenge ? challenge->state : cChallenge::kNone;
    const char* key = nullptr;
    // The player's own challenge (or a rematch) names the friend as "fusn"; one received as "cusn".
    if (state == cChallenge::kSent || state == cChallenge::kRematch) key = "fusn";
    else if (state == cChallenge::kReceived) key = "cusn";
    else return false;
    cRequest request("cancelchallenge");
    request.put(key, challenge->friendId);
    request.put("game", game);
    request.send(this, callfuncND_selector(cPauseLayer::onTogetherCancelN), true, this);
    g_Account.addMessage(0, VUMPString::Get(kCancelMessage));
    return true;
}

void cPauseLayer::onTogetherCancelN(eng::Node*, void* data) {
    cResponse reply(data);
    // The local challenge is cleared only on success code 0; after a failure it stays recorded.
    if (reply.getSuccess() == 0) g_Challenge.clearChallenge(cMainmenuLayer::getGameType());
    // Whatever the answer, the round is left as chosen.
    retain();
    eng::Director::getInstance()->resume();
    finish(true);
    // m_action is read after finish, which is why the reference taken above is needed.
    if (g_GameUILayer) g_GameUILayer->setNextScene(m_action == kReplay);
    release();
}
