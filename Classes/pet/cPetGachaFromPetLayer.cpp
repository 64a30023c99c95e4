/*
 * Lets the player pick two pets and sends the pair to the server for a draw. The serials in mSlots
 * hold the choice; the selected flags, slot nodes, summary text and table rows follow from them
 * through refreshSelect. Taps on cells arrive in selectPet, taps on the layout's buttons in the
 * control handlers. A "changepet" notification rebuilds the list and empties the slots. Animation
 * callbacks decide when the table is visible and when the popup closes.
 */
#include "Classes/pet/cPetGachaFromPetLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetGachaFromPetCell.h"
#include "Classes/pet/cPetGochaResultLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstring>

namespace {

void showNode(eng::Node* node, bool on) {
    if (node) node->setVisible(on);
}

} // namespace

// Level 5 grade 2 sorts ahead of level 5 grade 1, and both ahead of level 4 grade 4. The serial is
// not compared, so pets alike in level, grade and name may end up in either order.
bool cPetGachaFromPetLayer::sData::operator<(const sData& o) const {
    if (level != o.level) return level > o.level;
    if (grade != o.grade) return grade > o.grade;
    return name < o.name;
}

cPetGachaFromPetLayer* cPetGachaFromPetLayer::create() {
    auto* p = new cPetGachaFromPetLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetGachaFromPetLayerLoader* cPetGachaFromPetLayerLoader::loader() {
    auto* l = new cPetGachaFromPetLayerLoader();
    l->autorelease();
    return l;
}

cPetGachaFromPetLayer::cPetGachaFromPetLayer() = default;

// Gives back the references taken when the layout's nodes were bound and when makeTable kept the
// table. The animation manager is dropped here as well as in onExit, because an unattached popup
// can be destroyed without ever being entered.
cPetGachaFromPetLayer::~cPetGachaFromPetLayer() {
    dropAnimationManager(mAnimationManager, this);
    eng::safeRelease(mTableView);
    for (Slot& s : mSlots) {
        eng::Ref* members[] = {s.petNode, s.name, s.grade, s.gradeBg, s.unselect, s.emptyText, s.descNode, s.desc};
        for (eng::Ref* m : members)
            if (m) m->release();
    }
    eng::safeRelease(mText);
}

bool cPetGachaFromPetLayer::init() {
    if (!cPopupLayer::init()) return false;
    getGachapetList();
    return true;
}

cPetGachaFromPetLayer* cPetGachaFromPetLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetGachaFromPetLayer*>(
        readLayout(kLayout, owner, "cPetGachaFromPetLayer", cPetGachaFromPetLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cPetGachaFromPetLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cPetGachaFromPetLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// --- the list ---

void cPetGachaFromPetLayer::getGachapetList() {
    // Each rebuilt entry starts with selected false, so the flags have to be set again from the
    // slots afterwards. refreshLayer does this through clearSelect.
    mList.clear();
    const uint32_t inUse = g_Account.getCurrentPetSerial();
    for (const auto& p : g_Account.getPetInventory()) {
        if (p.first == inUse) continue;
        sData d;
        d.serial = p.first;
        d.petIndex = p.second.itemCode;
        // The clamp comes before the cast because an exp of -1 would otherwise turn into
        // 4294967295.
        d.level = cPetData::getLevel(static_cast<unsigned>(std::max(p.second.exp, 0)));
        // A pet without a catalogue record stays in the list with grade 1 and an empty name.
        if (const cPetData::sData* record = g_petdata.getData(d.petIndex)) {
            d.grade = record->grade;
            d.name = record->name;
        }
        mList.push_back(d);
    }
    std::sort(mList.begin(), mList.end());
}

void cPetGachaFromPetLayer::makeTable() {
    // Once a table exists this does nothing, so refreshLayer can call it on every notification. An
    // empty list makes no table, which is why the other methods test mTableView first.
    if (mTableView || mList.empty()) return;
    mTableView = eng::TableView::create(this, tableSize());
    if (!mTableView) return;
    mTableView->setDirection(eng::kScrollViewDirectionVertical);
    mTableView->setVerticalFillOrder(eng::kTableViewFillTopDown);
    mTableView->setDelegate(static_cast<eng::TableViewDelegate*>(this));
    mTableView->setPosition(tablePosition());
    addChild(mTableView);
    mTableView->reloadData();
    mTableView->retain();
    // Hidden until the opening ends; a table made later (pets arrived) shows at once.
    mTableView->setVisible(mOpened);
    mTableView->setBounceable(true);
}

unsigned int cPetGachaFromPetLayer::numberOfCellsInTableView(eng::TableView*) {
    // Rounds up to whole rows: 7 pets give (7 + 3 - 1) / 3 = 3 rows, 6 give 2, and an empty list
    // gives 0.
    return static_cast<unsigned int>((mList.size() + kPerRow - 1) / kPerRow);
}

eng::TableViewCell* cPetGachaFromPetLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A recycled row already holds its pet nodes, so they are built for a new row only; both kinds
    // are filled below.
    if (!cell) {
        cell = eng::TableViewCell::create();
        for (int i = 0; i < kPerRow; ++i) {
            cPetGachaFromPetCell* node = createCellNode();
            if (!node) continue;
            node->setTag(i);
            node->setPosition(eng::Point(73.0f + 137.0f * static_cast<float>(i), 69.0f));
            node->setTableLayer(this);
            cell->addChild(node);
        }
    }
    cell->setTag(static_cast<int>(idx));
    // Row 2 asks for entries 6, 7 and 8. The tags 0 to 2 given at creation find the nodes again,
    // and a node that could not be made comes back null and is skipped by updateCellNode.
    for (int i = 0; i < kPerRow; ++i)
        updateCellNode(idx * kPerRow + static_cast<unsigned>(i), dynamic_cast<cPetGachaFromPetCell*>(cell->getChildByTag(i)));
    return cell;
}

cPetGachaFromPetCell* cPetGachaFromPetLayer::createCellNode() { return cPetGachaFromPetCell::create(); }

void cPetGachaFromPetLayer::updateCellNode(unsigned int index, cPetGachaFromPetCell* cell) {
    if (!cell) return;
    // With 7 pets, the places for entries 7 and 8 in the last row are hidden. A recycled node may
    // have been hidden this way, so the normal path has to show it again.
    if (index >= mList.size()) {
        cell->setVisible(false);
        return;
    }
    cell->setVisible(true);
    cell->onUpdate(mList[index].serial, mList[index].selected);
}

// --- picking ---

bool cPetGachaFromPetLayer::isSelectedSerial(uint32_t serial) const {
    // Serial 0 marks a free slot; without the first test, 0 would count as selected whenever a
    // slot is free.
    return serial != 0 && (mSlots[0].serial == serial || mSlots[1].serial == serial);
}

// Toggles a pet. From slots 11 and 12, a tap on 11 leaves 0 and 12, a tap on 15 then gives 15 and
// 12, and a tap on 20 changes nothing because both slots are taken. The pet in the second slot
// does not move up when the first is freed.
void cPetGachaFromPetLayer::selectPet(uint32_t serial) {
    if (serial == 0) return;
    if (isSelectedSerial(serial)) {
        for (Slot& s : mSlots)
            if (s.serial == serial) s.serial = 0;
    } else if (mSlots[0].serial == 0) {
        mSlots[0].serial = serial;
    } else if (mSlots[1].serial == 0) {
        mSlots[1].serial = serial;
    }
    refreshSelect();
}

void cPetGachaFromPetLayer::clearSelect() {
    mSlots[0].serial = mSlots[1].serial = 0;
    refreshSelect();
}

void cPetGachaFromPetLayer::unselect(int slot) {
    g_SoundLobby.playBtn();
    mSlots[slot].serial = 0;
    refreshSelect();
}

void cPetGachaFromPetLayer::onUnselect1(eng::Ref*, unsigned int) { unselect(0); }

void cPetGachaFromPetLayer::onUnselect2(eng::Ref*, unsigned int) { unselect(1); }

// Gives 0 when the account does not find the pet or the catalogue has no record for it.
int cPetGachaFromPetLayer::slotGrade(int slot) const {
    const cAccount::sPet* pet = g_Account.getPet(mSlots[slot].serial);
    const cPetData::sData* record = pet ? g_petdata.getData(pet->itemCode) : nullptr;
    return record ? record->grade : 0;
}

// The table is reloaded last because updateCellNode reads the selected flags that
// refreshSelect_list has just set.
void cPetGachaFromPetLayer::refreshSelect() {
    refreshSelect_slot();
    refreshSelect_list();
    if (mText) {
        if (mSlots[0].serial && mSlots[1].serial)
            mText->setString(VUMPString::FormatPet(20,
                                                     g_petdata.getComposeGradeMax(slotGrade(0), slotGrade(1))));
        else
            mText->setString("");
    }
    if (mTableView) mTableView->reloadData();
}

void cPetGachaFromPetLayer::refreshSelect_slot() {
    for (Slot& s : mSlots) {
        const bool filled = s.serial != 0;
        eng::Node* shown[] = {s.petNode, s.name, s.grade, s.gradeBg, s.unselect, s.desc, s.descNode};
        for (eng::Node* n : shown) showNode(n, filled);
        showNode(s.emptyText, !filled);
        if (!filled) continue;
        // The grade background is left out of this call, as its frame is chosen below by
        // getGradeBgImagePetCompose. If the cache lacks that frame, the sprite keeps the one it
        // has.
        const cPetData::sData* record =
            g_petdata.setUIData(s.serial, s.name, nullptr, s.grade, s.petNode, nullptr, nullptr, true, nullptr);
        if (!record) continue;
        if (s.gradeBg)
            if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->spriteFrameByName(
                    cPetData::getGradeBgImagePetCompose(record->grade)))
                s.gradeBg->setDisplayFrame(f);
        if (s.desc && s.descNode)
            if (const cAccount::sPet* pet = g_Account.getPet(s.serial))
                s.desc->setString(g_petdata.getEffectString(pet->itemCode, s.serial));
    }
}

void cPetGachaFromPetLayer::refreshSelect_list() {
    for (sData& d : mList) d.selected = isSelectedSerial(d.serial);
}

// The slots may hold pets that a draw has used up, so the choice is dropped along with the old
// list. clearSelect also reloads the table, which has to follow the rebuild and come before the
// offset is corrected.
void cPetGachaFromPetLayer::refreshLayer(eng::Ref*) {
    getGachapetList();
    makeTable();
    clearSelect();
    if (mTableView) {
        // The content may have shrunk: bring the offset back inside it.
        mTableView->setScrollDistance(eng::Point(0, 0));
        mTableView->beginScrolling();
    }
}

// --- drawing ---

void cPetGachaFromPetLayer::onGacha(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* main = getCurrentMainLayer();
    if (mSlots[0].serial == 0 || mSlots[1].serial == 0) {
        cPopupOk::show(main, VUMPString::GetPetString(8));
        return;
    }
    // A negative price counts as 0; cast directly, -1 would become 4294967295 and block the draw.
    // Coins equal to the price are enough.
    if (g_Account.getCoin() < static_cast<uint32_t>(std::max(g_petdata.GetSacrificePrice(), 0))) {
        cPopupOkCancel::show(main, this, callfunc_selector(cPetGachaFromPetLayer::onShop), nullptr, nullptr,
                             VUMPString::Get(66));
        return;
    }
    cRequest request("pet/buy");
    request.put("method", "pet");
    request.put("serial1", static_cast<int>(mSlots[0].serial));
    request.put("serial2", static_cast<int>(mSlots[1].serial));
    request.send(this, callfuncND_selector(cPetGachaFromPetLayer::onGachaN), true, main);
}

void cPetGachaFromPetLayer::onShop() { cShopLayer::showOnMainLayer(this, cShopLayer::kTabCoin); }

void cPetGachaFromPetLayer::onGachaN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    eng::Node* main = getCurrentMainLayer();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), main);
        return;
    }
    const Json::Value& detail = response.getValue();
    // The account takes in the reply before the result popup opens, because that popup looks up
    // the new pet there by serial. The list here catches up when the popup's close posts
    // "changepet".
    g_Account.onPet_BuyFromPet(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    const uint32_t drawn = acctjson::U(detail, "serial");
    if (drawn != 0 && main)
        if (cPetGochaResultLayer* popup = cPetGochaResultLayer::show(this, drawn)) main->addChild(popup);
}

