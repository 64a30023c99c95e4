/*
 * Shows one pet in a popup, either owned (found by serial) or from the catalogue (found by index),
 * and sends the player's sell, level-up, collect and use choices to the server. show() builds the
 * layer and stores what to display. onEnter() then makes the two bars, fills the screen and starts
 * a one-second timer for the charge. Each action follows the same path: a button handler, a
 * request, then a reply handler ending in N that passes errors to replyOk() before it touches the
 * account. Screen data is read again from g_Account and g_petdata on each refresh, so the account
 * must be updated before "changepet" is posted.
 */
#include "Classes/pet/cPetInfoLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetLevelUpLayer.h"
#include "Classes/pet/cPetLevelUpRequest.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <climits>
#include <cstring>
#include <map>

namespace {
// These helpers skip a null target, so a layout that leaves out a label, bar or button still works
// and the filling code needs no checks of its own.
void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

void setText(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}

void setText(eng::LabelBMFont* label, const std::string& text) {
    if (label) label->setString(text);
}

void setEnabled(eng::ControlButton* button, bool on) {
    if (button) button->setEnabled(on);
}

void setPercent(eng::ProgressTimer* bar, float percent) {
    if (bar) bar->setPercentage(percent);
}

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

} // namespace

// The object is deleted directly when init() fails because it has not joined the autorelease pool
// yet. On success the caller gets no reference of its own and must add the popup to a parent or
// retain it.
cPetInfoLayer* cPetInfoLayer::create() {
    auto* p = new cPetInfoLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetInfoLayerLoader* cPetInfoLayerLoader::loader() {
    auto* l = new cPetInfoLayerLoader();
    l->autorelease();
    return l;
}

cPetInfoLayer::cPetInfoLayer() = default;

// onExit() also drops the manager; doing it here covers a popup that was built but never entered.
cPetInfoLayer::~cPetInfoLayer() {
    dropAnimationManager(mAnimationManager, this);
    // Each pointer here carries a reference that must be given back once: the two bars take theirs
    // in makeBar(), the others belong to the layout binding. A member newly bound in
    // onAssignCCBMemberVariable() needs a place in this array too.
    eng::Ref* held[] = {mExpBar, mCoinBar, mSellNode, mPetNode, mName, mNameShadow, mPetGrade, mPetGradeBg,
                        mLevelCell, mDesc, mGradeBg, mSelectImage, mHideImage, mGachaDescNode, mGachaDesc,
                        mLevelBody, mExpbarNode, mExpbarText, mLevelupNode, mCoinPerMin, mCoinbarNode,
                        mCoinbarText, mGetCoinNode, mGetCoinButton, mUseButtonNode, mUseButton, mUseButtonText,
                        mGachaButtonNode, mCoinFull, mDesc_Middle, mPetMaxDesc, mPetMaxLevelDesc};
    for (eng::Ref* r : held)
        if (r) r->release();
}

// Builds and configures the popup but does not add it to parent; the caller does that, and
// onEnter() then draws it. setInfo() has to run before that moment, since onEnter() reads the
// mode, index and serial.
cPetInfoLayer* cPetInfoLayer::show(eng::Node* parent, int mode, int petIndex, uint32_t serial) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetInfoLayer*>(
        readLayout(kLayout, parent, "cPetInfoLayer", cPetInfoLayerLoader::loader(), &manager));
    // The cast gives null both when the layout fails to load and when its root is of another
    // class.
    if (!popup) {
        eng::log("[W] cPetInfoLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setInfo(mode, petIndex, serial);
    return popup;
}

void cPetInfoLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// Only stores the values. A popup already on screen keeps its old content until the next
// refreshInfo().
void cPetInfoLayer::setInfo(int mode, int petIndex, uint32_t serial) {
    mMode = mode;
    mPetIndex = petIndex;
    mSerial = serial;
}

// The number of arguments has to agree with the placeholders in the text. If the text accepts a
// single price it is formatted once; otherwise the same price fills both places.
std::string cPetInfoLayer::levelupQuestion(unsigned price) {
    const char* text = VUMPString::GetPetString(6);
    if (cTextFormat::matchesArgs(text, price)) return cTextFormat::formatText(text, price);
    return cTextFormat::formatText(text, price, price);
}

// Rounds down and drops the spare seconds: 7384 gives 2 hours and 3 minutes, with 4 seconds lost.
// Anything under a minute gives 0 and 0, although the charge is not full yet.
void cPetInfoLayer::hoursAndMinutes(uint32_t seconds, unsigned& hours, unsigned& minutes) {
    hours = seconds / 3600;
    minutes = (seconds % 3600) / 60;
}

// A missing table entry leaves both fields at 0, and callers take time 0 to mean that the pet does
// not charge.
cPetInfoLayer::Charge cPetInfoLayer::chargeOf(int petIndex, int level) {
    Charge c;
    if (const cPetData::sChargeCoin* e = g_petdata.getChargeCoin(petIndex, level)) {
        c.time = e->time;
        c.coin = e->coin;
    }
    return c;
}

// --- entering and leaving ---

eng::ProgressTimer* cPetInfoLayer::makeBar(eng::Node* holder, const char* frame) {
    // The holder is used without a check, so callers test it first. The result may be null, which
    // setPercent() accepts.
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = eng::Sprite::create();   // a missing frame still gives a bar to set
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    if (!bar) return nullptr;
    bar->setType(eng::kProgressTimerTypeBar);
    // A midpoint at the left edge with a change rate of 1 across and 0 upwards makes the bar grow
    // from left to right at full height.
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    holder->addChild(bar);
    // The holder owns the bar as a child; this extra reference belongs to the member that stores
    // it and is released in the destructor.
    bar->retain();
    // A starting value only, replaced when a refresh sets the real percentage.
    bar->setPercentage(33.3f);
    return bar;
}

void cPetInfoLayer::onEnter() {
    cPopupLayer::onEnter();
    // From here on, a "changepet" posted anywhere, including by the reply handlers below, fills
    // the popup again. onExit() must remove the observer, or the centre would keep a pointer to a
    // layer that may be gone.
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cPetInfoLayer::refreshInfo),
                                                        "changepet", nullptr);
    // The null tests on the bars stop a second bar from being stacked in the holder if the layer
    // is entered again.
    if (mExpbarNode && !mExpBar) mExpBar = makeBar(mExpbarNode, "lb_petinfo03.png");
    if (mCoinbarNode && !mCoinBar) mCoinBar = makeBar(mCoinbarNode, "lb_petinfo04.png");
    // Runs after the bars exist, since setPercent() would silently skip them otherwise.
    refreshInfo();
    schedule(schedule_selector(cPetInfoLayer::updateTime), 1.0f);
}

void cPetInfoLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "changepet");
    dropAnimationManager(mAnimationManager, this);
    cPopupLayer::onExit();
}

// --- filling ---

void cPetInfoLayer::refreshInfo(eng::Ref*) {
    // A serial or index of 0 means that no pet was chosen, and the layout is then left as it is.
    if (mMode == kModeOwned && mSerial != 0)
        refreshInfo_mypet();
    else if (mMode == kModeBook && mPetIndex != 0)
        refreshInfo_book();
}

// Shared by the full refresh and the timer, so both show the same state. The popup is in one of
// three states: no charging, counting down, or full. Example: 1800 seconds charged out of 7200
// shows 1 hour 30 minutes left, a bar at 25 and a disabled collect button.
void cPetInfoLayer::showCharge(uint32_t charged, const Charge& charge) {
    // No charge entry: the pet charges nothing, so there is nothing to count down or collect.
    const bool charges = charge.time > 0;
    // Reaching the time exactly counts as full, and so does passing it.
    const bool full = charges && charged >= charge.time;
    if (charges && !full) {
        unsigned hours = 0, minutes = 0;
        // The subtraction is unsigned and cannot wrap, because this branch is entered only while
        // charged is below the charge time.
        hoursAndMinutes(charge.time - charged, hours, minutes);
        setText(mCoinbarText, VUMPString::FormatPet(9, hours, minutes));
    }
    showNode(mCoinbarText, charges && !full);
    showNode(mCoinFull, full);
    setEnabled(mGetCoinButton, full);
    // 100ull makes the product 64 bits wide; in 32 bits it would wrap once charged passed
    // 42949672. The division drops the fraction, so 7199 of 7200 shows 99 and the bar reaches 100
    // only when the charge is full. Time 0 is handled first to avoid dividing by zero.
    setPercent(mCoinBar, full ? 100.0f : (charges ? static_cast<float>(charged * 100ull / charge.time) : 0.0f));
}

