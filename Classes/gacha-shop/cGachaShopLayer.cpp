/*
 * Fills an intro popup from the machine's record, which is looked up by name in g_gacha at each
 * use instead of being kept as a pointer. show() reads the layout and then stores the name;
 * onEnter needs that name, so the popup is attached only afterwards. While it is on screen a timer
 * moves the prize strip and the "changecash" notification rewrites the count lines. onExit stops
 * both, then lets the animation manager go.
 */
#include "Classes/gacha-shop/cGachaShopLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/gacha-shop/cGachaOpenLayer.h"
#include "Classes/gacha-shop/cGachaParts.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/gacha-shop/cGachaShopLayer";
// String table ids. 584 and 585 are the count lines of a normal machine; 635 to 637 are the three
// states of an anniversary machine's single line.
enum {
    kTextNoRubies = 34,
    kTextPrice = 575,
    kTextKeyLimit = 584,
    kTextTotalLimit = 585,
    kTextNoneLeft = 635,
    kTextNotOpenYet = 636,
    kTextDrawsLeft = 637,
};
const int kShopRubyTab = 1;
} // namespace

// Grows by one for each picture asked for, found or not: four on a first fill, then one a second
// while the strip is full.
int cGachaShopLayer::s_itemFrameCounter = 0;

// --- construction ---------------------------------------------------------------------

cGachaShopLayer* cGachaShopLayer::create() {
    auto* p = new cGachaShopLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Not autoreleased yet at this point, so a failed init has to be cleaned up by hand.
    delete p;
    return nullptr;
}

cGachaShopLayerLoader* cGachaShopLayerLoader::loader() {
    auto* l = new cGachaShopLayerLoader();
    l->autorelease();
    return l;
}

cGachaShopLayer* cGachaShopLayer::show(eng::Node* parent, const std::string& gachaName) {
    cGachaShopLayer* popup = build<cGachaShopLayer, cGachaShopLayerLoader>(parent, kLayout, "cGachaShopLayer");
    // Set after the layout is read but before the caller attaches the popup, because onEnter looks
    // the machine up by this name.
    if (popup) popup->setGachaName(gachaName);
    return popup;
}

// Balances the retains taken by bindMember for the layout's nodes and by updateTime for the
// strip's frames. A newly bound member needs its release here too.
cGachaShopLayer::~cGachaShopLayer() {
    eng::safeRelease(mEventNode);
    eng::safeRelease(mEventValueText);
    eng::safeRelease(mKeyLimitText);
    eng::safeRelease(mTotalLimitText);
    eng::safeRelease(mKeyItemImage);
    for (eng::Sprite*& s : mItemImage) eng::safeRelease(s);
    eng::safeRelease(mAnniversaryNode);
    eng::safeRelease(mBaseNode);
    eng::safeRelease(mMachineImage);
    eng::safeRelease(mPrice);
    for (eng::SpriteFrame*& f : m_itemFrames) eng::safeRelease(f);
}

bool cGachaShopLayer::init() { return cPopupLayer::init(); }

// --- entering and leaving -------------------------------------------------------------

void cGachaShopLayer::onEnter() {
    cPopupLayer::onEnter();
    // Paired with the removeObserver in onExit; both must use the same notification name.
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cGachaShopLayer::onRefreshLimit),
                                                        "changecash", nullptr);
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    // For an unknown or closed machine the whole block is skipped: the labels keep what they show,
    // and a first entry leaves the key list empty, so the strip has no pictures. The timer below
    // starts either way.
    if (info && info->isOpen()) {
        gachashop::showFrame(mKeyItemImage, info->getItemImage(static_cast<int>(info->keyIndex), 0));
        fillLimitText();
        if (mEventNode) mEventNode->setVisible(info->isEvent());
        if (info->isEvent() && mEventValueText) mEventValueText->setString(std::to_string(info->event));
        // Cleared first because a popup that is entered again would otherwise list its prizes
        // twice. The shuffle works on this copy of the keys, so the machine's own table keeps its
        // order.
        m_itemKeys.clear();
        for (const auto& item : info->items) m_itemKeys.push_back(item.first);
        eng::randomShuffle(m_itemKeys);
        if (mBaseNode) mBaseNode->setVisible(!info->isAnniversary());
        if (mAnniversaryNode) mAnniversaryNode->setVisible(info->isAnniversary());
        if (!info->imageBig.empty())
            gachashop::showFrame(mMachineImage, eng::SpriteFrameCache::getInstance()->spriteFrameByName(info->imageBig));
        if (mPrice) mPrice->setString(VUMPString::Format(kTextPrice, info->price));
    }
    // A first step by hand, so the strip is filled at once instead of after the first interval.
    updateTime(0);
    schedule(schedule_selector(cGachaShopLayer::updateTime), kStripInterval);
}

