/*
 * Builds the bonus notice from its layout, fills its labels from the account's three event values
 * as it enters the scene, and works out the countdown from a stored end time on a one-second
 * timer. Both buttons record their choice in m_goShop and start the same exit path. The shop opens
 * after the notice has closed, from completedAnimationSequenceNamed() or, when the close finished
 * at once, from onShop() itself. show() hands the popup back unattached, so the texts are not
 * written until the caller adds it to a running scene.
 */
#include "Classes/popup/cShopEventPopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum {
    kTextCoins = 191,
    kTextRubies = 192,
    kTextHeadline = 418,
    kTextSecondLine = 419,
    kTextLives = 420,
    kTextSeveral = 421,
    kTextPercent = 422,
    kTextTimes = 423,
    kTextDaysLeft = 424,
    kTextHoursLeft = 425,
};

// A label the layout did not bind is null and is skipped, so a layout with fewer labels still
// works.
void setText(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}

// Takes the pointer by reference so that the member itself becomes null and a second call releases
// nothing.
void drop(eng::LabelTTF*& label) {
    if (label) label->release();
    label = nullptr;
}

} // namespace

cShopEventPopupLayer* cShopEventPopupLayer::create() {
    auto* p = new cShopEventPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cShopEventPopupLayerLoader* cShopEventPopupLayerLoader::loader() {
    auto* l = new cShopEventPopupLayerLoader();
    l->autorelease();
    return l;
}

cShopEventPopupLayer::~cShopEventPopupLayer() {
    // onExit() drops the manager too; this call covers a popup that show() built but nobody added,
    // for which onExit() never ran.
    dropAnimationManager(m_animationManager, this);
    drop(mTextTime);
    drop(mTextBig);
    drop(mTextSmall1);
    drop(mTextSmall2);
}

cShopEventPopupLayer* cShopEventPopupLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cShopEventPopupLayer*>(
        readLayout(kLayout, owner, "cShopEventPopupLayer", cShopEventPopupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cShopEventPopupLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    return popup;
}

// --- texts ------------------------------------------------------------------------------

std::string cShopEventPopupLayer::currencyWord(uint32_t coin, uint32_t ruby, uint32_t life) {
    if (coin != 0 && ruby == 0 && life == 0) return VUMPString::Get(kTextCoins);
    if (coin == 0 && ruby != 0 && life == 0) return VUMPString::Get(kTextRubies);
    if (coin == 0 && ruby == 0 && life != 0) return VUMPString::Get(kTextLives);
    return VUMPString::Get(kTextSeveral);
}

std::string cShopEventPopupLayer::bonusText(uint32_t max) {
    // Each language words the bonus its own way and puts the number where it goes ("50% more",
    // "%50 daha fazla", "多送50%"; "2배", "1.5 times as much"): the texts take the number.
    if (max < 100) return VUMPString::Format(kTextPercent, max);
    // The stored value is the extra percentage, so the multiplier is one more: 125 gives 2.25 with
    // two decimals, 150 gives 2.5 with one, and 200 gives the whole number 3.
    const double m = (static_cast<double>(max) + 100) / 100;
    const std::string number = max % 10 != 0    ? cLocaleFormat::decimal(m, 2)
                             : max % 100 != 0   ? cLocaleFormat::decimal(m, 1)
                                                : std::to_string(max / 100 + 1);
    return VUMPString::Format(kTextTimes, number);
}

std::string cShopEventPopupLayer::timeText(unsigned left) {
    // Each unit is the remainder of the next larger one: 90061 seconds split into 1 day, 1 hour, 1
    // minute and 1 second. Hours are cut at 24 because the days are shown apart.
    const unsigned days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60, seconds = left % 60;
    if (days >= 1) return VUMPString::Format(kTextDaysLeft, days, hours, minutes, seconds);
    return VUMPString::Format(kTextHoursLeft, hours, minutes, seconds);
}

// --- life -------------------------------------------------------------------------------

void cShopEventPopupLayer::onEnter() {
    cPopupLayer::onEnter();
    const uint32_t c = g_Account.getShopEventValue(0), r = g_Account.getShopEventValue(1),
                   l = g_Account.getShopEventValue(2);
    const std::string word = currencyWord(c, r, l);
    setText(mTextBig, VUMPString::Format(kTextHeadline, word));
    setText(mTextSmall1, VUMPString::Format(kTextSecondLine, word));
    setText(mTextSmall2, bonusText(std::max({c, r, l})));
    m_endTime = g_Account.getShopEventEnddate();
    // Called once by hand because the timer first fires after a second, and until then the label
    // would keep the layout's text.
    updateTime(0);
    schedule(schedule_selector(cShopEventPopupLayer::updateTime), 1.0f);
}

void cShopEventPopupLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cShopEventPopupLayer::updateTime(float) {
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    // The comparison comes before the subtraction because both are unsigned: past the end time the
    // difference would wrap to a huge number instead of stopping at zero.
    setTime(m_endTime > now ? m_endTime - now : 0);
}

void cShopEventPopupLayer::setTime(unsigned left) { setText(mTextTime, timeText(left)); }

// --- buttons ----------------------------------------------------------------------------

void cShopEventPopupLayer::onCancel(eng::Ref*, unsigned int) {
    m_goShop = false;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cShopEventPopupLayer::onShop(eng::Ref*, unsigned int) {
    m_goShop = true;
    g_SoundLobby.playBtn();
    // Without an "exit" timeline the notice is gone at once and no completion will come.
    retain();
    // The reference taken above keeps this object valid for the getParent() test. A parent still
    // there means the exit timeline is running, and the shop is then opened by
    // completedAnimationSequenceNamed().
    closeThroughExit(m_animationManager, m_closing);
    if (!getParent()) openShop();
    release();
}

void cShopEventPopupLayer::completedAnimationSequenceNamed(const char* name) {
    // Other timelines, such as the opening one, report here as well and must not close the notice.
    if (!name || std::strcmp(name, "exit") != 0) return;
    // The shop opens once the notice is gone; close() may free this popup.
    const bool goShop = m_goShop;
    close(this);
    if (goShop) openShop();
}

// openOn() returns without opening anything when there is no main menu layer.
void cShopEventPopupLayer::openShop() { cShopLayer::openOn(g_MainmenuLayer, cShopLayer::kTabMilk); }

bool cShopEventPopupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                     eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTextTime", eng::LabelTTF*, mTextTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTextBig", eng::LabelTTF*, mTextBig);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTextSmall1", eng::LabelTTF*, mTextSmall1);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTextSmall2", eng::LabelTTF*, mTextSmall2);
    return false;
}

eng::SEL_CCControlHandler cShopEventPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                              const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cShopEventPopupLayer::onCancel);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShop", cShopEventPopupLayer::onShop);
    return nullptr;
}
