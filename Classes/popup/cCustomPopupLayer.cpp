/*
 * Drives one popup class over two layouts, a partner game banner and a bingo reward, with m_type
 * deciding which behaviour applies. Both main buttons send a request first and act only when its
 * reply reports success, while a failed reply shows a hint and leaves the popup open. Every way
 * out goes through runExit() and ends in finish(), which closes the popup and opens the bingo
 * board if a claim set m_cmdType to 1.
 */
#include "Classes/popup/cCustomPopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBingoEventLayer.h"
#include "Classes/popup/cHintLayer.h"

#include "jni/VUMPJniFunHelper.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <string>

cCustomPopupLayerBuilderLoader* cCustomPopupLayerBuilderLoader::loader() {
    auto* l = new cCustomPopupLayerBuilderLoader();
    l->autorelease();
    return l;
}

cCustomPopupLayer* cCustomPopupLayer::create() {
    auto* p = new cCustomPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cCustomPopupLayer::init() { return cPopupLayer::init(); }

// The two releases balance the retains taken when the layout bound these nodes; either is null if
// the layout did not name it.
cCustomPopupLayer::~cCustomPopupLayer() {
    dropAnimationManager(m_animationManager, this);
    if (mAgree) mAgree->release();
    if (mText) mText->release();
}

cCustomPopupLayer* cCustomPopupLayer::show(eng::Node* parent, int type) {
    // The type picks the file, and an unknown type returns before anything is loaded.
    const char* layout = type == TYPE_PARTNER_BANNER ? kBannerLayout : type == TYPE_BINGO_REWARD ? kBingoLayout : nullptr;
    if (!layout) return nullptr;
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCustomPopupLayer*>(
        readLayout(layout, parent, kLoaderName, cCustomPopupLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCustomPopupLayer - %s does not give the popup", layout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setType(type);
    return popup;
}

// All four conditions must hold: the mission is active, the banner is not hidden for today, and
// stages 1 and 5 are both still 0.
bool cCustomPopupLayer::isBannerDue() {
    const cAccount::sMission& mission = g_Account.GetMission();
    return g_Account.isActiveAniZadiveMission() && !g_Setting.isTodayHide_Client(kHideTodayId) &&
           mission.zadiveStage1 == 0 && mission.zadiveStage5 == 0;
}

void cCustomPopupLayer::onEnter() {
    if (m_type == TYPE_BINGO_REWARD && mText)
        mText->setString(VUMPString::Format(kTextBingoReward, g_Account.getBingoEvent().completions));
    cPopupLayer::onEnter();
    // The check mark starts hidden, so the first tap on the box always ticks it.
    if (mAgree) mAgree->setVisible(false);
}

void cCustomPopupLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cCustomPopupLayer::runExit() {
    if (!runSequence(m_animationManager, "exit")) finish();
}

// The command is copied and cleared before the close, as the popup may be gone afterwards;
// clearing it also keeps a second call from opening another board. The board goes on the current
// main layer and needs nothing from this popup.
void cCustomPopupLayer::finish() {
    const bool openBoard = m_cmdType == 1;
    m_cmdType = 0;
    close(this);   // may destroy this popup
    if (!openBoard) return;
    if (eng::Node* main = getCurrentMainLayer())
        if (cBingoEventLayer* board = cBingoEventLayer::show(main)) main->addChild(board);
}

// --- buttons ---

void cCustomPopupLayer::onOk(eng::Ref*, unsigned int) {
    // Without an "exit" sequence this closes the popup at once, so only the global sound object is
    // used after it.
    runExit();
    g_SoundLobby.playBtn();
}

void cCustomPopupLayer::onButton1(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_type == TYPE_PARTNER_BANNER) onButtonExternGame();
}

void cCustomPopupLayer::onButtonExternGame() {
    reportPartnerInstall(this, callfuncND_selector(cCustomPopupLayer::onExternalGameN), kBannerId);
}

// Static, with the reply target passed in, so other code can send the same report with its own
// banner id and handler.
bool cCustomPopupLayer::reportPartnerInstall(eng::Node* target, eng::SEL_CallFuncND method, int bannerId) {
    const bool installed = isInstalledApp(g_Config.getAppName_DizidozEdozur());
    cRequest request("zadive-banner");
    request.put("game-installed", installed ? "Y" : "N");
    request.put("banner-id", bannerId);
    request.send(target, method, true, g_MainmenuLayer);
    return installed;
}

void cCustomPopupLayer::onExternalGameN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getParent());
        return;
    }
    // Read before the popup may close: the launch ends the app.
    const std::string app = g_Config.getAppName_DizidozEdozur();
    // runExit() may close and destroy the popup at once; the extra reference keeps it alive until
    // the launch call has returned.
    retain();
    runExit();
    excuteApp(app);
    release();
}

// Flips the mark and, for the banner, saves the new state under id 3. The first tap shows the
// mark, saves true and closes, after which isBannerDue() is false for the day; a tap that clears
// the mark saves false and leaves the popup open.
void cCustomPopupLayer::onCheckToday(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!mAgree) return;
    const bool visible = !mAgree->isVisible();
    mAgree->setVisible(visible);
    const int type = m_type;
    if (type == TYPE_PARTNER_BANNER) {
        // Off the frame thread, as every setter's save: the tap must not wait on the disk.
        g_Setting.saveTodayHideTime_Client(kHideTodayId, visible);
    }
    if (visible) runExit();
}

// The reward flag is left alone until onEventBingoGameN() sees success, so the claim can be
// repeated after a failure.
void cCustomPopupLayer::onBingoGetReward(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("event");
    request.put("type", "bingo");
    request.send(this, callfuncND_selector(cCustomPopupLayer::onEventBingoGameN), true, this);
}

void cCustomPopupLayer::onEventBingoGameN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // Has to be set before runExit(), because finish() may run inside that call and reads it to
    // decide whether to open the board.
    m_cmdType = 1;
    g_Account.getBingoEvent().setReward(false);
    runExit();
}

// --- the layout ---

void cCustomPopupLayer::completedAnimationSequenceNamed(const char* name) {
    // The comparison is case-sensitive: these layouts use "exit" in lower case, unlike the "Exit"
    // of the coupon and credits popups. The null test comes first because a std::string cannot be
    // built from null.
    if (name && std::string(name) == "exit") finish();
}

bool cCustomPopupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mAgree", eng::Sprite*, mAgree);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    return false;
}

eng::SEL_MenuHandler cCustomPopupLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// The strings must match the handler names stored in the layouts; both layouts share this one
// table, and a name outside it resolves to nullptr.
eng::SEL_CCControlHandler cCustomPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCustomPopupLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton1", cCustomPopupLayer::onButton1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCheckToday", cCustomPopupLayer::onCheckToday);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBingoGetReward", cCustomPopupLayer::onBingoGetReward);
    return nullptr;
}