void cGachaShopLayer::onExit() {
    cPopupLayer::onExit();
    eng::NotificationCenter::getInstance()->removeObserver(this, "changecash");
    unschedule(schedule_selector(cGachaShopLayer::updateTime));
    leave();
}

void cGachaShopLayer::onClose(eng::Ref*, unsigned int) { closeByButton(); }

void cGachaShopLayer::completedAnimationSequenceNamed(const char* name) {
    // The close button only starts the "exit" timeline; the popup is really removed here, when
    // that timeline reports its end. Other timelines are ignored.
    if (name && std::strcmp(name, "exit") == 0) close(this);
}

// --- prize strip ----------------------------------------------------------------------

void cGachaShopLayer::updateTime(float) {
    // The slots must be walked from left to right: slot i takes the frame of slot i + 1 before
    // that slot is overwritten. On a first fill the slots are empty, so with the counter at 0 they
    // take running indexes 0, 1, 2 and 3; the next step moves 1, 2 and 3 left and brings in 4 on
    // the right.
    for (int i = 0; i < kStripSlots; ++i) {
        eng::SpriteFrame* frame;
        // The last slot has no right neighbour, and an empty neighbour has nothing to hand over;
        // both cases ask for the next picture of the running order.
        if (i == kStripSlots - 1 || !m_itemFrames[i + 1]) {
            frame = getDisplayFrameFromIndex(s_itemFrameCounter);
            ++s_itemFrameCounter;
        } else {
            frame = m_itemFrames[i + 1];
        }
        if (frame != m_itemFrames[i]) {
            // Each slot holds its own reference. A frame moving left is retained here before its
            // old slot releases it in the next round of the loop, so it is not freed in between.
            if (frame) frame->retain();
            eng::safeRelease(m_itemFrames[i]);
            m_itemFrames[i] = frame;
        }
        gachashop::showFrame(mItemImage[i], frame);
    }
}

// With 10 keys, n = 23 gives the key at position 3. The empty check comes first because the modulo
// would divide by zero, and the cast to unsigned keeps the position in range for a negative n as
// well.
eng::SpriteFrame* cGachaShopLayer::getDisplayFrameFromIndex(int n) const {
    if (m_itemKeys.empty()) return nullptr;
    const size_t index = static_cast<size_t>(static_cast<unsigned>(n)) % m_itemKeys.size();
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    return info ? info->getItemImage(m_itemKeys[index], 0) : nullptr;
}

// --- count lines ----------------------------------------------------------------------

void cGachaShopLayer::fillLimitText() {
    // Runs on entry and again on every "changecash", so the record is read afresh each time. The
    // number of arguments selects the setLimitText overload: two for an anniversary machine, three
    // for a normal one.
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    if (!info) return;
    if (info->isAnniversary())
        setLimitText(info->leftNumber, info->nextTime);
    else
        setLimitText(info->getItemName(static_cast<int>(info->keyIndex), 0), info->limit, info->totalLimit);
}

