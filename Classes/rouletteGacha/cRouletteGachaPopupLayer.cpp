/*
 * Runs the wheel around two requests, spinning and taking. PlaySpin() checks count and price, then
 * sends; onSpinN() stores the reply and starts the chosen segment's animation, whose end leads to
 * spinStopped(), where the coins are multiplied. PlayOk() opens the invitation, plays the closing
 * animation or sends a take, and the last two paths end in finish(). g_rouletteGacha holds the
 * spin count, price and coins, while m_busy keeps a second action from starting during one in
 * progress. updateTime() drives the coin count-up and the delayed choices of the invitation.
 */
#include "Classes/rouletteGacha/cRouletteGachaPopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/rouletteGacha/cRouletteGachaInductionPopup.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace acctjson;

namespace {
const char* const kSource = "Classes/rouletteGacha/cRouletteGachaPopupLayer";
const char* const kCommand = "roulette";
// The "type" of a take; a spin sends the value that g_rouletteGacha.PlaySpin() returns instead.
const int kTakeWithoutSpin = 0;
const int kTopSegment = cRouletteGacha::kSegments;
const int kEffectZ = 1000;

// Segment 3 gives "a_3" for the stop animation and "a_3e" for the closing one. Even the longest
// int fits the buffer: 2 characters, 11 for the number, the "e" and the terminator make 15.
std::string sequenceName(int segment, bool closing) {
    char name[16];
    std::snprintf(name, sizeof name, closing ? "a_%de" : "a_%d", segment);
    return name;
}

std::string decimal(long long v) { return std::to_string(v); }

// Follows the balance updates in onSpinN(), spinStopped() and onOkN(), so that observers of
// "changecash" learn of the new amounts.
void changeCash() { eng::NotificationCenter::getInstance()->postNotification("changecash"); }

// Coins worked out in 64 bits, kept within 0 and the int range: the multipliers come from the
// server, and a hostile one must not wrap the amount into a negative one.
int clampCoins(long long v) { return static_cast<int>(std::max<long long>(0, std::min<long long>(v, INT32_MAX))); }
} // namespace

