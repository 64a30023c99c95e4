/*
 * Fills a row of reward slots and runs their stamps. bind collects a slot's nodes while the layout
 * is read, paint then sets pictures, amounts and covers and loads the stamps, and stampEffect
 * later reveals the one stamp that paint left hidden. Destroy gives back what the slot holds.
 */
#include "Classes/popup/cStampSlot.h"

#include "Classes/core/cTextFormat.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

void sStampSlot::createStamp(eng::Ref* owner) {
    if (!stamp || !handle.Load(kStampLayout, owner, stamp)) return;
    handle.SetAni("idle", false);
}

void sStampSlot::Destroy() {
    // The stamp's own node goes first, while the holder it was added to is still retained.
    handle.Unload();
    eng::safeRelease(icon);
    eng::safeRelease(amount);
    eng::safeRelease(stamp);
    eng::safeRelease(cover);
}

bool sStampSlot::bind(const std::string& member, int number, eng::Node* node, const char* source, int line) {
    const std::string n = std::to_string(number);
    if (member == "mRewardIcon" + n) return cPopupLayer::bindMember(icon, node, source, "onAssignCCBMemberVariable", line);
    if (member == "mRewardText" + n) return cPopupLayer::bindMember(amount, node, source, "onAssignCCBMemberVariable", line);
    if (member == "mStamp" + n) return cPopupLayer::bindMember(stamp, node, source, "onAssignCCBMemberVariable", line);
    if (member == "mRewardBlack" + n) return cPopupLayer::bindMember(cover, node, source, "onAssignCCBMemberVariable", line);
    return false;
}

void sStampSlot::stampEffect() {
    if (stamp) stamp->setVisible(true);
    handle.SetAni("stamp", false);
}

int sStampSlot::paint(const std::vector<sStampSlot*>& slots, const std::vector<sReward>& rewards, int reached,
                      eng::Ref* owner, const std::function<void(size_t, bool)>& known) {
    // Stays -1 when nothing is reached, when reached exceeds the number of painted slots, or when
    // the reached slot's reward type is unknown, since that slot is skipped before its stamp is
    // made.
    int waiting = -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        sStampSlot& slot = *slots[i];
        if (i >= rewards.size()) {
            if (slot.cover) slot.cover->setVisible(false);
            continue;
        }
        const cItemData::sWXAttendance* entry = g_itemdata.getWXAttendance(rewards[i].type);
        if (!entry) continue;
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(entry->frame);
        // Without the picture both icon and amount keep the layout's look, but the stamp and cover
        // are still handled and known is told false.
        if (frame) {
            if (slot.icon) slot.icon->setDisplayFrame(frame);
            if (slot.amount) slot.amount->setString(cTextFormat::formatText("%d", rewards[i].amount));
        }
        const int index = static_cast<int>(i);
        // With reached = 3, slots 0 and 1 show their stamps, slot 2 has its stamp loaded under a
        // hidden holder and 2 is returned; the covers of slots 0 to 2 are shown.
        if (index < reached - 1) {
            slot.createStamp(owner);
        } else if (index == reached - 1) {
            slot.createStamp(owner);
            if (slot.stamp) slot.stamp->setVisible(false);
            waiting = index;
        }
        if (slot.cover) slot.cover->setVisible(index < reached);
        if (known) known(i, frame != nullptr);
    }
    return waiting;
}
