/*
 * Runs the pet draw popup: it cycles the pets that one kind can give and sends a draw to the
 * server. show() stores the kind, the node and the animation manager, and setEnterAni must follow,
 * since it finds the slots, fills the candidates and lets taps through. A draw goes from onGotcha
 * through delayPacketSend to onBuyN, with mReady false in between so that neither a second draw
 * nor a close through onOk can start. mTicketSerial decides between a paid draw and a ticket draw,
 * and mCount between full and discounted price.
 */
#include "Classes/pet/cPetgatcharPopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetGochaResultLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMessageLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cstring>

namespace {

const int kTitleBase = 41000;
const int kPanelTicket = 40001, kPanelCoin = 40002, kPanelRuby = 40003;
// The pet text of the toast for a kind the catalogue does not have.
const int kTextNoSuchDraw = 24;

void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

} // namespace

// The columns are not in tag order: findSlots reads them by position, so for the first slot 1003
// is the star, 1004 the name and 1002 the background.
const int cPetgatcharPopupLayer::kSlotTags[kSlotCount][4] = {
    {1000, 1003, 1004, 1002}, {2000, 2003, 2004, 2002}, {3000, 3003, 3004, 3002}};

cPetgatcharPopupLayer* cPetgatcharPopupLayer::create() {
    auto* p = new cPetgatcharPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetgatcharPopupLayerLoader* cPetgatcharPopupLayerLoader::loader() {
    auto* l = new cPetgatcharPopupLayerLoader();
    l->autorelease();
    return l;
}

cPetgatcharPopupLayer::cPetgatcharPopupLayer() = default;

cPetgatcharPopupLayer::~cPetgatcharPopupLayer() {
    dropAnimationManager(mAnimationManager, this);
    eng::safeRelease(mGrademin);
    eng::safeRelease(mGrademax);
    eng::safeRelease(mInbox);
}

cPetgatcharPopupLayer* cPetgatcharPopupLayer::show(eng::Node* owner, int kind) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetgatcharPopupLayer*>(
        readLayout(kLayout, owner, "mPetgatchaLayer", cPetgatcharPopupLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cPetgatcharPopupLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setData(kind);
    // tagged() searches below this node and returns null without it, so it must be set before
    // setEnterAni looks up slots and panels.
    popup->setNode(popup);
    popup->setAnimationManager(manager);
    return popup;
}

void cPetgatcharPopupLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

void cPetgatcharPopupLayer::setData(int kind) {
    mKind = kind;
    // Kinds run from 0 to getGotchaSize() - 1. Any other kind gets a default record, and the flag
    // makes onGotcha refuse to draw.
    mKindValid = kind >= 0 && kind < g_petdata.getGotchaSize();
    mRecord = mKindValid ? g_petdata.getGotchaRange(kind) : cPetData::gotchaRange();
}

// A serial other than 0 is what marks a ticket draw: onGotcha then skips the balance test,
// delayPacketSend adds the serial to the request, and onBuyN closes the popup and erases the
// message.
void cPetgatcharPopupLayer::setmessageLayer(cMessageLayer* inbox, uint32_t serial) {
    // Held: a draw's reply can come after the inbox has closed (or its screen has gone).
    eng::assignRetained(mInbox, inbox);
    mTicketSerial = serial;
}

eng::Node* cPetgatcharPopupLayer::tagged(int tag) const { return mNode ? mNode->findDescendantByTag(tag) : nullptr; }

// --- start and cycle ---

void cPetgatcharPopupLayer::setEnterAni() {
    runSequence(mAnimationManager, "Default Timeline");
    mMaxPetCount = g_petdata.getMaxPetCnt();
    findSlots();
    showTitle();
    setText();
    buildCandidates();
    mPosition = 0;
    mReady = true;
    // Stops a cycle left from an earlier call before the empty-list return below, which schedules
    // no new one.
    unschedule(schedule_selector(cPetgatcharPopupLayer::changeCharacterNode));
    if (mCandidates.empty()) return;   // nothing to cycle through
    // Fewer candidates than slots: only that many slots ever show.
    for (int i = static_cast<int>(mCandidates.size()); i < kSlotCount; ++i) showNode(mSlots[i].root, false);
    schedule(schedule_selector(cPetgatcharPopupLayer::changeCharacterNode), kCycleSeconds);
}

void cPetgatcharPopupLayer::findSlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = mSlots[i];
        s.root = tagged(kSlotTags[i][0]);
        s.star = dynamic_cast<eng::Sprite*>(tagged(kSlotTags[i][1]));
        s.name = dynamic_cast<eng::LabelTTF*>(tagged(kSlotTags[i][2]));
        s.background = dynamic_cast<eng::Sprite*>(tagged(kSlotTags[i][3]));
        s.petIndex = -1;
        showNode(s.star, false);
    }
}

