/*
 * Runs the capsule draw from the tap to the prize. A chosen capsule calls setSelect, which sends
 * the request; the reply handler updates the account and the machine, then openGacha dresses the
 * capsules and starts two timers, one for the move to the result and one for the closing effect
 * and inbox notice. The chosen index and the prize keys are kept in members because these later
 * steps arrive without them. refreshGacha makes the capsules selectable again for another draw.
 */
#include "Classes/gacha-shop/cGachaOpenLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/gacha-shop/cGachaCapsule.h"
#include "Classes/gacha-shop/cGachaParts.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <cstring>
#include <vector>

using namespace acctjson;

namespace {
const char* const kSource = "Classes/gacha-shop/cGachaOpenLayer";
enum {
    kTextNoRubies = 34,
    kTextClosed = 586,
    kTextPrizeInInbox = 594,
    kTextPetInInbox = 599,
};
enum {
    kSoundPetStar = 13,
    kSoundEnter = 14,
    kSoundOpen = 15,
    kSoundMove = 16,
};
const int kShopRubyTab = 1;
// Places among the capsules not chosen, per prize group 1..4.
const int kGroupQuota[cGachaOpenLayer::kGroups] = {1, 1, 1, 2};

// A reply's key as a table key: a number that does not fit an int names no prize.
int tableKey(uint32_t key) { return key > 0x7fffffffu ? -1 : static_cast<int>(key); }
} // namespace

// --- construction ---------------------------------------------------------------------

cGachaOpenLayer* cGachaOpenLayer::create() {
    auto* p = new cGachaOpenLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGachaOpenLayerLoader* cGachaOpenLayerLoader::loader() {
    auto* l = new cGachaOpenLayerLoader();
    l->autorelease();
    return l;
}

// The name is set before the popup is attached, because onEnter uses it to look up the prices and
// to pick the button to show.
cGachaOpenLayer* cGachaOpenLayer::show(eng::Node* parent, const std::string& gachaName) {
    cGachaOpenLayer* popup = build<cGachaOpenLayer, cGachaOpenLayerLoader>(parent, kLayout, "cGachaOpenLayer");
    if (popup) popup->setGachaName(gachaName);
    return popup;
}

cGachaOpenLayer* cGachaOpenLayer::show(eng::Node* parent, bool hasUnread, const std::string& gachaName,
                                       uint32_t itemIdx, uint32_t index) {
    // The prize keys given here are starting values; the next successful reply overwrites them.
    cGachaOpenLayer* popup = show(parent, gachaName);
    if (popup) popup->setData(hasUnread, gachaName, itemIdx, index);
    return popup;
}

cGachaOpenLayer::~cGachaOpenLayer() {
    eng::safeRelease(mItemText1);
    eng::safeRelease(mItemText2);
    eng::safeRelease(mItemImage1);
    eng::safeRelease(mItemImage2);
    for (eng::Node*& n : mCapsuleNode) eng::safeRelease(n);
    eng::safeRelease(mAgainButtonNode);
    eng::safeRelease(mOnceButtonNode);
    eng::safeRelease(mPrice);
    eng::safeRelease(mPriceAgain);
    for (cGachaCapsule*& c : m_capsules) {
        // A capsule holds a plain pointer to this popup. It is cleared first, so a capsule kept
        // alive elsewhere cannot call a deleted object.
        if (c) c->setMainLayer(nullptr);
        eng::safeRelease(c);
    }
}

bool cGachaOpenLayer::init() { return cPopupLayer::init(); }

void cGachaOpenLayer::setData(bool hasUnread, const std::string& gachaName, uint32_t itemIdx, uint32_t index) {
    m_hasUnread = hasUnread;
    m_gachaName = gachaName;
    m_itemIdx = itemIdx;
    m_referIndex = index;
}

// --- entering and leaving -------------------------------------------------------------

void cGachaOpenLayer::onEnter() {
    cPopupLayer::onEnter();
    for (int i = 0; i < kCapsules; ++i) {
        // A slot that is already filled is kept, so entering again does not add a second capsule
        // to the same node.
        if (m_capsules[i]) continue;
        cGachaCapsule* capsule = cGachaCapsule::create();
        if (!capsule) continue;
        capsule->setMainLayer(this);
        // The index is the slot number from 0. It must match the value setSelect receives, since
        // openGacha and scheduleMove compare it with their loop counters.
        capsule->setIndex(i);
        if (mCapsuleNode[i]) mCapsuleNode[i]->addChild(capsule);
        // Keeps the m_capsules pointer valid whatever happens to the node tree, even when the
        // layout gave no node to attach the capsule to. The destructor releases it.
        capsule->retain();
        m_capsules[i] = capsule;
    }
    refreshGacha(false);
    if (const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName)) {
        // Exactly one of the two button groups shows: the "once" group for an anniversary machine,
        // the "again" group for any other.
        if (mAgainButtonNode) mAgainButtonNode->setVisible(!info->isAnniversary());
        if (mOnceButtonNode) mOnceButtonNode->setVisible(info->isAnniversary());
        if (mPrice) mPrice->setString(std::to_string(info->price));
        if (mPriceAgain) mPriceAgain->setString(std::to_string(info->priceAgain));
    }
    g_SoundLobby.playLobbyEffectSound(kSoundEnter);
}

