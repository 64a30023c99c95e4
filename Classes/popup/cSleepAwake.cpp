/*
 * Runs a popup built from a layout: show reads it, the layout reader binds the named label, check
 * marks and buttons, and each entry paints them from the account's wake-up record. A claim goes
 * out as an "event" request, and its reply updates that record before the popup is painted again,
 * so the record decides what can be pressed. OK leads to the exit animation, at once or after a
 * question, and the end of that animation closes the popup.
 */
#include "Classes/popup/cSleepAwake.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/label/LabelBMFont.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <climits>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "jni/../../Classes/popup/cSleepAwake";

// The parent of the close question and of a failure's toast: the lobby, else the popup's own.
eng::Node* lobbyOr(eng::Node* popup) {
    // A popup that has no parent stands in for itself, so the caller always gets a node to show
    // on.
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return popup->getParent() ? popup->getParent() : popup;
}
} // namespace

cSleepAwakeBuilderLoader* cSleepAwakeBuilderLoader::loader() {
    auto* l = new cSleepAwakeBuilderLoader();
    l->autorelease();
    return l;
}

// Two-step construction: a failed init deletes the object and gives nullptr; otherwise the popup
// is autoreleased, and the caller has to attach or retain it to keep it.
cSleepAwake* cSleepAwake::create() {
    auto* p = new cSleepAwake();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cSleepAwake::init() { return cPopupLayer::init(); }

cSleepAwake::~cSleepAwake() {
    // onExit drops the manager as well; this call covers a popup that got its manager but was
    // destroyed without ever entering.
    dropAnimationManager(m_animationManager, this);
    for (int i = 0; i < kSteps; ++i) {
        eng::safeRelease(mCheck[i]);
        eng::safeRelease(mReward[i]);
    }
    eng::safeRelease(mAwakeCnt);
}

cSleepAwake* cSleepAwake::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast gives nullptr both for a layout that yields no node and for one whose root is of
    // another class, so the log line below stands for either case.
    auto* popup = dynamic_cast<cSleepAwake*>(
        readLayout(kLayout, parent, kLoaderName, cSleepAwakeBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cSleepAwake - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimation(manager);
    return popup;
}

void cSleepAwake::setAnimation(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

void cSleepAwake::onEnter() {
    cPopupLayer::onEnter();
    // Painting waits until here because show has bound the layout's nodes by the time the caller
    // can attach the popup.
    onRefresh();
}

void cSleepAwake::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cSleepAwake::onRefresh() {
    const cAccount::sSleepAwake& record = g_Account.getSleepAwake();
    if (mAwakeCnt) mAwakeCnt->setString(cTextFormat::formatText("%d", record.count));
    for (int i = 0; i < kSteps; ++i) {
        // The limit itself counts as reached. With a count of 12 and only the first step claimed,
        // step 5 shows its check and a disabled button, step 10 an enabled button, and steps 30
        // and 50 show neither.
        const bool reached = cAccount::sSleepAwake::kThresholds[i] <= record.count;
        if (mCheck[i]) mCheck[i]->setVisible(reached && record.claimed[i]);
        if (mReward[i]) {
            mReward[i]->setVisible(reached);
            mReward[i]->setEnabled(reached && !record.claimed[i]);
        }
    }
}

// Counts from the buttons and not from the record, so the answer is only as fresh as the last
// onRefresh. Hidden buttons are disabled too, but both states are tested.
int cSleepAwake::claimableCount() const {
    int n = 0;
    for (eng::ControlButton* button : mReward)
        if (button && button->isVisible() && button->isEnabled()) ++n;
    return n;
}

void cSleepAwake::onOk(eng::Ref*, unsigned int) {
    // Brings the buttons up to date first, since claimableCount reads them to choose between
    // closing and asking. The question gets onClose1 for its OK and no callback for its cancel, so
    // declining runs nothing here.
    onRefresh();
    if (claimableCount() == 0)
        onClose1();
    else
        cPopupOkCancel::show(lobbyOr(this), this, callfunc_selector(cSleepAwake::onClose1), nullptr, nullptr,
                             VUMPString::Get(kTextCloseAnyway));
    g_SoundLobby.playBtn();
}

// Only starts the closing; the popup is removed when the sequence "exit" reports its end to
// completedAnimationSequenceNamed.
void cSleepAwake::onClose1() { closeThroughExit(m_animationManager, m_closing); }

// The handler's arguments are not used to tell the buttons apart, so each step has its own. Layout
// names count from 1 and steps from 0: onReward3 sends step 2, the 30 wake-ups.
void cSleepAwake::onReward1(eng::Ref*, unsigned int) { sendReward(0); }
void cSleepAwake::onReward2(eng::Ref*, unsigned int) { sendReward(1); }
void cSleepAwake::onReward3(eng::Ref*, unsigned int) { sendReward(2); }
void cSleepAwake::onReward4(eng::Ref*, unsigned int) { sendReward(3); }

void cSleepAwake::sendReward(int step) {
    g_SoundLobby.playBtn();
    cRequest request("event");
    request.put("type", "wakeup");
    // The server is told the threshold, not the step's index: step 1 goes out as reward 10. The
    // step must lie between 0 and kSteps - 1, as it indexes the table directly.
    request.put("reward", cAccount::sSleepAwake::kThresholds[step]);
    request.send(this, callfuncND_selector(cSleepAwake::onRewardN), true, this);
}

// Shared by all four claims. Which step is now claimed is taken from the reply through the
// record's read, not remembered from the button pressed.
void cSleepAwake::onRewardN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    // A refusal leaves the record and the buttons as they were, so the step can be pressed again.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), lobbyOr(this));
        return;
    }
    const Json::Value* event = acctjson::object(response.getValue(), "wakeup-event");
    if (!event) return;
    g_Account.onReciveByMessage(*event);
    const int coins = acctjson::IIn(*event, "addcoin", 0, INT_MAX, 0);
    g_Account.getSleepAwake().read(*event);
    // The reply may come when the popup is no longer on the running scene. The gift layer is then
    // skipped, while the account has taken the reply in already and the steps below still run.
    if (coins != 0 && isRunning())
        if (cGiftCoinLayer* gift = cGiftCoinLayer::show(this, coins, VUMPString::Format(kTextCoins, coins)))
            addChild(gift);
    // Has to follow the record's read above; painted earlier, the claimed step would still show an
    // enabled button.
    onRefresh();
    eng::NotificationCenter::getInstance()->postNotification("changecash");
}

void cSleepAwake::completedAnimationSequenceNamed(const char* name) {
    // Other sequences of the layout end here as well and are ignored; the null test comes first
    // because strcmp needs a valid string.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

bool cSleepAwake::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    const std::string name = pMemberVariableName;
    if (name == "mAwakeCnt") return bindMember(mAwakeCnt, pNode, kSource, __FUNCTION__, __LINE__);
    for (int i = 0; i < kSteps; ++i) {
        // Layout names are numbered from 1, the arrays from 0: "mCheck1" goes to mCheck[0] and
        // "mReward4" to mReward[3]. A name outside 1 to kSteps falls through to false.
        const std::string n = std::to_string(i + 1);
        if (name == "mCheck" + n) return bindMember(mCheck[i], pNode, kSource, __FUNCTION__, __LINE__);
        if (name == "mReward" + n) return bindMember(mReward[i], pNode, kSource, __FUNCTION__, __LINE__);
    }
    return false;
}

eng::SEL_MenuHandler cSleepAwake::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cSleepAwake::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // Each macro line returns its handler when target and name match, so nullptr below means that
    // none did. The strings must stay equal to the layout's selector names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cSleepAwake::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReward1", cSleepAwake::onReward1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReward2", cSleepAwake::onReward2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReward3", cSleepAwake::onReward3);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReward4", cSleepAwake::onReward4);
    return nullptr;
}