// --- entering and leaving ---

void cPetGachaFromPetLayer::onEnter() {
    cPopupLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cPetGachaFromPetLayer::refreshLayer),
                                                        "changepet", nullptr);
    makeTable();
    clearSelect();
}

void cPetGachaFromPetLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "changepet");
    dropAnimationManager(mAnimationManager, this);
    cPopupLayer::onExit();
    // Undoes the setTouchDispatch(false) made by onClose.
    setTouchDispatch(true);
}

void cPetGachaFromPetLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (mClosing) return;
    setTouchDispatch(false);
    if (mTableView) mTableView->setVisible(false);
    // Set before the sequence runs, since completedAnimationSequenceNamed accepts "exit" only
    // while this is true. When runSequence reports false, the completion is called directly so
    // that the popup still closes.
    mClosing = true;
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cPetGachaFromPetLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        mOpened = true;
        if (mTableView) mTableView->setVisible(true);
    } else if (std::strcmp(name, "exit") == 0 && mClosing) {
        // Cleared before closing, so a repeated "exit" callback does not close the popup twice.
        mClosing = false;
        if (mTableView) mTableView->setVisible(false);
        close(this);
    }
}

// --- binding ---

eng::SEL_CCControlHandler cPetGachaFromPetLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                             const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cPetGachaFromPetLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUnselect1", cPetGachaFromPetLayer::onUnselect1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUnselect2", cPetGachaFromPetLayer::onUnselect2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGacha", cPetGachaFromPetLayer::onGacha);
    return nullptr;
}