void cGachaOpenLayer::onExit() {
    cPopupLayer::onExit();
    // Both timers belong to a draw in progress; stopped here, they cannot play sounds or open
    // notices after the popup has left.
    unschedule(schedule_selector(cGachaOpenLayer::scheduleMove));
    unschedule(schedule_selector(cGachaOpenLayer::scheduleResult));
    leave();
}

void cGachaOpenLayer::onClose(eng::Ref*, unsigned int) { closeByButton(); }

void cGachaOpenLayer::completedAnimationSequenceNamed(const char* name) {
    // Compares four characters only, so any timeline whose name begins with "exit" closes the
    // popup.
    if (name && std::strncmp(name, "exit", 4) == 0) close(this);
}

// --- the draw -------------------------------------------------------------------------

void cGachaOpenLayer::refreshGacha(bool loop) {
    // Both the picture and the state go back: without the state reset the capsules opened by the
    // last draw would go on ignoring taps.
    for (cGachaCapsule* capsule : m_capsules) {
        if (!capsule) continue;
        capsule->setAnimation("idle");
        capsule->setState(cGachaCapsule::kStateSelectable);
    }
    if (loop) runSequence(m_animationManager, "loop");
    // The old effect is only hidden here; scheduleResult removes it when it loads the next one.
    if (m_squibNode) m_squibNode->setVisible(false);
}

void cGachaOpenLayer::setSelect(int index) {
    // One draw at a time: a second tap before the reply would pay twice.
    if (m_requesting) return;
    // The reply does not say which capsule was tapped, so the index waits here for requestGachaN
    // and scheduleMove.
    m_select = index;
    requestGacha();
}

void cGachaOpenLayer::requestGacha() {
    cRequest request("gacha");
    request.put("gacha", m_gachaName);
    if (m_isAgain) request.put("again", 1);
    // Set before send, so that a reply handled during the call would clear the flag last and not
    // leave the popup locked.
    m_requesting = true;
    request.send(this, callfuncND_selector(cGachaOpenLayer::requestGachaN), true, getCurrentMainLayer());
}

void cGachaOpenLayer::requestGachaN(eng::Node*, void* data) {
    // Cleared before the result is examined, so a failed draw also frees the capsules for another
    // tap.
    m_requesting = false;
    cResponse response(data);
    const int result = response.getSuccess();
    // A failure ends here with no capsule opened and no timer started; the player sees the hint
    // and can choose again.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    const Json::Value& detail = response.getValue();
    g_Account.onGachaOpen(detail);
    uint32_t unread = 0;
    if (getU(detail, "unread-messages", unread)) {
        g_Account.setUnreadMessage(unread);
        // The flag is only ever raised here. It makes scheduleResult announce the inbox, which
        // happens after the capsule animation and not at once.
        if (unread != 0) m_hasUnread = true;
    }
    m_itemIdx = U(detail, "itemIdx");
    m_referIndex = U(detail, "index");
    // Must come before openGacha, which reads the new limit to decide whether the key prize may
    // still appear on the other capsules.
    if (cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName)) {
        info->limit = U(detail, "limit");
        info->totalLimit = U(detail, "totalLimit");
        info->leftNumber = U(detail, "leftNumber");
        info->nextTime = cGachaData::toLocalTime(U(detail, "nextTime"), detail);
    }
    // Posted after the account has taken in the reply, so that observers which read the balance
    // see the amount after payment.
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    openGacha(m_select);
}