cRouletteGachaPopupLayer* cRouletteGachaPopupLayer::create() {
    auto* p = new cRouletteGachaPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRouletteGachaPopupLayerLoader* cRouletteGachaPopupLayerLoader::loader() {
    auto* l = new cRouletteGachaPopupLayerLoader();
    l->autorelease();
    return l;
}

cRouletteGachaPopupLayer* cRouletteGachaPopupLayer::show(eng::Ref* owner) {
    // Every wheel has its own three spins: a second bonus game in one run starts from row 1.
    g_rouletteGacha.ResetSpinCount();
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cRouletteGachaPopupLayer*>(
        readLayout(kLayout, owner, "cRouletteGachaPopupLayer", cRouletteGachaPopupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRouletteGachaPopupLayer - %s does not give the wheel", kLayout);
        return nullptr;
    }
    // The spin count was reset before this point, so the labels below show the first row and the
    // character bonus of an unplayed wheel.
    popup->setAnimationManager(manager);
    popup->SetScaleNumber();
    popup->SetCoinNumber(true);
    return popup;
}

cRouletteGachaPopupLayer::~cRouletteGachaPopupLayer() {
    // Repeats the drops of onExit() for a wheel that show() returned but that was never attached.
    dropAnimationManager(m_animationManager, this);
    dropAnimationManager(m_effectManager1, this);
    dropAnimationManager(m_effectManager2, this);
    eng::safeRelease(m_effect1);
    eng::safeRelease(m_effect2);
    eng::safeRelease(mSpinFree);
    eng::safeRelease(mSpinRuby);
    eng::safeRelease(mGetBonusCoin);
    eng::safeRelease(mSelectedScale);
    eng::safeRelease(mCoinResult);
    eng::safeRelease(mRubyCount);
    eng::safeRelease(mCharacterBonus);
    eng::safeRelease(mCharacterBonusShadow);
    eng::safeRelease(mInitScale);
    for (eng::LabelBMFont*& label : mScale) eng::safeRelease(label);
}

bool cRouletteGachaPopupLayer::init() { return cPopupLayer::init(); }

void cRouletteGachaPopupLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// --- labels ---

int cRouletteGachaPopupLayer::characterBonus() const {
    // The bonus counts once. m_firstSpin turns false only after the first result is worked out, so
    // a failed first spin keeps the bonus for the next try.
    if (!m_firstSpin) return 0;
    const cAccount::sCharacter* character = g_Account.getCharacter();
    // The level is capped at 1000 while still unsigned, so a huge value cannot turn negative in
    // the cast. Without a character the bonus is 0.
    return character ? static_cast<int>(std::min<uint32_t>(character->level, 1000)) : 0;
}

int cRouletteGachaPopupLayer::requestCoin() const {
    return clampCoins(static_cast<long long>(g_rouletteGacha.GetCurBonusCoin()) + characterBonus());
}

void cRouletteGachaPopupLayer::SetScaleNumber() {
    // The spin count doubles as the row index: 0 before the first spin, 1 before the second. This
    // has to run before the new spin is counted, or the labels would show the following row.
    const int* row = g_rouletteGacha.GetScaleNumbers(g_rouletteGacha.GetSpinCount());
    for (int i = 0; i < cRouletteGacha::kSegments; ++i)
        if (mScale[i]) mScale[i]->setString(decimal(row[i]));
}

// With initial false this does more than fill labels: it multiplies the stored bonus coin, so it
// may run only once per spin result.
void cRouletteGachaPopupLayer::SetCoinNumber(bool initial) {
    const std::string bonus = "+" + decimal(characterBonus());
    if (mCharacterBonus) mCharacterBonus->setString(bonus);
    if (mCharacterBonusShadow) mCharacterBonusShadow->setString(bonus);
    // Read before the multiplication, so mGetBonusCoin shows the amount that was played for, not
    // the amount won.
    const int coin = g_rouletteGacha.GetCurBonusCoin();
    if (mGetBonusCoin) mGetBonusCoin->setString(decimal(coin));
    if (mInitScale) mInitScale->setVisible(initial);
    if (mSelectedScale) mSelectedScale->setVisible(!initial);
    if (initial) {
        if (mCoinResult) mCoinResult->setString("?");
        return;
    }
    if (mSelectedScale) mSelectedScale->setString(decimal(m_serverScale));
    // With 100 coins, level 20 and scale 3 the first spin stores 3 * (100 + 20) = 360. A second
    // spin with scale 2 has no bonus left and stores 2 * 360 = 720.
    g_rouletteGacha.SetCurBonusCoin(
        clampCoins(static_cast<long long>(m_serverScale) * (static_cast<long long>(coin) + characterBonus())));
    if (mRubyCount) mRubyCount->setString(decimal(g_rouletteGacha.GetNextRuby()));
}

void cRouletteGachaPopupLayer::setEffectsVisible(bool first, bool second) {
    if (m_effect1) m_effect1->setVisible(first);
    if (m_effect2) m_effect2->setVisible(second);
}

// --- spinning ---

void cRouletteGachaPopupLayer::PlaySpin() {
    // Touches go off before anything is checked; the early exits for a used-up wheel and for
    // missing rubies turn them on again and clear m_busy.
    setTouchDispatch(false);
    g_SoundLobby.playNamedEffect("E_SPIN_BUTTON_04");
    if (m_busy) return;
    m_busy = true;
    const int spins = g_rouletteGacha.GetSpinCount();
    if (spins >= cRouletteGacha::kSpins || m_finished) {
        // Every spin of this wheel is made: no fourth row exists to play.
        m_busy = false;
        setTouchDispatch(true);
        return;
    }
    // The first spin skips the price check because it is free. A price equal to the balance
    // passes: 30 rubies are enough for a price of 30.
    if (spins > 0 && static_cast<long long>(g_rouletteGacha.GetNextRuby()) > static_cast<long long>(g_Account.getMilk())) {
        m_busy = false;
        // Nothing has been counted or sent yet, so after the box, or a visit to the shop, the
        // player can press spin again at the same price.
        cPopupOkCancel::show(boxParent(), this, callfunc_selector(cRouletteGachaPopupLayer::onMilkShopOpen), nullptr,
                             nullptr, VUMPString::Get(kTextNoRubies));
        setTouchDispatch(true);
        return;
    }
    SetScaleNumber();
    SetCoinNumber(true);
    setEffectsVisible(false, false);
    // Counts the spin before the server has confirmed it; onSpinN() calls ErrorSpin() when the
    // reply reports a failure.
    const int type = g_rouletteGacha.PlaySpin();
    if (mSpinFree) mSpinFree->setVisible(false);
    if (mSpinRuby) mSpinRuby->setVisible(false);
    // The amount goes out unmultiplied but with the character bonus: 100 coins at level 20 are
    // sent as 120 for the first spin.
    sendRoulette(type, requestCoin(), callfuncND_selector(cRouletteGachaPopupLayer::onSpinN));
}

// Spins and takes share one command and differ in type and in the reply method, which receives the
// raw data for cResponse.
void cRouletteGachaPopupLayer::sendRoulette(int type, int coin, eng::SEL_CallFuncND reply) {
    cRequest request(kCommand);
    request.put("type", type);
    request.put("coin", coin);
    request.send(this, reply, true, getCurrentMainLayer());
}

void cRouletteGachaPopupLayer::onSpinN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // The bonus coin needs no undoing, since it changes only in SetCoinNumber(false), after a
        // successful spin.
        g_rouletteGacha.ErrorSpin();
        replyFailed(result, response.getError());
        return;
    }
    // The response lives only as long as this method, while spinStopped() needs "userCoin" after
    // the animation; that is why the detail is copied into m_spinReply.
    const Json::Value& detail = response.getValue();
    // A negative price is raised to 0, and a price of 0 passes the check in PlaySpin() with any
    // balance that is not negative.
    g_rouletteGacha.SetNextRuby(std::max(0, I(detail, "nextCash")));
    m_serverScale = I(detail, "scale");
    // The server sends a multiplier, not a position; the segment number derived from it selects
    // both the stop and the closing animation.
    m_selected = g_rouletteGacha.GetSelectedAniNumber(m_serverScale);
    // The coins after the win show once the wheel has stopped; the rubies the spin cost at once.
    m_spinReply = detail;
    g_Account.takeMilk(detail, "userCash", true);
    changeCash();
    g_SoundLobby.playNamedEffect("E_ROULETTE_08");
    // If the animation cannot start, its end would never be reported and the wheel would stay busy
    // with touches off, so the result is shown at once.
    if (!runSequence(m_animationManager, sequenceName(m_selected, false).c_str())) spinStopped();
}