bool cPetGachaFromPetLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                      eng::Node* pNode) {
    // Names ending in 1 fill mSlots[0], those ending in 2 fill mSlots[1]. On a match the macro
    // retains the node and returns true; the destructor's releases answer those retains. A member
    // the layout does not bind stays null.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode1", eng::Node*, mSlots[0].petNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetNode2", eng::Node*, mSlots[1].petNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetName1", eng::LabelTTF*, mSlots[0].name);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetName2", eng::LabelTTF*, mSlots[1].name);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGradeImage1", eng::Sprite*, mSlots[0].grade);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGradeImage2", eng::Sprite*, mSlots[1].grade);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGradeBg1", eng::Sprite*, mSlots[0].gradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetGradeBg2", eng::Sprite*, mSlots[1].gradeBg);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUnselectButton1", eng::ControlButton*, mSlots[0].unselect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mUnselectButton2", eng::ControlButton*, mSlots[1].unselect);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEmptyText1", eng::LabelTTF*, mSlots[0].emptyText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mEmptyText2", eng::LabelTTF*, mSlots[1].emptyText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetDestNode1", eng::Node*, mSlots[0].descNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetDescNode2", eng::Node*, mSlots[1].descNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetDesc1", eng::LabelTTF*, mSlots[0].desc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPetDesc2", eng::LabelTTF*, mSlots[1].desc);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mText", eng::LabelTTF*, mText);
    return false;
}