// Works out level and percent from the pet's experience, takes the charge rate for that level,
// then sets every part that differs between owned and catalogue mode.
void cPetInfoLayer::refreshInfo_mypet() {
    const cAccount::sPet* pet = g_Account.getPet(mSerial);
    // A pet that has left the account or is unknown to the catalogue leaves the screen unchanged.
    if (!pet || !g_petdata.getData(pet->itemCode)) return;
    // Negative experience is raised to 0 before the cast; -1 would otherwise turn into 4294967295.
    const unsigned exp = static_cast<unsigned>(pet->exp > 0 ? pet->exp : 0);
    const int level = cPetData::getLevel(exp);
    const int percent = cPetData::getPercent(exp);
    const Charge charge = chargeOf(pet->itemCode, level);

    setText(mLevelBody, cTextFormat::formatText("%d", level));
    setText(mExpbarText, cLocaleFormat::percent(percent));
    showNode(mExpbarText, true);
    setPercent(mExpBar, static_cast<float>(percent));
    setText(mCoinPerMin, cPetData::chargeText(charge.coin, charge.time));
    showCharge(pet->coinCharged, charge);
    const bool full = charge.time > 0 && pet->coinCharged >= charge.time;
    // The animation follows the same full test that showCharge() uses for the collect button. It
    // is chosen here, not in the timer, so a sequence is not started again every second.
    runSequence(mAnimationManager, full ? "loop" : "no_loop");
    // At the maximum level there is nothing left to buy, so the level-up part is hidden.
    showNode(mLevelupNode, level < cPetData::getMaxLevel());
    showNode(mGetCoinNode, true);
    showNode(mUseButtonNode, true);
    showNode(mGachaDescNode, false);
    showNode(mGachaButtonNode, false);
    showNode(mHideImage, false);
    // The pet in use can be neither sold nor selected again: its sell part is hidden and its use
    // button is disabled with a different caption.
    const bool inUse = mSerial == g_Account.getCurrentPetSerial();
    setText(mUseButtonText, VUMPString::GetPetString(inUse ? 4 : 3));
    setEnabled(mUseButton, !inUse);
    showNode(mSelectImage, inUse);
    showNode(mSellNode, !inUse);
    // The true flag goes with a serial; the catalogue refresh passes an index with false.
    g_petdata.setUIData(mSerial, mName, mLevelCell, mPetGrade, mPetNode, mDesc, mPetGradeBg, true, mNameShadow);
}