// Gives the chosen capsule the drawn prize and the others sample prizes, then starts the timers
// for the rest of the show. An unknown machine stops it before anything changes.
void cGachaOpenLayer::openGacha(int selected) {
    const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
    if (!info) return;
    g_SoundLobby.playLobbyEffectSound(kSoundOpen);
    // A working copy, because the places are used up below and the next draw needs the full table
    // again.
    int quota[kGroups];
    std::copy(std::begin(kGroupQuota), std::end(kGroupQuota), quota);
    const int drawn = tableKey(m_itemIdx);
    const int refer = tableKey(m_referIndex);
    // A refer key too large for an int comes back from tableKey as -1 and is read as 0, both here
    // and for the picture.
    const std::string name = info->getItemName(drawn, refer < 0 ? 0 : refer);
    if (mItemText1) mItemText1->setString(name);
    if (mItemText2) mItemText2->setString(name);

    // A normal machine whose key prize is gone never shows it on the other capsules.
    const bool hideKey = info->limit == 0 && !info->isAnniversary();
    std::vector<int> others;
    for (const auto& item : info->items)
        if (!(hideKey && static_cast<uint32_t>(item.first) == info->keyIndex)) others.push_back(item.first);
    // The loop below takes the first key that fits, so the shuffle is what varies the sample
    // prizes from draw to draw.
    eng::randomShuffle(others);
    // The range is tested before the array is read: group 0 or a group above kGroups never fits
    // and never becomes an index.
    const auto inQuota = [&](uint32_t group) { return group >= 1 && group <= kGroups && quota[group - 1] > 0; };
    const uint32_t drawnGroup = info->getItemGroup(drawn);
    // The quotas add up to five and the drawn prize uses one, which leaves four for the other
    // capsules. A draw from group 2 turns {1, 1, 1, 2} into {1, 0, 1, 2}: one sample each from
    // groups 1 and 3, two from group 4.
    if (inQuota(drawnGroup)) --quota[drawnGroup - 1];

    for (int i = 0; i < kCapsules; ++i) {
        cGachaCapsule* capsule = m_capsules[i];
        if (!capsule) continue;
        if (i == selected) {
            capsule->setImage(info->getItemImage(drawn, refer < 0 ? 0 : refer));
            capsule->setState(cGachaCapsule::kStateOpened);
            capsule->setAnimation("touched_main_fade_in");
            continue;
        }
        // Looks for the first key whose group has a place left and uses up that place. A capsule
        // that finds none gets no new picture but still opens with the rest.
        for (int key : others) {
            const uint32_t group = info->getItemGroup(key);
            if (!inQuota(group)) continue;
            capsule->setImage(info->getItemImage(key, 0));
            --quota[group - 1];
            break;
        }
        capsule->setOpenUnselect(kSubFadeDelay);
    }
    // Both delays count from this moment, not one after the other, so changing one does not shift
    // the other.
    scheduleOnce(schedule_selector(cGachaOpenLayer::scheduleMove), kMoveDelay);
    scheduleOnce(schedule_selector(cGachaOpenLayer::scheduleResult), kResultDelay);
}

void cGachaOpenLayer::scheduleMove(float) {
    // Timelines are numbered from 1 and capsules from 0: choosing index 2 plays "result3".
    const std::string sequence = "result" + std::to_string(m_select + 1);
    runSequence(m_animationManager, sequence.c_str());
    for (int i = 0; i < kCapsules; ++i)
        if (m_capsules[i]) m_capsules[i]->setAnimation(i == m_select ? "touched_main_get" : "touched_sub_hide");
    g_SoundLobby.playLobbyEffectSound(kSoundMove);
}