void cRouletteGachaPopupLayer::spinStopped() {
    setTouchDispatch(true);
    m_busy = false;
    const int spins = g_rouletteGacha.GetSpinCount();
    // The free marking stays hidden from here on; the ruby marking returns only while a spin is
    // left.
    if (spins < cRouletteGacha::kSpins && mSpinRuby) mSpinRuby->setVisible(true);
    // Must come before m_firstSpin is cleared, or the character bonus would be missing from the
    // first result. It also sets the total that the count-up below runs towards.
    SetCoinNumber(false);
    m_firstSpin = false;
    // The count already includes the spin that just ended, so its row is spins - 1: after the
    // first spin that is row 0. Segments count from 1 and the array from 0, hence the second - 1.
    const bool top = m_serverScale == g_rouletteGacha.GetScaleNumbers(spins - 1)[kTopSegment - 1];
    setEffectsVisible(top, !top);
    g_SoundLobby.playNamedEffect("E_ROULETTE_WIN_04");
    m_countUp = true;
    m_countUpTimer = 0;
    m_shownCoins = 0;
    g_Account.takeCoin(m_spinReply, "userCoin", true);
    changeCash();
}

// --- taking the coins ---

void cRouletteGachaPopupLayer::PlayOk() {
    setTouchDispatch(false);
    if (m_busy || m_finished) return;
    m_busy = true;
    const int spins = g_rouletteGacha.GetSpinCount();
    // The invitation comes at most once per wheel, and only if another spin is possible: one is
    // left, and it is free or affordable.
    if (spins < cRouletteGacha::kSpins && !m_inductionShown &&
        (spins == 0 || static_cast<long long>(g_rouletteGacha.GetNextRuby()) <= static_cast<long long>(g_Account.getMilk()))) {
        if (cRouletteGachaInductionPopup* invitation = cRouletteGachaInductionPopup::show(this)) addChild(invitation);
        // Set even when the popup could not be built, so that the next press of OK goes on to take
        // the coins instead of trying the invitation again.
        m_inductionShown = true;
        m_busy = false;
        setTouchDispatch(true);
        return;
    }
    // The last spin's reply has already credited the coins, so only the closing animation remains.
    // m_busy stays set, which keeps PlaySpin() from starting another spin meanwhile.
    if (spins > 0) {
        if (!runSequence(m_animationManager, sequenceName(m_selected, true).c_str())) finish();
        return;
    }
    // Stored first because finish() prints this value: 100 coins at level 20 are both requested
    // and announced as 120.
    g_rouletteGacha.SetCurBonusCoin(requestCoin());
    sendRoulette(kTakeWithoutSpin, g_rouletteGacha.GetCurBonusCoin(), callfuncND_selector(cRouletteGachaPopupLayer::onOkN));
}

