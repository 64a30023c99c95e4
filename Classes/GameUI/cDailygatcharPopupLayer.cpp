/*
 * Rolls a window of kSlots gifts along a fixed list and lets one press of the button fetch the
 * real gift from the server. onEnter() schedules Update(), onGotcha() sends the "pick" request,
 * and ResponceGotchaN() books the reward and starts the roll timeline, whose end passes m_gift to
 * the HUD and closes the popup. m_requesting bars a second request and m_rolling a second reply.
 */
#include "Classes/GameUI/cDailygatcharPopupLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kSource = "Classes/GameUI/cDailyGatcharPopupLayer";
const char* const kRoll = "loop_gotcha";
} // namespace

// Gift indices in the order they pass by: all eight are present and 7 comes twice. This is display
// only, as the gift won is taken from the reply.
const int cDailygatcharPopupLayer::kRollList[kListSize] = {1, 6, 7, 3, 4, 8, 2, 5, 7};

cDailygatcharPopupLayerLoader* cDailygatcharPopupLayerLoader::loader() {
    auto* l = new cDailygatcharPopupLayerLoader();
    l->autorelease();
    return l;
}

cDailygatcharPopupLayer* cDailygatcharPopupLayer::create() {
    auto* p = new cDailygatcharPopupLayer();
    if (p->init()) {
        p->m_requesting = false;
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cDailygatcharPopupLayer* cDailygatcharPopupLayer::show(eng::Node* owner) {
    // The frames must be cached first, since RefreshImage() finds them by name.
    addOptSpriteFramesWithFile(kGiftSheet);
    return loadPopup<cDailygatcharPopupLayer>(kLayout, "cDailygatcharPopupLayer", cDailygatcharPopupLayerLoader::loader(),
                                              owner);
}

cDailygatcharPopupLayer::~cDailygatcharPopupLayer() { releaseBound(); }

void cDailygatcharPopupLayer::releaseBound() {
    for (int s = 0; s < kSlots; ++s) {
        for (eng::Sprite*& bg : mGiftBg[s]) eng::safeRelease(bg);
        eng::safeRelease(mGift[s]);
        eng::safeRelease(mGiftName[s]);
    }
}

eng::Sprite* cDailygatcharPopupLayer::getSlotBg(int slot, int colour) const {
    return slot >= 0 && slot < kSlots && colour >= 0 && colour < 3 ? mGiftBg[slot][colour] : nullptr;
}

// --- the window ---

void cDailygatcharPopupLayer::onEnter() {
    cDailyPickPopup::onEnter();
    m_list.assign(kRollList, kRollList + kListSize);
    m_window = 0;
    RefreshImage();
    // Window 0 has just been drawn, so the first Update() has to start at 1; otherwise the same
    // gifts would stand for two steps.
    m_window = 1;
    schedule(schedule_selector(cDailygatcharPopupLayer::Update), kStepSeconds);
}

void cDailygatcharPopupLayer::onExit() {
    // The timer stops before the base class releases the sprites and labels that Update() writes
    // to.
    unschedule(schedule_selector(cDailygatcharPopupLayer::Update));
    cDailyPickPopup::onExit();
}

void cDailygatcharPopupLayer::Update(float) {
    RefreshImage();
    // Drawing comes before advancing. With 9 entries the window goes from 0 to 8 and then back to
    // 0.
    if (++m_window >= static_cast<int>(m_list.size())) m_window = 0;
}

void cDailygatcharPopupLayer::RefreshImage() {
    if (m_list.empty()) return;
    const int size = static_cast<int>(m_list.size());
    for (int s = 0; s < kSlots; ++s) {
        // Positions past the end wrap to the front: at window 8, slot 0 shows entry 8 (gift 7),
        // and the next position is (8 + 1) % 9 = 0 (gift 1).
        const int gift = m_list[static_cast<size_t>((m_window + s) % size)];
        showGiftFrame(mGift[s], gift);
        if (mGiftName[s]) mGiftName[s]->setString(GetGiftNameStr(gift));
        SetBgColor(s, GetBgColor(gift));
    }
}

void cDailygatcharPopupLayer::SetBgColor(int slot, int colour) {
    if (slot < 0 || slot >= kSlots || colour < 0 || colour > 2) return;
    for (int c = 0; c < 3; ++c) setVisible(mGiftBg[slot][c], c == colour);
}

// --- the pick ---

void cDailygatcharPopupLayer::onGotcha(eng::Ref*, unsigned int) {
    // After a successful reply m_requesting stays set, so the button works again only when a
    // request has failed.
    if (m_requesting || isClosing()) return;
    m_requesting = true;
    RequestGotcha();
}

void cDailygatcharPopupLayer::RequestGotcha() {
    playSound_Select();
    cRequest request("pick");
    request.send(this, callfuncND_selector(cDailygatcharPopupLayer::ResponceGotchaN), true, this);
}

void cDailygatcharPopupLayer::ResponceGotchaN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        // The popup stays open and the window keeps moving, so the player can press again.
        m_requesting = false;
        cHintLayer::replyFailed(result, response.getError(), this);
        return;
    }
    if (m_rolling) return;   // a late second reply changes nothing
    m_rolling = true;
    // The server has drawn and paid; a malformed record still ends the roll (gift 0: "ERROR").
    m_gift = 0;
    if (const Json::Value* pick = acctjson::object(response.getValue(), "pick")) {
        acctjson::getI(*pick, "itemIdx", m_gift);
        if (const Json::Value* reward = acctjson::object(*pick, "item-reward")) g_Account.onReciveByMessage(*reward);
    } else {
        eng::log("[W] cDailygatcharPopupLayer - the pick reply has no \"pick\" record");
    }
    auto* center = eng::NotificationCenter::getInstance();
    // Posted after the reward is booked, so that listeners reading the account find the new
    // amounts. Both go out even when the reply held no reward.
    center->postNotification("changecash");
    center->postNotification("changelife");
    // The roll is this popup's closing timeline, so isClosing() is true from here on. If the
    // layout lacks it, completedAnimationSequenceNamed() runs inside this call, which is why
    // m_gift and m_rolling are set before.
    startExit(kRoll);
}