void cPetgatcharPopupLayer::showTitle() {
    showNode(tagged(kTitleBase + 1), false);
    showNode(tagged(kTitleBase + 2), false);
    showNode(tagged(kTitleBase + mRecord.title), true);
}

void cPetgatcharPopupLayer::setText() {
    showNode(tagged(kPanelTicket), false);
    showNode(tagged(kPanelCoin), false);
    showNode(tagged(kPanelRuby), false);
    const int panel = mKind == 0 ? kPanelCoin : (mKind == 1 ? kPanelRuby : kPanelTicket);
    showNode(tagged(panel), true);
    // Each panel's children: tens 1/3 (and 5) for one variant, tens 2/4 for the other.
    const bool first = panel == kPanelTicket ? !isSpecial() : isDiscount();
    // A child's tag is the panel's plus the tens. On the coin panel (40002) the first draw shows
    // 40022 and 40042; after it mCount is 2, isDiscount() is true and 40012, 40032 and 40052 take
    // their place. On the ticket panel a special title shows 40021 and 40041.
    for (int tens : {10, 20, 30, 40, 50}) {
        const bool firstGroup = tens == 10 || tens == 30 || tens == 50;
        showNode(tagged(panel + tens), firstGroup == first);
    }
}

void cPetgatcharPopupLayer::buildCandidates() {
    mCandidates.clear();
    int lowest = 999, highest = 0;
    for (const auto& p : g_petdata.getPetContainer()) {
        const int grade = p.second.grade;
        if (grade < mRecord.min || grade > mRecord.max) continue;
        mCandidates.push_back({grade, p.first});
        lowest = std::min(lowest, grade);
        highest = std::max(highest, grade);
    }
    if (mGrademin && mGrademax) {
        // The two images follow the grades really found, not the record's range, with the lower
        // one raised to at least 1 and the higher one cut to at most 4: candidates of grades 2 to
        // 5 show the images of 2 and 4.
        lowest = std::max(lowest, 1);
        highest = std::min(highest, 4);
        eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
        if (eng::SpriteFrame* f = cache->spriteFrameByName(cPetData::getGradeImage(lowest))) mGrademin->setDisplayFrame(f);
        if (eng::SpriteFrame* f = cache->spriteFrameByName(cPetData::getGradeImage(highest))) mGrademax->setDisplayFrame(f);
    }
    eng::randomShuffle(mCandidates);
}

void cPetgatcharPopupLayer::changeCharacterNode(float) {
    const int count = static_cast<int>(mCandidates.size());
    if (count == 0) return;
    const int shown = std::min(count, kSlotCount);
    // Starts over when a full set no longer fits, which also keeps the index inside the list. With
    // 7 candidates the slots show 0 to 2, then 3 to 5, then 0 to 2 again, because 6 + 3 is more
    // than 7.
    if (mPosition + shown > count) mPosition = 0;
    for (int i = 0; i < shown; ++i) {
        Slot& s = mSlots[i];
        const sData& c = mCandidates[static_cast<size_t>(mPosition + i)];
        showNode(s.star, true);
        g_petdata.setUIData(c.petIndex, s.name, s.star, s.root, nullptr, s.background, false, nullptr);
        s.petIndex = c.petIndex;
    }
    mPosition += shown;
}

int cPetgatcharPopupLayer::shownPetIndex(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return -1;
    const Slot& s = mSlots[slot];
    return s.root && !s.root->isVisible() ? -1 : s.petIndex;
}

// --- drawing ---

void cPetgatcharPopupLayer::onGotcha(eng::Ref*, unsigned int) {
    // This test comes before the one of mReady, so its message does not wait for the popup to be
    // ready. A ticket or a running rare event lets kind 1 through.
    if (mKind == 1 && mTicketSerial == 0 && !g_petdata.isRareEvent()) {
        g_SoundLobby.playBtn();
        cPopupOk::show(getCurrentMainLayer(), VUMPString::GetPetString(19));
        return;
    }
    if (!mReady) return;
    if (!mKindValid) {
        g_SoundLobby.playBtn();
        cHintLayer::show(getCurrentMainLayer(), VUMPString::GetPetString(kTextNoSuchDraw));
        return;
    }
    // A full inventory stops ticket draws too: with a limit of 100, the draw is refused at 100
    // pets and goes on at 99.
    if (static_cast<int>(g_Account.getPetInventory().size()) >= mMaxPetCount) {
        cPopupOk::show(this, VUMPString::FormatPet(11, mMaxPetCount));
        return;
    }
    const bool coins = mRecord.priceType == "coin";
    const long long price = isDiscount() ? mRecord.priceDiscount : mRecord.price;
    const long long balance = coins ? static_cast<long long>(g_Account.getCoin()) : static_cast<long long>(g_Account.getMilk());
    if (mTicketSerial != 0 || balance >= price) {
        // Stays false until onBuyN, so taps on the draw and OK buttons start nothing while the
        // request is on its way.
        mReady = false;
        runSequence(mAnimationManager, "loop_gotcha");
        playSound_Select();
        scheduleOnce(schedule_selector(cPetgatcharPopupLayer::delayPacketSend), kSendDelay);
        return;
    }
    g_SoundLobby.playBtn();
    if (coins)
        cPopupOkCancel::show(getCurrentMainLayer(), this, callfunc_selector(cPetgatcharPopupLayer::onCoinShopOK), nullptr,
                             nullptr, VUMPString::Get(66));
    else
        cPopupOkCancel::show(getCurrentMainLayer(), this, callfunc_selector(cPetgatcharPopupLayer::onMilkShopOk), nullptr,
                             nullptr, VUMPString::Get(34));
}