void cRouletteGachaPopupLayer::onOkN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        replyFailed(result, response.getError());
        return;
    }
    g_Account.takeCoin(response.getValue(), "userCoin", true);
    changeCash();
    // Without an "exit" sequence there would be no end to wait for, so the wheel finishes
    // directly.
    if (!runSequence(m_animationManager, "exit")) finish();
}

void cRouletteGachaPopupLayer::replyFailed(int result, const std::string& error) {
    cHintLayer::replyFailed(result, error, boxParent());
    m_busy = false;
    setTouchDispatch(true);
}

void cRouletteGachaPopupLayer::finish() {
    // Reached from the end of a sequence or directly when one cannot start; the flag keeps the
    // reward notice from appearing twice.
    if (m_finished) return;
    m_finished = true;
    g_rouletteGacha.SetTodayReward(true);
    // The text and the main layer are fetched before close(), as the notice goes to that layer and
    // not to the wheel.
    const std::string text = VUMPString::Format(kTextReceived, g_rouletteGacha.GetCurBonusCoin());
    eng::Layer* main = getCurrentMainLayer();
    // close() may destroy the wheel: nothing of it is touched afterwards.
    close(this);
    if (!main) return;
    if (cGiftCoinLayer* notice = cGiftCoinLayer::show(main, nullptr, nullptr, text)) main->addChild(notice);
}

// Only starts a timer, which updateTime() advances; asking again before it ends starts the delay
// anew. With ticks of 0.1 s the action follows after about ten of them.
void cRouletteGachaPopupLayer::RequestSpin() { m_spinRequest.start(); }
void cRouletteGachaPopupLayer::RequestOk() { m_okRequest.start(); }

void cRouletteGachaPopupLayer::onMilkShopOpen() {
    eng::Node* parent = boxParent();
    if (!parent) return;
    if (cShopLayer* shop = cShopLayer::show(parent, cShopLayer::kTabMilk, parent)) parent->addChild(shop);
}

// Boxes go to the main menu if there is one, else to the wheel's parent, else to the current main
// layer. The result can be null, which onMilkShopOpen() checks before using it.
eng::Node* cRouletteGachaPopupLayer::boxParent() const {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getParent() ? getParent() : static_cast<eng::Node*>(getCurrentMainLayer());
}

void cRouletteGachaPopupLayer::updateTime(float dt) {
    if (m_countUp) {
        const int coin = g_rouletteGacha.GetCurBonusCoin();
        m_countUpTimer += dt;
        // Each tick adds a tenth, rounded down: 57 coins climb by 5 to 10, 15 and so on. Below 10
        // coins the step is 0 and the label waits at 0 for the end.
        m_shownCoins = std::min(coin, m_shownCoins + coin / 10);
        const bool done = m_countUpTimer >= kCountUpTime;
        // Makes up for the rounding: when the time is over, the 57 coins of the example show in
        // full whatever the steps had reached.
        if (done) m_shownCoins = coin;
        if (mCoinResult) mCoinResult->setString(decimal(static_cast<unsigned>(m_shownCoins)));
        if (done) {
            m_countUp = false;
            m_countUpTimer = 0;
            m_shownCoins = 0;
        }
    }
    if (m_spinRequest.tick(dt)) PlaySpin();
    // Last: the take may close the wheel.
    if (m_okRequest.tick(dt)) PlayOk();
}

// --- buttons, life and the scene file ---

void cRouletteGachaPopupLayer::onSpin(eng::Ref*, unsigned int) { PlaySpin(); }
void cRouletteGachaPopupLayer::onOk(eng::Ref*, unsigned int) { PlayOk(); }