// Shows the pet as it would be at the maximum level, with both bars full, and hides everything
// that needs an owned pet.
void cPetInfoLayer::refreshInfo_book() {
    if (!g_petdata.getData(mPetIndex)) return;
    const int top = cPetData::getMaxLevel();
    setText(mLevelCell, cTextFormat::formatText("%d", top));
    setText(mLevelBody, cTextFormat::formatText("%d", top));
    // Without a charge entry the label keeps the text it already had.
    if (const cPetData::sChargeCoin* e = g_petdata.getChargeCoin(mPetIndex, top))
        setText(mCoinPerMin, cPetData::chargeText(e->coin, e->time));
    setPercent(mExpBar, 100.0f);
    setPercent(mCoinBar, 100.0f);
    setText(mGachaDesc, VUMPString::GetPetString(g_petdata.IsCoinGacha(mPetIndex) ? 1 : 2));
    eng::Node* hidden[] = {mCoinbarText, mCoinFull, mExpbarText, mSellNode, mSelectImage, mLevelupNode, mGetCoinNode,
                           mUseButtonNode};
    for (eng::Node* n : hidden) showNode(n, false);
    showNode(mGachaDescNode, true);
    showNode(mGachaButtonNode, true);
    // The cover image is shown only for a pet the player does not hold.
    showNode(mHideImage, !g_petdata.IsHoldsAPet(mPetIndex));
    g_petdata.setUIData(mPetIndex, mName, mPetGrade, mPetNode, mDesc, mGradeBg, false, mNameShadow);
}

// Runs once a second and updates only the charge display; name, level and experience wait for the
// next "changepet". The level is worked out again because the charge time depends on it.
void cPetInfoLayer::updateTime(float) {
    // Only the pet in use charges (the lobby's timer advances it); the popup only shows it.
    if (mMode != kModeOwned || mSerial == 0 || mSerial != g_Account.getCurrentPetSerial()) return;
    const cAccount::sPet* pet = g_Account.getPet(mSerial);
    if (!pet) return;
    const int level = cPetData::getLevel(static_cast<unsigned>(pet->exp > 0 ? pet->exp : 0));
    showCharge(pet->coinCharged, chargeOf(pet->itemCode, level));
}

// --- actions ---

bool cPetInfoLayer::replyOk(int result, const std::string& error) {
    if (result == 0) return true;
    cHintLayer::replyFailed(result, error, getCurrentMainLayer());
    return false;
}

// Asks before selling, with the pet's name and price in the question. Only the confirm button has
// a callback, so cancelling sends nothing.
void cPetInfoLayer::onSell(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const cAccount::sPet* pet = g_Account.getPet(mSerial);
    if (!pet) return;
    cPopupOkCancel::show(getCurrentMainLayer(), this, callfunc_selector(cPetInfoLayer::onSellOk), nullptr, nullptr,
                         VUMPString::FormatPet(5, g_petdata.getPetName(pet->itemCode),
                                                 g_petdata.getSellPrice(pet->itemCode)));
}

void cPetInfoLayer::onSellOk() {
    cRequest request("pet/sell");
    request.put("serial", static_cast<int>(mSerial));
    request.send(this, callfuncND_selector(cPetInfoLayer::onSellOkN), true, getCurrentMainLayer());
}

// The account is changed first, then the popup closes, then the notifications go out, so observers
// read an inventory without the sold pet.
void cPetInfoLayer::onSellOkN(eng::Node*, void* data) {
    cResponse response(data);
    if (!replyOk(response.getSuccess(), response.getError())) return;
    const Json::Value& detail = response.getValue();
    g_Account.onPet_Sell(detail);
    // The matching release() comes at the very end, after the last use of this object.
    retain();   // close() may drop the last reference
    close(this);
    post("changecash");
    post("changepet");
    // The message goes on the main layer because this popup is already closed.
    cPopupOk::show(getCurrentMainLayer(),
                   VUMPString::FormatPet(10, acctjson::IIn(detail, "addcoin", 0, INT_MAX, 0)));
    release();
}

// Level-up takes three steps: the question here, the sending in onLevelupOk(), and the reply in
// onLevelupOkN().
void cPetInfoLayer::onLevelup(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cPetLevelUpRequest::ask(mSerial, this, callfunc_selector(cPetInfoLayer::onLevelupOk));
}

// Gives send() two callbacks: onShop() to open the shop on its coin tab, and onLevelupOkN() for
// the server's reply.
void cPetInfoLayer::onLevelupOk() {
    cPetLevelUpRequest::send(mSerial, this, callfunc_selector(cPetInfoLayer::onShop),
                             callfuncND_selector(cPetInfoLayer::onLevelupOkN));
}