void cGachaOpenLayer::scheduleResult(float) {
    // The effect of an earlier draw is taken out of the tree before its pointer is replaced;
    // otherwise the effects would pile up on the popup.
    if (m_squibNode) m_squibNode->removeFromParentAndCleanup(true);
    m_squibNode = g_CCBIDataManager.loadbyCache(kSquibLayout, this, nullptr);
    if (m_squibNode) addChild(m_squibNode);
    if (m_hasUnread) {
        const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName);
        eng::Layer* main = getCurrentMainLayer();
        if (main) {
            // A pet is announced in a popup with an OK button, any other prize in a hint. An
            // unknown machine also falls to the hint.
            if (info && info->isItemPet(tableKey(m_itemIdx)))
                cPopupOk::show(main, VUMPString::Get(kTextPetInInbox));
            else
                cHintLayer::show(main, VUMPString::Get(kTextPrizeInInbox));
        }
        // Cleared so that the next draw does not repeat the notice unless its own reply reports
        // unread messages.
        m_hasUnread = false;
    }
    g_SoundLobby.playLobbyEffectSound(kSoundPetStar);
}

// Sends nothing itself. When the machine is open and the rubies suffice, it only resets the
// capsules, and the request goes out once the player picks one.
void cGachaOpenLayer::onAgain(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const uint32_t rubies = g_Account.getMilk();
    if (const cGachaData::sGachaInfo* info = g_gacha.getGachaInfo(m_gachaName)) {
        eng::Layer* main = getCurrentMainLayer();
        if (!info->isOpen()) {
            if (main) cPopupOk::show(main, VUMPString::Get(kTextClosed));
        } else if (rubies < info->priceAgain) {
            cPopupOkCancel::show(this, this, callfunc_selector(cGachaOpenLayer::openShop), nullptr, nullptr,
                                 VUMPString::Get(kTextNoRubies));
        } else {
            refreshGacha(true);
            // From now on requestGacha adds the "again" field to what it sends.
            m_isAgain = true;
        }
    }
    unschedule(schedule_selector(cGachaOpenLayer::scheduleResult));
}

void cGachaOpenLayer::openShop() {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    if (cShopLayer* shop = cShopLayer::show(main, kShopRubyTab, main)) main->addChild(shop);
}

// --- scene-file bindings --------------------------------------------------------------

bool cGachaOpenLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Only variables the layout addresses to this popup are taken; for any other target or name
    // the answer is false, meaning not bound here.
    if (pTarget != this || !pMemberVariableName) return false;
    const char* fn = "onAssignCCBMemberVariable";
    const char* name = pMemberVariableName;
    if (std::strcmp(name, "mItemText1") == 0) return bindMember(mItemText1, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mItemText2") == 0) return bindMember(mItemText2, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mItemImage1") == 0) return bindMember(mItemImage1, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mItemImage2") == 0) return bindMember(mItemImage2, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mAgainButtonNode") == 0) return bindMember(mAgainButtonNode, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mOnceButtonNode") == 0) return bindMember(mOnceButtonNode, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mPrice") == 0) return bindMember(mPrice, pNode, kSource, fn, __LINE__);
    if (std::strcmp(name, "mPriceAgain") == 0) return bindMember(mPriceAgain, pNode, kSource, fn, __LINE__);
    // The layout counts its nodes from 1, so "mCapsuleNode1" fills slot 0.
    for (int i = 0; i < kCapsules; ++i)
        if (std::strcmp(name, ("mCapsuleNode" + std::to_string(i + 1)).c_str()) == 0)
            return bindMember(mCapsuleNode[i], pNode, kSource, fn, __LINE__);
    return false;
}

eng::SEL_MenuHandler cGachaOpenLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// These names must match the ones stored in the layout file; a name not listed resolves to null.
eng::SEL_CCControlHandler cGachaOpenLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAgain", cGachaOpenLayer::onAgain);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cGachaOpenLayer::onClose);
    return nullptr;
}