void cDailygatcharPopupLayer::completedAnimationSequenceNamed(const char* name) {
    // m_rolling is checked so that a "loop_gotcha" ending before a good reply cannot close the
    // popup without a gift.
    if (!name || std::strcmp(name, kRoll) != 0 || !m_rolling) return;
    stopSound_Select();
    // The gift is handed over before finishExit(), which may destroy the popup and m_gift with it.
    if (g_GameUILayer) g_GameUILayer->ShowDailyGotch(m_gift);
    finishExit();
}

// The id is kept for stopSound_Select(), which ends the effect when the roll timeline is over.
void cDailygatcharPopupLayer::playSound_Select() { m_selectSound = playEffectOnce("E_PET_SELECT"); }

void cDailygatcharPopupLayer::stopSound_Select() { stopEffect(m_selectSound); }

// --- binding ---

eng::SEL_CCControlHandler cDailygatcharPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                               const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGotcha", cDailygatcharPopupLayer::onGotcha);
    return nullptr;
}

bool cDailygatcharPopupLayer::onAssignCCBMemberVariable(eng::Ref*, const char* name, eng::Node* node) {
    // The order is that of the colour classes, and the layout counts slots from 1:
    // "mGift_Bg_Green2" goes to mGiftBg[1][1].
    static const char* const colours[3] = {"Blue", "Green", "Red"};
    char wanted[32];
    for (int s = 0; s < kSlots; ++s) {
        for (int c = 0; c < 3; ++c) {
            std::snprintf(wanted, sizeof wanted, "mGift_Bg_%s%d", colours[c], s + 1);
            if (std::strcmp(name, wanted) == 0) return bindMember(mGiftBg[s][c], node, kSource, __FUNCTION__, __LINE__);
        }
        std::snprintf(wanted, sizeof wanted, "mGift%d", s + 1);
        if (std::strcmp(name, wanted) == 0) return bindMember(mGift[s], node, kSource, __FUNCTION__, __LINE__);
        std::snprintf(wanted, sizeof wanted, "mGift_Name%d", s + 1);
        if (std::strcmp(name, wanted) == 0) return bindMember(mGiftName[s], node, kSource, __FUNCTION__, __LINE__);
    }
    return false;
}