void cPetInfoLayer::onShop() { cShopLayer::showOnMainLayer(this, cShopLayer::kTabCoin); }

void cPetInfoLayer::onLevelupOkN(eng::Node*, void* data) {
    cResponse response(data);
    if (!replyOk(response.getSuccess(), response.getError())) {
        setTouchDispatch(true);   // the question box left touches off for its exit
        return;
    }
    // apply() works on the reply and returns the pet's serial; with 0 there is no pet to show and
    // no result popup opens.
    const uint32_t serial = cPetLevelUpRequest::apply(response.getValue());
    if (serial == 0) return;
    if (eng::Node* main = getCurrentMainLayer())
        if (cPetLevelUpLayer* result = cPetLevelUpLayer::show(this, serial)) main->addChild(result);
}

// The pet and its full charge are checked again here, not just through the button's state, so a
// tap on a stale screen sends no request. The sound plays either way.
void cPetInfoLayer::onGetCoin(eng::Ref*, unsigned int) {
    g_SoundLobby.playTutorialCoinCharge();
    if (!g_Account.getPet(mSerial) || !g_petdata.IsCoinMax(mSerial)) return;
    cRequest request("pet/getcoin");
    request.put("serial", static_cast<int>(mSerial));
    request.send(this, callfuncND_selector(cPetInfoLayer::onGetCoinN), true, getCurrentMainLayer());
}

// Unlike selling and using, collecting leaves the popup open. The "changepet" posted here then
// redraws the bar and button from the updated account.
void cPetInfoLayer::onGetCoinN(eng::Node*, void* data) {
    cResponse response(data);
    if (!replyOk(response.getSuccess(), response.getError())) return;
    const Json::Value& detail = response.getValue();
    g_Account.onPet_GetCoin(detail);
    post("changecash");
    post("changepet");
    const int added = acctjson::IIn(detail, "addcoin", 0, INT_MAX, 0);   // shown: never negative
    // The name comes from the pet the server reports, not from mSerial, and no message appears if
    // the account does not hold that pet.
    if (const cAccount::sPet* pet = g_Account.getPet(acctjson::U(detail, "serial")))
        cPopupOk::show(getCurrentMainLayer(),
                       VUMPString::FormatPet(7, g_petdata.getPetName(pet->itemCode), added));
}

void cPetInfoLayer::onUse(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cRequest request("pet/select");
    request.put("serial", static_cast<int>(mSerial));
    request.send(this, callfuncND_selector(cPetInfoLayer::onUseN), true, getCurrentMainLayer());
}

// This popup is still observing when "changepet" is posted, so it may be refreshed before it
// closes. The extra reference keeps it alive until the final release().
void cPetInfoLayer::onUseN(eng::Node*, void* data) {
    cResponse response(data);
    if (!replyOk(response.getSuccess(), response.getError())) return;
    g_Account.onPet_Select(response.getValue());
    retain();
    post("changepet");
    close(this);
    release();
}

void cPetInfoLayer::onGacha(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Kind 1 needs both a milk pet and a running rare event; every other combination gives kind 0.
    const int kind = g_petdata.IsMilkGacha(mPetIndex) && g_petdata.isRareEvent() ? 1 : 0;
    eng::Node* main = getCurrentMainLayer();
    if (!main) return;
    cPetgatcharPopupLayer* gacha = cPetgatcharPopupLayer::show(this, kind);
    if (!gacha) return;
    // The gacha popup joins the main layer before its enter animation is set up. It gets no root
    // here, while the inventory passes its own root node.
    main->addChild(gacha);
    gacha->setEnterAni();
    gacha->setRoot(nullptr);
}

// --- closing ---

void cPetInfoLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mClosing) return;   // a second tap must not start the exit over
    mClosing = true;
    // When no exit sequence can run, no end callback will come, so the finishing step is called
    // directly. Without this the popup would stay open.
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

// Ignores the end of other sequences, and an "exit" that onClose() did not start. Clearing the
// flag before close() keeps a repeated callback from closing twice.
void cPetInfoLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0 || !mClosing) return;
    mClosing = false;
    close(this);
}

