// The item choice of the item screen: the slot codes, the toggle with its explanation panel and
// sounds, the coin price of the checked items, the stock counts, the free and sale marks of the
// day and their withdrawal, and the note of the games in which no miss can happen.
#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {
// Lobby effects of the toggle.
const int kEffectItemOn = 6;
const int kEffectItemOff = 7;
const int kEffectMagicOn = 9;
// The badge of slot s is the descendant tagged kStockBadgeTag + s.
const int kStockBadgeTag = 100001;

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Takes a code already mapped by changeItemCode. A raw code such as 403 would be looked up under a
// different number than the one the free data is queried with elsewhere in this file.
bool isFree(uint32_t changed) { return g_freeData.getIsFreeItemCode(static_cast<int>(changed)); }
bool isSale(uint32_t changed) { return g_freeData.getIsSaleItemCode(static_cast<int>(changed)); }
} // namespace

// The position in the list is the slot number, the same numbering slotButton uses. unCheckItem
// indexes this list by slot, so the entries must not be reordered. Only slot 3 varies, with the
// chosen game.
void cItemSelectLayer::getItemList(std::vector<uint32_t>& list) const {
    list = {101, 102, 103, cItemData::getGameItem(cMainmenuLayer::getGameType()), 301};
}

// Maps a checked code to the one under which stock, free and sale data are looked up. 300 becomes
// 301 and everything above 400 folds into 400, so 403 gives 400, while 103 and 301 stay as they
// are. checkItemList itself keeps the raw codes.
uint32_t cItemSelectLayer::changeItemCode(uint32_t code) {
    if (code == 300) return 301;
    return code > 400 ? 400 : code;
}

eng::ControlButton* cItemSelectLayer::slotButton(int slot) const {
    // Slots 0 to 3 live in the array and slot 4 is the separate magic button. Other numbers give
    // null, including the 5 that onMagic2 uses, so callers must test the result.
    if (slot >= 0 && slot < 4) return mBtnItem[slot];
    return slot == 4 ? mMagicBtn : nullptr;
}

bool cItemSelectLayer::isNoMissGame() const { return cGameType::isNoMissGame(cMainmenuLayer::getGameType()); }

// --- buttons ---

void cItemSelectLayer::onItemTime(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onItemSelect(101, 0, 101);
}

void cItemSelectLayer::onItemShield(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onItemSelect(102, 1, 102);
}

void cItemSelectLayer::onItemZunk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onItemSelect(103, 2, 103);
}

void cItemSelectLayer::onItemOther(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The game's item is looked up at the tap, so what enters the checked set is its raw code and
    // not the 400 passed beside it. onItemSelect ignores that third argument.
    onItemSelect(cItemData::getGameItem(cMainmenuLayer::getGameType()), 3, 400);
}

void cItemSelectLayer::onItemMagic(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    onItemSelect(301, 4, 300);
    onRefreshMagic();
}

// An empty place does nothing, not even the sound.
void cItemSelectLayer::onMagic1(eng::Ref*, unsigned int) {
    if (g_Account.getMagic(0) == 0) return;
    g_SoundLobby.playBtn();
    onItemSelect(g_Account.getMagic(0), 4, 400);
}

void cItemSelectLayer::onMagic2(eng::Ref*, unsigned int) {
    if (g_Account.getMagic(1) == 0) return;
    g_SoundLobby.playBtn();
    onItemSelect(g_Account.getMagic(1), 5, 400);
}

// --- the toggle ---

void cItemSelectLayer::onItemSelect(uint32_t code, int slot, int /*kind*/, int /*extra*/) {
    if (mExplainRoot) {
        // Of the six markers only the one of the tapped slot stays visible. Slot 5, the second
        // magic place, has a marker although slotButton knows no button for it.
        for (int i = 0; i < 6; ++i) showNode(mDir[i], i == slot);
        if (slot >= 4) {
            // A layout with an explanation panel only explains the magic items.
            showNode(mExplainRoot, false);
            showNode(mExplainRoot2, true);
            if (mItemExplain2) mItemExplain2->setString(g_itemdata.getText(code));
            g_SoundLobby.playLobbyEffectSound(kEffectMagicOn);
            return;
        }
        showNode(mExplainRoot, true);
        showNode(mExplainRoot2, false);
        if (mItemExplain) mItemExplain->setString(g_itemdata.getText(code));
    }
    // A pure toggle: a second call with the same code takes the item out again. unCheckItem
    // depends on this to remove withdrawn items.
    if (checkItemList.count(code) == 0) {
        g_SoundLobby.playLobbyEffectSound(kEffectItemOn);
        checkItemList.insert(code);
    } else {
        g_SoundLobby.playLobbyEffectSound(kEffectItemOff);
        checkItemList.erase(code);
    }
    // Must follow the change of the set, because the stock counts and the checked price are worked
    // out from checkItemList.
    onRefreshSelect();
    if (mMainmenuLayer) mMainmenuLayer->updateCoin();
}

// --- prices and stock ---

int cItemSelectLayer::getCheckPrice() const {
    const int type = cMainmenuLayer::getGameType();
    long long sum = 0;
    for (uint32_t code : checkItemList) {
        const uint32_t changed = changeItemCode(code);
        // A free item, or one with stock left, adds nothing. With 101 out of stock at a sale price
        // of 500 and 102 checked with two in stock, the sum is 500.
        if (isFree(changed) || g_Account.getInventItemCount(changed) > 0) continue;
        // The sale price is found by the mapped code, but the regular price and the isEquip test
        // need the raw one, since several raw codes share 400.
        if (isSale(changed))
            sum += g_freeData.getPrice(static_cast<int>(changed)).sale;
        else if (cItemData::isEquip(type, code))
            sum += g_itemdata.getPrice(code);
    }
    return static_cast<int>(sum);
}