void cPetgatcharPopupLayer::onCoinShopOK() { cShopLayer::showOnMainLayer(this, cShopLayer::kTabCoin); }

void cPetgatcharPopupLayer::onMilkShopOk() { cShopLayer::showOnMainLayer(this, cShopLayer::kTabMilk); }

void cPetgatcharPopupLayer::delayPacketSend(float) {
    cRequest request("pet/buy");
    request.put("method", mRecord.typeP);
    // Starts at 1 and rises only after a successful draw, so a retry after a failure sends the
    // same count.
    request.put("count", mCount);
    if (mTicketSerial != 0) request.put("serial", static_cast<int>(mTicketSerial));
    request.send(this, callfuncND_selector(cPetgatcharPopupLayer::onBuyN), true, this);
}

void cPetgatcharPopupLayer::onBuyN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Set before the result is tested, so a refused draw can be tried again.
    mReady = true;
    if (result != 0) {
        if (g_MainmenuLayer) cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer);
        return;
    }
    retain();   // a ticket draw closes the popup here
    // This serial comes from the reply and goes to the result popup; it is not mTicketSerial.
    const uint32_t serial = g_Account.onPetgotchaBuy(response.getValue());
    // Must rise before setText below: going from 1 to 2 turns isDiscount() on and with it the
    // discounted variant of the coin or ruby panel.
    ++mCount;
    stopSound_Select();
    if (mTicketSerial != 0) {
        close(this);
        if (mInbox) {
            // The message is found by mTicketSerial, so the field is cleared only after this.
            mInbox->eraseMsg(mTicketSerial);
            mInbox->onRefresh();
        }
        eng::safeRelease(mInbox);
        mTicketSerial = 0;
    } else {
        setText();
    }
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    eng::NotificationCenter::getInstance()->postNotification("petstateModify");
    if (eng::Node* main = getCurrentMainLayer())
        if (cPetGochaResultLayer* popup = cPetGochaResultLayer::show(main, serial)) main->addChild(popup);
    // May destroy the popup, so no member can be used after this.
    release();
}

void cPetgatcharPopupLayer::playSound_Select() {
    if (!g_Setting.IsEffect()) return;
    mSelectSound = eng::SimpleAudioEngine::getInstance()->playEffect(
        cFileUtil::getSoundFilePathLocal("E_PET_SELECT").c_str(), false, 1);
}

void cPetgatcharPopupLayer::stopSound_Select() {
    if (!g_Setting.IsEffect() || mSelectSound == 0) return;
    eng::SimpleAudioEngine::getInstance()->stopEffect(mSelectSound);
    mSelectSound = 0;
}

// --- closing ---

void cPetgatcharPopupLayer::onOk(eng::Ref*, unsigned int) {
    if (!mReady || mClosing) return;
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    mClosing = true;
    // With no closing timeline to play, nothing would report its end, so the end is handled at
    // once; otherwise touches would stay off and the popup would stay open.
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cPetgatcharPopupLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0 || !mClosing) return;
    mClosing = false;
    unscheduleAllSelectors();
    close(this);
}

void cPetgatcharPopupLayer::onExit() {
    cPopupLayer::onExit();
    for (Slot& s : mSlots)
        if (s.root) s.root->removeAllChildrenWithCleanup(true);
    dropAnimationManager(mAnimationManager, this);
    setTouchDispatch(true);
}

// --- binding ---

eng::SEL_CCControlHandler cPetgatcharPopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                             const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPetgatcharPopupLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGotcha", cPetgatcharPopupLayer::onGotcha);
    return nullptr;
}

bool cPetgatcharPopupLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                      eng::Node* pNode) {
    // On a matching name the macro stores the node and returns true, so the last line is reached
    // only when nothing matched.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGrademin", eng::Sprite*, mGrademin);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGrademax", eng::Sprite*, mGrademax);
    return false;
}