// --- binding ---

eng::SEL_CCControlHandler cPetInfoLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSell", cPetInfoLayer::onSell);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLevelup", cPetInfoLayer::onLevelup);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetCoin", cPetInfoLayer::onGetCoin);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cPetInfoLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUse", cPetInfoLayer::onUse);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGacha", cPetInfoLayer::onGacha);
    return nullptr;
}

// The map is built on each call, so it reflects the current pointers but is costly for frequent
// use. A name outside the map gives nullptr, as does a member the layout did not fill.
eng::Node* cPetInfoLayer::member(const std::string& name) const {
    const std::map<std::string, eng::Node*> members = {
        {"mSellNode", mSellNode}, {"mPetNode", mPetNode}, {"mName", mName}, {"mNameShadow", mNameShadow},
        {"mPetGrade", mPetGrade}, {"mPetGradeBg", mPetGradeBg}, {"mLevelCell", mLevelCell}, {"mDesc", mDesc},
        {"mGradeBg", mGradeBg}, {"mSelectImage", mSelectImage}, {"mHideImage", mHideImage},
        {"mGachaDescNode", mGachaDescNode}, {"mGachaDesc", mGachaDesc}, {"mLevelBody", mLevelBody},
        {"mExpbarNode", mExpbarNode}, {"mExpbarText", mExpbarText}, {"mLevelupNode", mLevelupNode},
        {"mCoinPerMin", mCoinPerMin}, {"mCoinbarNode", mCoinbarNode}, {"mCoinbarText", mCoinbarText},
        {"mGetCoinNode", mGetCoinNode}, {"mGetCoinButton", mGetCoinButton}, {"mUseButtonNode", mUseButtonNode},
        {"mUseButton", mUseButton}, {"mUseButtonText", mUseButtonText}, {"mGachaButtonNode", mGachaButtonNode},
        {"mCoinFull", mCoinFull}};
    auto it = members.find(name);
    return it == members.end() ? nullptr : it->second;
}

// Stores each named layout node in its member. Returning false tells the loader that the name was
// not taken here.
bool cPetInfoLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSellNode", eng::Node*, mSellNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode", eng::Node*, mPetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mName", eng::LabelTTF*, mName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNameShadow", eng::LabelTTF*, mNameShadow);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGrade", eng::Sprite*, mPetGrade);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGradeBg", eng::Sprite*, mPetGradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelCell", eng::LabelBMFont*, mLevelCell);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mDesc", eng::LabelTTF*, mDesc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGradeBg", eng::Sprite*, mGradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSelectImage", eng::Sprite*, mSelectImage);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mHideImage", eng::Sprite*, mHideImage);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGachaDescNode", eng::Node*, mGachaDescNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGachaDesc", eng::LabelTTF*, mGachaDesc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelBody", eng::LabelTTF*, mLevelBody);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mExpbarNode", eng::Node*, mExpbarNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mExpbarText", eng::LabelBMFont*, mExpbarText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLevelupNode", eng::Node*, mLevelupNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoinPerMin", eng::LabelTTF*, mCoinPerMin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoinbarNode", eng::Node*, mCoinbarNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoinbarText", eng::LabelTTF*, mCoinbarText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGetCoinNode", eng::Node*, mGetCoinNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGetCoinButton", eng::ControlButton*, mGetCoinButton);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUseButtonNode", eng::Node*, mUseButtonNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUseButton", eng::ControlButton*, mUseButton);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUseButtonText", eng::LabelTTF*, mUseButtonText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGachaButtonNode", eng::Node*, mGachaButtonNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCoinFull", eng::Sprite*, mCoinFull);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mDesc_Middle", eng::LabelTTF*, mDesc_Middle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetMaxDesc", eng::LabelTTF*, mPetMaxDesc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetMaxLevelDesc", eng::LabelTTF*, mPetMaxLevelDesc);
    return false;
}