int cItemSelectLayer::getCoin() const {
    if (!mShown) return static_cast<int>(g_Account.getCoin());
    // Widened before subtracting so that the result may fall below zero: 300 coins with 500 worth
    // of items checked gives -200. While the screen is not shown, the balance is returned without
    // the deduction.
    return static_cast<int>(static_cast<long long>(g_Account.getCoin()) - getCheckPrice());
}

int cItemSelectLayer::getInvenItemCount(uint32_t code) const { return g_Account.getInventItemCount(code); }

void cItemSelectLayer::updateInventoryCount(uint32_t code, int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    eng::LabelBMFont* label = mItemCell[slot].mInventCnt;
    // Resets the blue that an earlier call may have left on a checked free item.
    if (label) label->setColor(eng::Color3B(255, 255, 255));
    const uint32_t changed = changeItemCode(code);
    const int stock = getInvenItemCount(changed);
    int shown = stock;
    if (stock >= 1) {
        // A checked item shows the stock as it will be after use, unless it is free. A stock of 3
        // shows 2 when checked, and a free one keeps 3 in blue. The check is looked up by raw
        // code, the stock by the mapped one.
        if (checkItemList.count(code)) {
            if (!isFree(changed))
                --shown;
            else if (label)
                label->setColor(eng::Color3B(0, 0, 255));
        }
        if (label) label->setString(std::to_string(shown));
    }
    // The badge follows the real stock and not the number shown, so a last item that is checked
    // shows 0 with its badge still visible. At zero stock the label keeps its old text, but the
    // badge is hidden.
    showNode(getChildByTagByChildren(kStockBadgeTag + slot), stock >= 1);
}

// --- free and sale marks ---

void cItemSelectLayer::setFreeServiceNodes(int slot, int kind, bool show) {
    if (slot < 0 || slot >= kSlotCount) return;
    // Kind 1 marks a sale and kind 0 a free item; any other kind, or show being false, hides all
    // four nodes of the slot.
    bool sale = show && kind == 1;
    bool free = show && kind == 0;
    // Slot 1 is the shield, whose button and price onRefreshMissItem hides in these games, so its
    // marks must not be left standing alone.
    if (slot == 1 && mMainmenuLayer && isNoMissGame()) sale = free = false;
    showNode(mItemSalePrice[slot], sale || free);
    showNode(mItemSaleNode[slot], sale || free);
    showNode(mItemSaleSticker[slot], sale);
    showNode(mItemFreeSticker[slot], free);
}

// Withdraws the offers for the given mapped codes: clears the event data, unchecks the affected
// items, tells the player, then hides the marks. The data goes first so that the refreshes set off
// by each uncheck already work without it.
void cItemSelectLayer::unCheckItem(const std::vector<uint32_t>& codes, int kind) {
    if (kind == 2)
        g_freeData.SetSeviceVertorClear();
    else if (kind == 1)
        g_freeData.setSaleEventClear();
    else
        g_freeData.setFreeEventClear();

    const uint32_t gameItem = cItemData::getGameItem(cMainmenuLayer::getGameType());
    for (uint32_t entry : codes) {
        bool checked = false;
        // Only records the match here. onItemSelect erases from checkItemList, which would
        // invalidate the iterator if it were called inside this loop.
        for (uint32_t c : checkItemList)
            if (changeItemCode(c) == entry) checked = true;
        // Needed because onItemSelect toggles: calling it for an unchecked item would check it
        // instead.
        if (!checked) continue;
        switch (entry) {
        case 101: onItemSelect(101, 0, 101); break;
        case 102: onItemSelect(102, 1, 102); break;
        case 103: onItemSelect(103, 2, 103); break;
        case 301:
            onItemSelect(301, 4, 300);
            onRefreshMagic();
            break;
        // An entry of 400 does not say which raw code was checked, so the current game's item is
        // used.
        default: onItemSelect(gameItem, 3, 400); break;
        }
    }

    // Picks the wording by kind: 627 for 0, 626 for 1, 628 for the rest. It is then inserted into
    // text 625.
    const int what = kind == 0 ? 627 : (kind == 1 ? 626 : 628);
    const char* withdrawn = VUMPString::Get(what);
    cPopupOk::show(getCurrentMainLayer(), VUMPString::Format(625, withdrawn ? withdrawn : ""));

    std::vector<uint32_t> items;
    getItemList(items);
    const int hidden = kind == 2 ? 2 : kind;
    for (uint32_t entry : codes)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (changeItemCode(items[static_cast<size_t>(slot)]) == entry) setFreeServiceNodes(slot, hidden, false);
    onRefresh();
}

// --- the no-miss note ---

void cItemSelectLayer::onRefreshMissItem() {
    // Layouts without the note label skip everything, so their shield price and button are left
    // untouched here.
    if (!mStringMoa) return;
    eng::Node* shieldPrice = mItemPrice[1];
    eng::Node* shieldButton = mBtnItem[1];
    if (isNoMissGame()) {
        const std::string name = cMainmenuLayer::getGameNameWithJosa_sms(cMainmenuLayer::getGameType());
        mStringMoa->setString(VUMPString::Format(469, name.c_str()));
        mStringMoa->setVisible(true);
        showNode(shieldPrice, false);
        showNode(shieldButton, false);
    } else {
        mStringMoa->setVisible(false);
        // Undoes the other branch, so the shield comes back after a change from a no-miss game to
        // an ordinary one.
        showNode(shieldPrice, true);
        showNode(shieldButton, true);
    }
}