void cGachaShopLayer::setLimitText(uint32_t leftNumber, uint32_t nextTime) {
    if (!mTotalLimitText) return;
    // Tested before the time, so a machine with no draws left says so even when its next opening
    // is still ahead. With draws left and nextTime 1000, the clock at 999 gives "not open yet" and
    // at 1000 the number of draws.
    if (leftNumber == 0)
        mTotalLimitText->setString(VUMPString::Get(kTextNoneLeft));
    else if (static_cast<uint32_t>(eng::Clock::now()) < nextTime)
        mTotalLimitText->setString(VUMPString::Get(kTextNotOpenYet));
    else
        mTotalLimitText->setString(VUMPString::Format(kTextDrawsLeft, leftNumber));
}

// The two labels are filled independently, so a layout that lacks one still shows the other.
void cGachaShopLayer::setLimitText(const std::string& keyName, uint32_t limit, uint32_t totalLimit) {
    if (mKeyLimitText) mKeyLimitText->setString(VUMPString::Format(kTextKeyLimit, keyName, limit));
    if (mTotalLimitText)
        mTotalLimitText->setString(VUMPString::Format(kTextTotalLimit, cStringUtil::getStringFromUInt(totalLimit)));
}

void cGachaShopLayer::onRefreshLimit(eng::Ref*) { fillLimitText(); }

// --- draw -----------------------------------------------------------------------------

void cGachaShopLayer::onGacha(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const uint32_t rubies = g_Account.getMilk();
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    if (!info) return;
    // Checked before the price, so a closed machine gets its own message whatever the player owns.
    if (!info->isOpen()) {
        gachashop::showClosedBox(*info);
        return;
    }
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    // Having exactly the price is enough: 100 rubies open a draw that costs 100. Nothing is
    // deducted here; the amount is only compared before the draw popup opens.
    if (rubies >= info->price) {
        if (cGachaOpenLayer* draw = cGachaOpenLayer::show(main, m_gachaName)) main->addChild(draw);
        return;
    }
    // openShop is handed over as the box's callback, with this popup as its target.
    cPopupOkCancel::show(main, this, callfunc_selector(cGachaShopLayer::openShop), nullptr, nullptr,
                         VUMPString::Get(kTextNoRubies));
}

void cGachaShopLayer::openShop() {
    // Fetched again instead of being passed on from onGacha, since this runs later, from the box.
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (cShopLayer* shop = cShopLayer::show(main, kShopRubyTab, main)) main->addChild(shop);
}

// --- scene-file bindings --------------------------------------------------------------

bool cGachaShopLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Returning false means the name was not taken here, as for targets other than this popup. The
    // strings must match the names in the scene file, so renaming a member there needs the same
    // change here.
    if (pTarget != this || !pMemberVariableName) return false;
    const char* fn = "onAssignCCBMemberVariable";
    const char* name = pMemberVariableName;
    if (std::strcmp(name, "mEventNode") == 0) return bindMember(mEventNode, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mEventValueText") == 0) return bindMember(mEventValueText, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mKeyLimitText") == 0) return bindMember(mKeyLimitText, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mTotalLimitText") == 0) return bindMember(mTotalLimitText, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mKeyItemImage") == 0) return bindMember(mKeyItemImage, pNode, kSource, fn, __LINE__);
    // The scene file counts the strip pictures from 1, the array from 0: "mItemImage1" goes to
    // slot 0 and "mItemImage4" to slot 3.
    for (int i = 0; i < kStripSlots; ++i)
        if (std::strcmp(name, ("mItemImage" + std::to_string(i + 1)).c_str()) == 0)
            return bindMember(mItemImage[i], pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mAnniversaryNode") == 0) return bindMember(mAnniversaryNode, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mBaseNode") == 0) return bindMember(mBaseNode, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mMachineImage") == 0) return bindMember(mMachineImage, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mPrice") == 0) return bindMember(mPrice, pNode, kSource, fn, __LINE__);
    return false;
}

eng::SEL_MenuHandler cGachaShopLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGachaShopLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGacha", cGachaShopLayer::onGacha);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cGachaShopLayer::onClose);
    return nullptr;
}