// Fills node and manager together. A node that is already there is kept, so entering again does
// not add a second copy; a file that cannot be read leaves the wheel working without that effect.
void cRouletteGachaPopupLayer::loadEffect(const char* file, eng::Node*& node, eng::CCBAnimationManager*& manager) {
    if (node) return;
    eng::CCBAnimationManager* loaded = nullptr;
    eng::Node* root = g_CCBIDataManager.loadbyCache(file, this, &loaded);
    if (!root) {
        eng::log("[W] cRouletteGachaPopupLayer - %s cannot be read", file);
        // A manager can come back without a root node; its reference is given up here because no
        // member will hold it.
        if (loaded) loaded->release();
        return;
    }
    // This reference belongs to the member and is released in the destructor, separately from the
    // one the parent holds for its child.
    root->retain();
    node = root;
    addChild(root, kEffectZ);
    // Hidden until spinStopped() picks the effect that fits the result; PlaySpin() hides both
    // again.
    root->setVisible(false);
    adoptAnimationManager(manager, loaded, this);
    runSequence(manager, "Default Timeline");
}

void cRouletteGachaPopupLayer::onEnter() {
    cPopupLayer::onEnter();
    loadEffect(kEffectLayout1, m_effect1, m_effectManager1);
    loadEffect(kEffectLayout2, m_effect2, m_effectManager2);
    g_SoundLobby.playLobbyEffectSound(17);   // "E_BONUSG_02"
    // The lobby's back key would take the wheel away at once, mid-spin too, before the
    // coins of a reply reach the balance and without today's reward marked: only OK closes it.
    if (g_MainmenuLayer) g_MainmenuLayer->setEnableBackKey(false);
    schedule(schedule_selector(cRouletteGachaPopupLayer::updateTime), kTick);
}

void cRouletteGachaPopupLayer::onExit() {
    // The effects' managers hold this popup as their owner: kept past the exit they would keep
    // each other alive for good.
    dropAnimationManager(m_animationManager, this);
    dropAnimationManager(m_effectManager1, this);
    dropAnimationManager(m_effectManager2, this);
    // Stops the count-up and any choice of the invitation still waiting for its delay.
    unschedule(schedule_selector(cRouletteGachaPopupLayer::updateTime));
    if (g_MainmenuLayer) g_MainmenuLayer->setEnableBackKey(true);
    // A take closes the wheel with touches still off, since finish() does not turn them on;
    // without this line they would stay off after it has gone.
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cRouletteGachaPopupLayer::completedAnimationSequenceNamed(const char* name) {
    // The effects' timelines and the opening end here too; they change nothing.
    if (!name) return;
    // Whole names are compared, so "a_3" and "a_3e" stay apart: the first ends a spin, the second
    // closes the wheel. m_selected is 0 until a spin has succeeded, so neither can match before
    // that.
    if (std::strcmp(name, "exit") == 0) {
        finish();
    } else if (m_selected > 0 && sequenceName(m_selected, false) == name) {
        spinStopped();
    } else if (m_selected > 0 && sequenceName(m_selected, true) == name) {
        finish();
    }
}

eng::SEL_MenuHandler cRouletteGachaPopupLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRouletteGachaPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                  const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRouletteGachaPopupLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSpin", cRouletteGachaPopupLayer::onSpin);
    return nullptr;
}

bool cRouletteGachaPopupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                         eng::Node* pNode) {
    // Names meant for another target are declined, even if they equal one of the members below.
    if (pTarget != this) return false;
    const char* fn = "onAssignCCBMemberVariable";
    const std::string name = pMemberVariableName;
    if (name == "mSpinFree") return bindMember(mSpinFree, pNode, kSource, fn, __LINE__);
    if (name == "mSpinRuby") return bindMember(mSpinRuby, pNode, kSource, fn, __LINE__);
    if (name == "mGetBonusCoin") return bindMember(mGetBonusCoin, pNode, kSource, fn, __LINE__);
    if (name == "mSelectedScale") return bindMember(mSelectedScale, pNode, kSource, fn, __LINE__);
    if (name == "mCoinResult") return bindMember(mCoinResult, pNode, kSource, fn, __LINE__);
    if (name == "mRubyCount") return bindMember(mRubyCount, pNode, kSource, fn, __LINE__);
    if (name == "mCharacterBonus") return bindMember(mCharacterBonus, pNode, kSource, fn, __LINE__);
    if (name == "mCharacterBonusShadow") return bindMember(mCharacterBonusShadow, pNode, kSource, fn, __LINE__);
    if (name == "mInitScale") return bindMember(mInitScale, pNode, kSource, fn, __LINE__);
    // The layout counts its labels from 1 and the array from 0: "mScale1" lands in mScale[0].
    for (int i = 1; i <= cRouletteGacha::kSegments; ++i)
        if (name == "mScale" + std::to_string(i)) return bindMember(mScale[i - 1], pNode, kSource, fn, __LINE__);
    return false;
}
